/*
 * Holds the expected screen positions as constants and finds a shape's entry by its exact width
 * and height.
 */
#include "support/geometry.h"

#include <stdexcept>

#include "format/library_kinds.h"

namespace fonedit::testing {

// The grid starts at 383 - 16 * width / 2 and 192 - 16 * height / 2: for 12x24 that is (287, 0).
const ScreenGeometry kGeometries[3] = {
    {"Hanzi16x16", kChs16, 16, 16, false, 255, 64, 32, 258, 32, 280},
    {"Ascii12x24", kAsc12x24, 12, 24, true, 287, 0, 34, 246, 34, 276},
    {"Song24x24", kChs24, 24, 24, false, 191, 0, 28, 246, 28, 276},
};

const ScreenGeometry& geometry_of(int width, int height) {
    for (const ScreenGeometry& g : kGeometries)
        if (g.width == width && g.height == height) return g;
    throw std::invalid_argument("no library has glyphs of this size");
}

}  // namespace fonedit::testing
