// Where the open library's glyph lies on the screen: the grid's cell and
// origin and the two previews' origins, all worked out from the glyph's
// size, and the dot under a pointer pixel. The model knows none of this.
#pragma once

#include "editor/glyph_rect.h"
#include "format/glyph_layout.h"

namespace fonedit {

struct ScreenLayout {
    int width = 0, height = 0;  // the glyph's, in dots
    int cell_size = 1;          // a dot's cell is 8 * cell_size pixels square
    int grid_left = 0, grid_top = 0;
    int main_preview_x = 0, main_preview_y = 0;
    int aux_preview_x = 0, aux_preview_y = 0;

    // The grid for a glyph of this layout: larger cells for smaller glyphs,
    // centred on the pane; the previews beside the status panel.
    static ScreenLayout for_glyph(const GlyphLayout& glyph);

    int pitch() const { return 8 * cell_size; }
    int grid_right() const { return grid_left + pitch() * width; }
    int grid_bottom() const { return grid_top + pitch() * height; }
    // The top-left pixel of dot (x, y)'s cell, its frame line included.
    int cell_left(int x) const { return grid_left + pitch() * x; }
    int cell_top(int y) const { return grid_top + pitch() * y; }

    // The dot under pointer pixel (px, py), kept inside the glyph.
    GlyphDot dot_under_pointer(int px, int py) const;
};

}  // namespace fonedit
