// The three glyph shapes of the libraries and where the editing screen
// puts them, as the screen's layout gives them (the grid centred on
// (383, 192) in cells of 16 pixels, the previews beside the status panel):
// the one table the tests compare the program's geometry and its pixels
// with, written down here rather than taken from the program.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "format/glyph_layout.h"

namespace fonedit::testing {

struct ScreenGeometry {
    const char* name;  // "Hanzi16x16"
    int font;          // a library of the shape (FontIndex)
    int width, height;
    bool print_layout;
    int grid_left, grid_top;
    int main_x, main_y;  // the main preview's origin
    int aux_x, aux_y;    // the aux preview's

    GlyphLayout layout() const { return GlyphLayout{width, height, print_layout}; }
};

// CHS16 (16x16), ASC12x24 (12x24, columns of dots), CHS24 (24x24).
extern const ScreenGeometry kGeometries[3];
// The shape's entry; throws std::invalid_argument for another size.
const ScreenGeometry& geometry_of(int width, int height);

inline void PrintTo(const ScreenGeometry& g, std::ostream* out) { *out << g.name; }
// For INSTANTIATE_TEST_SUITE_P: the shape's name.
inline std::string geometry_name(const ::testing::TestParamInfo<ScreenGeometry>& info) { return info.param.name; }

}  // namespace fonedit::testing
