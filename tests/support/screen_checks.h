// Pixel checks of the surface against the system's own text glyphs and
// against plain colours. Text is GB2312; each glyph pixel must be `fg`
// and every other pixel of its cells `bg`.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace fonedit {
class DisplaySurface;
}

namespace fonedit::testing {

::testing::AssertionResult text_shows(const DisplaySurface& s, int row, int column, const std::string& gb, int fg,
                                      int bg);
// Every pixel of the rectangle (corners inclusive) in `colour`.
::testing::AssertionResult area_is(const DisplaySurface& s, int x1, int y1, int x2, int y2, int colour);
// Text cells (row, first..last column) all of one colour.
::testing::AssertionResult cells_are(const DisplaySurface& s, int row, int first_column, int last_column, int colour);

}  // namespace fonedit::testing
