/*
 * Puts the panel, the view titles and the hint rows on the screen by loading a text into the label
 * band and then drawing the band over a rectangle of text cells. Each draw shows the text loaded
 * last, so set or format has to come before it; draw_clock leaves that to its caller. draw_labels
 * does not draw rows 9 and 10, which belong to show_glyph_code and show_cursor_position.
 */
#include "ui/status_panel.h"

#include "platform/display_surface.h"
#include "ui/label_band.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

constexpr int kPanelRight = 15;

const char* const kChineseStyles[] = {
    texts::kPanelStyleChinese0, texts::kPanelStyleChinese1, texts::kPanelStyleChinese2,
    texts::kPanelStyleChinese3, texts::kPanelStyleChinese4, texts::kPanelStyleChinese5,
};
const char* const kAsciiStyles[] = {
    texts::kPanelStyleAscii0, texts::kPanelStyleAscii1, texts::kPanelStyleAscii2,
    texts::kPanelStyleAscii3, texts::kPanelStyleAscii4, texts::kPanelStyleAscii5,
    texts::kPanelStyleAscii6, texts::kPanelStyleAscii7,
};

// A style the lists do not know shows as unknown.
template <std::size_t N>
const char* style_text(const char* const (&names)[N], int style) {
    // N is deduced from the array, so each list has its own bound: style 6 falls back to names[0]
    // among the six Chinese names but has an entry among the eight ASCII ones.
    return style >= 0 && style < static_cast<int>(N) ? names[style] : names[0];
}

}  // namespace

void draw_labels(LabelBand& labels, const EditorState& st, const ScreenLayout& at, const FontDescriptor& d,
                 const ColorScheme& c) {
    const int fg = c.prompt_fg, bg = c.screen_bg;
    labels.surface().set_background_color(0);

    auto panel_row = [&](int row, int text_color) { labels.draw(row, 1, row, kPanelRight, text_color, bg); };
    labels.set(texts::kPanelEdit);
    panel_row(1, fg | 0x0E);
    labels.format(texts::kPanelFont, d.name.c_str());
    panel_row(2, fg);
    labels.set(d.is_chinese ? texts::kPanelKindChinese : texts::kPanelKindAscii);
    panel_row(3, fg);
    labels.set(d.is_chinese ? style_text(kChineseStyles, d.style) : style_text(kAsciiStyles, d.style));
    panel_row(4, fg);
    labels.set(d.print_layout ? texts::kPanelLayoutPrint : texts::kPanelLayoutDisplay);
    panel_row(5, fg);
    labels.format(texts::kPanelSize, st.width(), st.height());
    panel_row(6, fg);
    if (d.is_chinese) {
        labels.set(texts::kPanelCharset);
        panel_row(8, fg);
    }

    // The title bands also blank the cells beside the previews below them.
    auto view_title = [&](const char* title, int preview_x, int preview_y) {
        // For a 16x16 glyph the main preview starts at (32, 258), so mid is 266 and right is 48:
        // the band covers rows 17 to 20 and columns 9 to 16.
        const int mid = preview_y + st.height() / 2;
        const int right = preview_x + st.width();
        labels.set(title);
        labels.draw(mid / 16 + 1, right / 8 + 3, mid / 14 + 1, right / 8 + 10, fg, bg);
    };
    view_title(texts::kMainViewTitle, at.main_preview_x, at.main_preview_y);
    // The aux title comes second because the bands overlap: for a 16x16 glyph its band starts at
    // row 19, inside the main one.
    view_title(texts::kAuxViewTitle, at.aux_preview_x, at.aux_preview_y);

    show_key_hints(labels, c);
    if (st.block_mark != BlockMark::kNone) show_block_hints(labels, c);
    labels.set(texts::kHintRow26);
    labels.draw(26, 1, 26, 80, c.helpbar_fg, c.helpbar_bg);

    labels.surface().set_text_position(1, kPanelRight);
}

// An ASCII code is the glyph's index plus the library's first code: index 33 with a first_index of
// 32 shows 65.
void show_glyph_code(LabelBand& labels, const EditorState& st, const FontDescriptor& d, const ColorScheme& c) {
    if (d.is_chinese)
        labels.format(texts::kGlyphCodeQuWei, st.current_qu, st.current_wei);
    else
        labels.format(texts::kGlyphCodeAscii, static_cast<int>(st.glyph_index + d.first_index));
    labels.draw_unless_shown(9, 1, 9, kPanelRight, c.prompt_fg, c.screen_bg);
}

void show_cursor_position(LabelBand& labels, const EditorState& st, const ColorScheme& c) {
    // The cursor counts from 0 and the panel from 1, so dot (5, 6) shows as 6 and 7.
    labels.format(texts::kCursorPosition, st.cursor_x + 1, st.cursor_y + 1);
    labels.draw_unless_shown(10, 1, 10, kPanelRight, c.prompt_fg, c.screen_bg);
}

void show_block_hints(LabelBand& labels, const ColorScheme& c) {
    labels.set(texts::kHintRow25Block);
    // Covers only the middle of the row, so the key hints must be there first; their ends stay in
    // columns 1 to 16 and 66 to 80.
    labels.draw(25, 17, 25, 65, c.mark_bg ^ 0x0E, c.helpbar_bg);
}

void show_key_hints(LabelBand& labels, const ColorScheme& c) {
    labels.set(texts::kHintRow25);
    // Drawn over the full row, which also removes the block's hints.
    labels.draw(25, 1, 25, 80, c.helpbar_fg | 3, c.helpbar_bg);
}

void draw_clock(LabelBand& labels, const ColorScheme& c) {
    // The band must already hold the time, five characters for columns 11 to 15.
    labels.draw(1, 11, 1, 15, c.prompt_fg | DisplaySurface::kXorText, c.screen_bg);
}

}  // namespace fonedit
