// The status panel (rows 1-10, columns 1-15), the view titles beside the
// previews and the two key-hint rows at the bottom of the editing screen.
#include "app/program.h"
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
    return style >= 0 && style < static_cast<int>(N) ? names[style] : names[0];
}

}  // namespace

void Program::draw_labels() {
    const FontDescriptor& d = font();
    const int fg = colours_.prompt_fg, bg = colours_.screen_bg;
    surface().set_background_color(0);

    auto panel_row = [&](int row, int text_color) { draw_label(row, 1, row, kPanelRight, text_color, bg); };
    set_message(texts::kPanelEdit);
    panel_row(1, fg | 0x0E);
    format_message(texts::kPanelFont, d.name.c_str());
    panel_row(2, fg);
    set_message(d.is_chinese ? texts::kPanelKindChinese : texts::kPanelKindAscii);
    panel_row(3, fg);
    set_message(d.is_chinese ? style_text(kChineseStyles, d.style) : style_text(kAsciiStyles, d.style));
    panel_row(4, fg);
    set_message(d.print_layout == 1 ? texts::kPanelLayoutPrint : texts::kPanelLayoutDisplay);
    panel_row(5, fg);
    format_message(texts::kPanelSize, state_.grid_width, state_.grid_height);
    panel_row(6, fg);
    if (d.is_chinese) {
        set_message(texts::kPanelCharset);
        panel_row(8, fg);
    }

    // The title bands also blank the cells beside the previews below them.
    auto view_title = [&](const char* title, int preview_x, int preview_y) {
        const int mid = preview_y + state_.grid_height / 2;
        const int right = preview_x + state_.grid_width;
        set_message(title);
        draw_label(mid / 16 + 1, right / 8 + 3, mid / 14 + 1, right / 8 + 10, fg, bg);
    };
    view_title(texts::kMainViewTitle, state_.main_preview_x, state_.main_preview_y);
    view_title(texts::kAuxViewTitle, state_.aux_preview_x, state_.aux_preview_y);

    set_message(texts::kHintRow25);
    draw_label(25, 1, 25, 80, colours_.helpbar_fg | 3, colours_.helpbar_bg);
    if (state_.block_marked != 0) {
        set_message(texts::kHintRow25Block);
        draw_label(25, 17, 25, 65, colours_.mark_bg ^ 0x0E, colours_.helpbar_bg);
    }
    set_message(texts::kHintRow26);
    draw_label(26, 1, 26, 80, colours_.helpbar_fg, colours_.helpbar_bg);

    surface().set_text_position(1, kPanelRight);
}

void Program::show_glyph_code() {
    const FontDescriptor& d = font();
    if (d.is_chinese)
        format_message(texts::kGlyphCodeQuWei, state_.current_qu, state_.current_wei);
    else
        format_message(texts::kGlyphCodeAscii, static_cast<int>(state_.glyph_index + d.first_index));
    draw_label(9, 1, 9, kPanelRight, colours_.prompt_fg, colours_.screen_bg);
}

void Program::show_cursor_position() {
    format_message(texts::kCursorPosition, state_.cursor_x + 1, state_.cursor_y + 1);
    draw_label(10, 1, 10, kPanelRight, colours_.prompt_fg, colours_.screen_bg);
}

}  // namespace fonedit
