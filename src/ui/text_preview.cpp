/*
 * Sets a line of glyphs twice in the grid pane, at actual size above and magnified below.
 * draw_text_preview gets the numbers from lay_out_preview, then turns each glyph's index into a
 * pixel with actual_place and magnified_place, which must be given that same layout. Backgrounds
 * are filled before the dots, since the dot loops draw only the dots that are set. A glyph's width
 * has to be from 1 to 496 pixels: the layout divides by it, and actual_place divides by the glyphs
 * per line.
 */
#include "ui/text_preview.h"

#include <algorithm>

#include "platform/display_surface.h"
#include "ui/label_band.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

// The grid pane and the room inside its frame that the preview takes.
constexpr int kPaneLeft = 127, kPaneTop = 0, kPaneRight = 639, kPaneBottom = 383;
constexpr int kLeft = 136, kRight = 631, kTop = 16, kBottom = 375;
constexpr int kRoomWidth = kRight - kLeft + 1;
constexpr int kBandMargin = 4;      // of the actual-size band around its glyphs
constexpr int kSectionGap = 16;     // between the two sizes
constexpr int kCellGap = 4;         // between magnified glyphs
constexpr int kLargestScale = 4, kSmallestScale = 2;

// Rounds up: 40 glyphs at 31 to a line need 2 lines. A per_line of 0 gives 0 instead of a division
// by zero.
int lines_for(int count, int per_line) { return per_line > 0 ? (count + per_line - 1) / per_line : 0; }

void draw_row_text(LabelBand& labels, const ColorScheme& c, const char* text) {
    labels.set(text);
    labels.draw(kPreviewPromptRow, 1, kPreviewPromptRow, DisplaySurface::kTextColumns, c.text_fg, c.screen_bg);
}

void draw_actual(DisplaySurface& s, const EditorState& st, const ColorScheme& c, const TextGlyph& g, PixelPoint at) {
    const int w = st.width(), h = st.height();
    if (g.missing) {
        s.set_color(c.prompt_fg);
        s.rectangle(RectStyle::kBorder, at.x, at.y, at.x + w - 1, at.y + h - 1);
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (st.dot(g.dots, x, y)) s.plot_pixel(at.x + x, at.y + y, c.aux_fg);
}

void draw_magnified(DisplaySurface& s, const EditorState& st, const ColorScheme& c, const TextGlyph& g, PixelPoint at,
                    int m) {
    const int w = st.width(), h = st.height();
    if (g.missing) {
        s.set_color(c.prompt_fg);
        s.rectangle(RectStyle::kBorder, at.x, at.y, at.x + m * w - 1, at.y + m * h - 1);
        return;
    }
    // Each magnified glyph fills its own background, so the gaps between the cells keep the pane's
    // colour.
    s.set_color(c.dots_bg);
    s.rectangle(RectStyle::kFill, at.x, at.y, at.x + m * w - 1, at.y + m * h - 1);
    s.set_color(c.dots_fg);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (st.dot(g.dots, x, y)) s.rectangle(RectStyle::kFill, at.x + m * x, at.y + m * y, at.x + m * x + m - 1, at.y + m * y + m - 1);
}

}  // namespace

void show_preview_prompt(LabelBand& labels, const ColorScheme& c) {
    draw_row_text(labels, c, texts::kPreviewPrompt);
    labels.surface().set_text_position(kPreviewFieldRow, 1);
}

// Uses the prompt's row at full width, so it replaces the prompt entirely.
void show_preview_key_hint(LabelBand& labels, const ColorScheme& c) { draw_row_text(labels, c, texts::kPressKeyToReturn); }

PreviewLayout lay_out_preview(int count, int width, int height) {
    PreviewLayout l;
    l.width = width;
    l.height = height;
    l.count = count;
    l.actual_per_line = kRoomWidth / width;
    l.magnified_top = kTop + lines_for(count, l.actual_per_line) * height + kSectionGap;
    const int room = kBottom + 1 - l.magnified_top + kCellGap;  // the last line needs no gap below
    // Stops at the first scale that takes every glyph. For 40 glyphs of 16x16, magnified_top is 64
    // and room is 316: scale 4 gives 4 lines of 7, only 28 glyphs, while scale 3 gives 6 lines of
    // 9, room for 54, and is kept. When 2 falls short as well, its values stand with a smaller
    // magnified_count.
    for (int m = kLargestScale; m >= kSmallestScale; --m) {
        l.scale = m;
        // A line of n cells has n - 1 gaps, so one gap is added to the width before dividing.
        l.magnified_per_line = (kRoomWidth + kCellGap) / (m * width + kCellGap);
        // room is negative once the actual-size lines use up the pane; the clamp then gives a
        // count of 0, not a negative one.
        const int lines_that_fit = std::max(room / (m * height + kCellGap), 0);
        l.magnified_count = std::min(count, lines_that_fit * l.magnified_per_line);
        if (l.magnified_count == count) break;
    }
    return l;
}

PixelPoint actual_place(const PreviewLayout& l, int i) {
    return {kLeft + (i % l.actual_per_line) * l.width, kTop + (i / l.actual_per_line) * l.height};
}

PixelPoint magnified_place(const PreviewLayout& l, int i) {
    return {kLeft + (i % l.magnified_per_line) * (l.scale * l.width + kCellGap),
            l.magnified_top + (i / l.magnified_per_line) * (l.scale * l.height + kCellGap)};
}

void draw_text_preview(DisplaySurface& s, const EditorState& st, const ColorScheme& c,
                       const std::vector<TextGlyph>& glyphs) {
    const int n = static_cast<int>(glyphs.size());
    const PreviewLayout l = lay_out_preview(n, st.width(), st.height());
    s.set_fill_mask(nullptr);
    s.set_color(c.screen_bg);
    s.rectangle(RectStyle::kFill, kPaneLeft, kPaneTop, kPaneRight, kPaneBottom);
    s.set_color(c.border_fg);
    s.rectangle(RectStyle::kBorder, kPaneLeft, kPaneTop, kPaneRight, kPaneBottom);
    // With no glyphs the band's margins alone would still paint an 8 by 8 square.
    if (n == 0) return;

    // The band of the actual size, as wide as its longest line.
    const int lines = lines_for(n, l.actual_per_line);
    // 40 glyphs of 16x16 fill a first line of 31, so the band runs from x 132 to 635, inside the
    // frame at 127 and 639.
    const int widest = std::min(n, l.actual_per_line) * l.width;
    s.set_color(c.aux_bg);
    s.rectangle(RectStyle::kFill, kLeft - kBandMargin, kTop - kBandMargin, kLeft + widest - 1 + kBandMargin,
                kTop + lines * l.height - 1 + kBandMargin);
    for (int i = 0; i < n; ++i) draw_actual(s, st, c, glyphs[i], actual_place(l, i));
    // Stops at magnified_count, which may be less than n. It is 0 whenever magnified_per_line is
    // 0, so magnified_place does not divide by zero here.
    for (int i = 0; i < l.magnified_count; ++i) draw_magnified(s, st, c, glyphs[i], magnified_place(l, i), l.scale);
}

}  // namespace fonedit
