// Independent expectations of what the editing screen shows, for
// comparing screenshots.
#pragma once

#include <string>

#include "support/dot_picture.h"
#include "support/geometry.h"
#include "e2e/e2e_support.h"
#include "format/glyph_layout.h"

namespace fonedit::e2e {

// Text drawn through the label band at (row, column): glyph pixels in
// fg | bg, the rest bg. Returns the number of pixels that differ.
// Pixels of a drawn label that differ from the text in fg|bg on bg. The first
// skip_lines pixel lines of the row are left out (something drawn over them).
int text_mismatches(const Screenshot& shot, int row, int column, const std::string& gb_text, int fg, int bg,
                    int skip_lines = 0);

using testing::geometry_of;
using testing::ScreenGeometry;

// Mismatching cells of the magnified grid against `record` (set dots in
// colour 4, clear in 2), leaving out the cursor cell.
int grid_mismatches(const Screenshot& shot, const ScreenGeometry& g, const GlyphLayout& layout,
                    const std::string& record, int cursor_x, int cursor_y);
// Mismatching preview pixels (set 15, clear 1, and the spare column 1).
int preview_mismatches(const Screenshot& shot, int x0, int y0, const GlyphLayout& layout, const std::string& record);

// The magnified grid read back cell by cell from the colours of the
// default scheme: set 4 and clear 2, inside a marked block 7 and 3, and
// each of these XOR 15 on the cursor cell.
struct GridReading {
    DotPicture dots;    // set cells
    DotPicture marked;  // cells in the block colours
    int cursor_x = -1, cursor_y = -1;
    int cursor_cells = 0;
    int unreadable = 0;  // cells not filled with one of those colours
};
GridReading read_grid(const Screenshot& shot, const ScreenGeometry& g);

// The actual-size preview at (x0, y0): set dots 15, clear 1. Pixels of
// other colours, and a spare column right of the glyph that is not 1, are
// counted in *unreadable.
DotPicture read_preview(const Screenshot& shot, int x0, int y0, int width, int height, int* unreadable);

}  // namespace fonedit::e2e
