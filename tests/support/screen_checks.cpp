/*
 * Compares rectangles and text cells of a surface with expected colours and reports the first
 * pixel that differs. Text rows and columns count from 1, in cells 8 pixels wide and 16 high.
 * cells_are turns them into pixel corners for area_is, while text_shows walks the bytes glyph by
 * glyph and moves right by each glyph's width.
 */
#include "support/screen_checks.h"

#include "platform/display_surface.h"
#include "platform/text_glyphs.h"

namespace fonedit::testing {

namespace {

// The glyph rows (16 of `width` dots) the text system draws for the text
// at byte i, and how many bytes it takes.
const uint8_t* glyph_at(const std::string& gb, std::size_t i, int* width, std::size_t* bytes) {
    const auto b = [&](std::size_t k) { return static_cast<uint8_t>(gb[k]); };
    if (i + 1 < gb.size() && b(i) >= 0xA1 && b(i) <= 0xFE && b(i + 1) >= 0xA1 && b(i + 1) <= 0xFE) {
        *width = 16;
        *bytes = 2;
        // Taking off 0xA0 leaves 1 to 94 for each byte: 0xD7 0xD6 becomes 55, 54. A lone high byte
        // at the end of the text fails the pair test and counts as one narrow glyph.
        return hanzi_glyph(b(i) - 0xA0, b(i + 1) - 0xA0);
    }
    *width = 8;
    *bytes = 1;
    return byte_glyph(b(i));
}

}  // namespace

::testing::AssertionResult text_shows(const DisplaySurface& s, int row, int column, const std::string& gb, int fg,
                                      int bg) {
    int x0 = 8 * (column - 1);
    const int y0 = 16 * (row - 1);
    for (std::size_t i = 0; i < gb.size();) {
        int width;
        std::size_t bytes;
        const uint8_t* rows = glyph_at(gb, i, &width, &bytes);
        if (!rows) return ::testing::AssertionFailure() << "no glyph for the text at byte " << i;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < width; ++x) {
                // A wide glyph has two bytes a row: its dot x = 9 is in the second byte under mask
                // 0x40.
                const bool on = rows[y * (width / 8) + x / 8] & (0x80 >> (x % 8));
                const int want = on ? fg : bg;
                const int got = s.pixel(x0 + x, y0 + y);
                if (got != want)
                    return ::testing::AssertionFailure()
                           << "row " << row << " byte " << i << ": pixel (" << x0 + x << ", " << y0 + y << ") is "
                           << got << ", expected " << want;
            }
        x0 += width;
        i += bytes;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult area_is(const DisplaySurface& s, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (s.pixel(x, y) != colour)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(s.pixel(x, y))
                                                     << ", expected " << colour;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult cells_are(const DisplaySurface& s, int row, int first_column, int last_column, int colour) {
    // Row 9, columns 1 to 14 become x 0 to 111 and y 128 to 143.
    return area_is(s, 8 * (first_column - 1), 16 * (row - 1), 8 * last_column - 1, 16 * row - 1, colour);
}

}  // namespace fonedit::testing
