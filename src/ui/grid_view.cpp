// The grid pane: the magnified grid of the main view with its lines,
// frames and cursor, the actual-size previews, and the full and partial
// redraws of the editing screen.
#include <algorithm>

#include "app/program.h"

namespace fonedit {

namespace {

constexpr int kPaneLeft = 127, kPaneTop = 0, kPaneRight = 639, kPaneBottom = 383;
constexpr int kPaneClearBottom = 319;  // takes in the whole ASCII table
constexpr uint8_t kCrossPattern[8] = {0x81, 0x42, 0x24, 0x18, 0x24, 0x42, 0x81, 0x00};

}  // namespace

void Program::draw_cell(int x, int y, int mode) {
    // A dot outside the glyph has no cell (and no bit in the buffer).
    if (x < 0 || y < 0 || x >= state_.grid_width || y >= state_.grid_height) return;
    const bool set = state_.dot(state_.main_view, x, y);
    int colour;
    if (state_.in_block(x, y))
        colour = set ? colours_.mark_fg : colours_.mark_bg;
    else
        colour = set ? colours_.dots_fg : colours_.dots_bg;
    if (mode == colours_.cursor_mode()) colour ^= mode;

    const int p = state_.pitch();
    const int left = state_.grid_left + p * x, top = state_.grid_top + p * y;
    surface().set_color(colour);
    surface().rectangle(3, left + 1, top + 1, left + p - 1, top + p - 1);
}

void Program::show_cursor(int x, int y) { draw_cell(x, y, colours_.cursor_mode()); }

void Program::hide_cursor(int x, int y) { draw_cell(x, y, -1); }

void Program::draw_block_cells() {
    for (int x = state_.block_x0; x <= state_.block_x1; ++x)
        for (int y = state_.block_y0; y <= state_.block_y1; ++y) draw_cell(x, y, -1);
}

void Program::clear_grid_pane() {
    surface().set_color(colours_.screen_bg);
    surface().set_fill_mask(nullptr);
    surface().rectangle(3, kPaneLeft, kPaneTop, kPaneRight, kPaneClearBottom);
}

void Program::draw_frames() {
    DisplaySurface& s = surface();
    clear_grid_pane();
    if (!(state_.grid_width == 64 && state_.grid_height == 64)) {
        s.set_color(colours_.grid_fg);
        s.set_fill_mask(kCrossPattern);
        s.rectangle(3, kPaneLeft, kPaneTop, kPaneRight, kPaneBottom);
        s.set_fill_mask(nullptr);
    }
    s.set_color(colours_.border_fg);
    s.rectangle(2, kPaneLeft, kPaneTop, kPaneRight, kPaneBottom);

    const int w = state_.grid_width, h = state_.grid_height;
    auto preview_frame = [&](int px, int py) { s.rectangle(2, px - 1, py - 1, px + w + 1, py + h); };
    preview_frame(state_.main_preview_x, state_.main_preview_y);
    preview_frame(state_.aux_preview_x, state_.aux_preview_y);
    const int p = state_.pitch();
    s.rectangle(2, state_.grid_left, state_.grid_top, state_.grid_left + p * w, state_.grid_top + p * h);
}

// The interior, its lines and the set dots, drawn one band of cells at a
// time: a band is still in the cache when its lines and cells go over it.
// The pixels are those of a fill of the whole interior, then every line
// across, every line down and every set cell: no two of these overlap but
// lines crossing, which share a colour.
void Program::draw_grid() {
    DisplaySurface& s = surface();
    const int p = state_.pitch(), w = state_.grid_width, h = state_.grid_height;
    const int left = state_.grid_left, top = state_.grid_top;
    const int right = left + p * w, bottom = top + p * h;
    const int line_colour = colours_.grid_fg ^ colours_.dots_bg;
    int last_colour = line_colour;  // the surface's colour afterwards, as drawn in that order

    for (int y = 0; y < h; ++y) {
        // Band y: the cells of row y and the line below them, if any.
        const int band_top = top + p * y + 1, band_bottom = std::min(top + p * (y + 1), bottom - 1);
        s.set_color(colours_.dots_bg);
        s.rectangle(3, left + 1, band_top, right - 1, band_bottom);
        s.set_color(line_colour);
        if (y + 1 < h) {
            s.move_to(left + 1, top + p * (y + 1));
            s.line_to(right - 1, top + p * (y + 1));
        }
        s.vertical_lines(left + p, p, w - 1, band_top, band_bottom);  // j from 1 to w - 1
        // Clear dots already show in the interior colour.
        for (int x = 0; x < w; ++x) {
            if (!state_.dot(state_.main_view, x, y)) continue;
            draw_cell(x, y, -1);
            last_colour = s.color();
        }
    }
    s.set_color(last_colour);
}

namespace {

void draw_preview(DisplaySurface& s, const EditorState& st, const ColorScheme& c, const GlyphBitmap& bitmap,
                  int px, int py) {
    const int w = st.grid_width, h = st.grid_height;
    s.set_color(c.aux_bg);
    s.rectangle(3, px, py, px + w, py + h - 1);  // one column wider than the glyph
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (st.dot(bitmap, x, y)) s.plot_pixel(px + x, py + y, c.aux_fg);
}

}  // namespace

void Program::draw_main_preview() {
    draw_preview(surface(), state_, colours_, state_.main_view, state_.main_preview_x, state_.main_preview_y);
}

void Program::draw_aux_preview() {
    draw_preview(surface(), state_, colours_, state_.aux_view, state_.aux_preview_x, state_.aux_preview_y);
}

void Program::redraw_all() {
    surface().set_background_color(static_cast<uint32_t>(colours_.screen_bg));
    surface().clear_screen();
    platform_.resident.display_notification();
    draw_labels();
    draw_frames();
    draw_grid();
    draw_main_preview();
    draw_aux_preview();
    if (state_.block_marked != 0) draw_block_cells();
    show_glyph_code();
    show_cursor(state_.cursor_x, state_.cursor_y);
}

void Program::redraw_views() {
    draw_grid();
    draw_main_preview();
    if (state_.block_marked != 0) draw_block_cells();
    show_glyph_code();
}

}  // namespace fonedit
