// Independent expectations of what the editing screen shows, for
// comparing screenshots.
#pragma once

#include <string>

#include "e2e/e2e_support.h"
#include "store/glyph_layout.h"

namespace fonedit::e2e {

// Text drawn through the label band at (row, column): glyph pixels in
// fg | bg, the rest bg. Returns the number of pixels that differ.
// Pixels of a drawn label that differ from the text in fg|bg on bg. The first
// skip_lines pixel lines of the row are left out (something drawn over them).
int text_mismatches(const Screenshot& shot, int row, int column, const std::string& gb_text, int fg, int bg,
                    int skip_lines = 0);

struct GridGeometry {
    int left, top, width, height, preview_x, preview_y, aux_x, aux_y;
};
GridGeometry grid_geometry(int width, int height);

// Mismatching cells of the magnified grid against `record` (set dots in
// colour 4, clear in 2), leaving out the cursor cell.
int grid_mismatches(const Screenshot& shot, const GridGeometry& g, const GlyphLayout& layout,
                    const std::string& record, int cursor_x, int cursor_y);
// Mismatching preview pixels (set 15, clear 1, and the spare column 1).
int preview_mismatches(const Screenshot& shot, int x0, int y0, const GlyphLayout& layout, const std::string& record);

}  // namespace fonedit::e2e
