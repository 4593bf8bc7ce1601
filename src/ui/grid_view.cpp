#include "ui/grid_view.h"

#include <algorithm>

#include "platform/display_surface.h"
#include "ui/label_band.h"
#include "ui/status_panel.h"

namespace fonedit {

namespace {

constexpr int kPaneLeft = 127, kPaneTop = 0, kPaneRight = 639, kPaneBottom = 383;
constexpr int kPaneClearBottom = 319;  // takes in the whole ASCII table
constexpr uint8_t kCrossPattern[8] = {0x81, 0x42, 0x24, 0x18, 0x24, 0x42, 0x81, 0x00};

}  // namespace

void draw_cell(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x, int y,
               CellLook look) {
    // A dot outside the glyph has no cell (and no bit in the buffer).
    if (x < 0 || y < 0 || x >= st.width() || y >= st.height()) return;
    const bool set = st.dot(st.main_view, x, y);
    int colour;
    if (st.in_block(x, y))
        colour = set ? c.mark_fg : c.mark_bg;
    else
        colour = set ? c.dots_fg : c.dots_bg;
    if (look == CellLook::kCursor) colour ^= c.cursor_mode();

    const int p = at.pitch();
    const int left = at.cell_left(x), top = at.cell_top(y);
    s.set_color(colour);
    s.rectangle(RectStyle::kFill, left + 1, top + 1, left + p - 1, top + p - 1);
}

void show_cursor(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x, int y) {
    draw_cell(s, st, at, c, x, y, CellLook::kCursor);
}

void hide_cursor(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x, int y) {
    draw_cell(s, st, at, c, x, y, CellLook::kPlain);
}

void draw_block_cells(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c) {
    for (int x = st.block_x0; x <= st.block_x1; ++x)
        for (int y = st.block_y0; y <= st.block_y1; ++y) draw_cell(s, st, at, c, x, y, CellLook::kPlain);
}

void clear_grid_pane(DisplaySurface& s, const ColorScheme& c) {
    s.set_color(c.screen_bg);
    s.set_fill_mask(nullptr);
    s.rectangle(RectStyle::kFill, kPaneLeft, kPaneTop, kPaneRight, kPaneClearBottom);
}

void draw_frames(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c) {
    clear_grid_pane(s, c);
    if (!(st.width() == 64 && st.height() == 64)) {
        s.set_color(c.grid_fg);
        s.set_fill_mask(kCrossPattern);
        s.rectangle(RectStyle::kFill, kPaneLeft, kPaneTop, kPaneRight, kPaneBottom);
        s.set_fill_mask(nullptr);
    }
    s.set_color(c.border_fg);
    s.rectangle(RectStyle::kBorder, kPaneLeft, kPaneTop, kPaneRight, kPaneBottom);

    const int w = st.width(), h = st.height();
    auto preview_frame = [&](int px, int py) { s.rectangle(RectStyle::kBorder, px - 1, py - 1, px + w + 1, py + h); };
    preview_frame(at.main_preview_x, at.main_preview_y);
    preview_frame(at.aux_preview_x, at.aux_preview_y);
    s.rectangle(RectStyle::kBorder, at.grid_left, at.grid_top, at.grid_right(), at.grid_bottom());
}

// The interior, its lines and the set dots, drawn one band of cells at a
// time: a band is still in the cache when its lines and cells go over it.
// The pixels are those of a fill of the whole interior, then every line
// across, every line down and every set cell: no two of these overlap but
// lines crossing, which share a colour.
void draw_grid(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c) {
    const int p = at.pitch(), w = st.width(), h = st.height();
    const int left = at.grid_left, top = at.grid_top;
    const int right = at.grid_right(), bottom = at.grid_bottom();
    const int line_colour = c.grid_fg ^ c.dots_bg;
    int last_colour = line_colour;  // the surface's colour afterwards, as drawn in that order

    for (int y = 0; y < h; ++y) {
        // Band y: the cells of row y and the line below them, if any.
        const int band_top = top + p * y + 1, band_bottom = std::min(top + p * (y + 1), bottom - 1);
        s.set_color(c.dots_bg);
        s.rectangle(RectStyle::kFill, left + 1, band_top, right - 1, band_bottom);
        s.set_color(line_colour);
        if (y + 1 < h) {
            s.move_to(left + 1, top + p * (y + 1));
            s.line_to(right - 1, top + p * (y + 1));
        }
        s.vertical_lines(left + p, p, w - 1, band_top, band_bottom);  // j from 1 to w - 1
        // Clear dots already show in the interior colour.
        for (int x = 0; x < w; ++x) {
            if (!st.dot(st.main_view, x, y)) continue;
            draw_cell(s, st, at, c, x, y, CellLook::kPlain);
            last_colour = s.color();
        }
    }
    s.set_color(last_colour);
}

namespace {

void draw_preview(DisplaySurface& s, const EditorState& st, const ColorScheme& c, const GlyphBitmap& bitmap, int px,
                  int py) {
    const int w = st.width(), h = st.height();
    s.set_color(c.aux_bg);
    s.rectangle(RectStyle::kFill, px, py, px + w, py + h - 1);  // one column wider than the glyph
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (st.dot(bitmap, x, y)) s.plot_pixel(px + x, py + y, c.aux_fg);
}

}  // namespace

void draw_main_preview(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c) {
    draw_preview(s, st, c, st.main_view, at.main_preview_x, at.main_preview_y);
}

void draw_aux_preview(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c) {
    draw_preview(s, st, c, st.aux_view, at.aux_preview_x, at.aux_preview_y);
}

void draw_main_preview_dot(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c,
                           int x, int y) {
    s.plot_pixel(at.main_preview_x + x, at.main_preview_y + y, st.dot(st.main_view, x, y) ? c.aux_fg : c.aux_bg);
}

void show_changed_dot(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x,
                      int y) {
    draw_main_preview_dot(s, st, at, c, x, y);
    draw_cell(s, st, at, c, x, y, CellLook::kPlain);
}

// Column by column: the order in which the block commands show their dots.
void show_changed_dots(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c,
                       const GlyphRect& dots) {
    for (int x = dots.x0; x <= dots.x1; ++x)
        for (int y = dots.y0; y <= dots.y1; ++y) show_changed_dot(s, st, at, c, x, y);
}

void redraw_views(LabelBand& labels, const EditorState& st, const ScreenLayout& at, const FontDescriptor& font,
                  const ColorScheme& c) {
    DisplaySurface& s = labels.surface();
    draw_grid(s, st, at, c);
    draw_main_preview(s, st, at, c);
    if (st.block_mark != BlockMark::kNone) draw_block_cells(s, st, at, c);
    show_glyph_code(labels, st, font, c);
}

void draw_editing_screen(LabelBand& labels, const EditorState& st, const ScreenLayout& at, const FontDescriptor& font,
                         const ColorScheme& c) {
    DisplaySurface& s = labels.surface();
    draw_labels(labels, st, at, font, c);
    draw_frames(s, st, at, c);
    draw_grid(s, st, at, c);
    draw_main_preview(s, st, at, c);
    draw_aux_preview(s, st, at, c);
    if (st.block_mark != BlockMark::kNone) draw_block_cells(s, st, at, c);
    show_glyph_code(labels, st, font, c);
    show_cursor(s, st, at, c, st.cursor_x, st.cursor_y);
}

}  // namespace fonedit
