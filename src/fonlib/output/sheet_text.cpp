/*
 * Paints labels and glyphs into an indexed image held in memory, then turns such an image into PNG
 * bytes. Label characters are looked up in a small built-in dot font, while a glyph's dots are
 * read from its record through the layout. The size check takes only dimensions, so it can run
 * before an image is allocated; it and the encoding step report failure by throwing FonlibError.
 */
#include "fonlib/output/sheet_text.h"

#include <cstring>

#include "fonlib/output/fonlib_error.h"
#include "format/png_encoder.h"

namespace fonedit::fonlib {

namespace {

// Rows of the hex digits 0-F, a dash, and the letters and signs that the
// sheets' legends and codes spell, three dots wide, most significant bit left.
constexpr char kShapes[] = "0123456789ABCDEF-LORSTU+";
// Entry i is the shape of kShapes[i], so the two must change together. In a row, 4 is the left
// dot, 2 the middle and 1 the right: 'A' is entry 10, and its first row, 2, sets just the middle
// dot.
constexpr uint8_t kRows[sizeof kShapes - 1][kLabelRows] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 7, 4, 7}, {7, 4, 7, 4, 4}, {0, 0, 7, 0, 0}, {4, 4, 4, 4, 7},
    {2, 5, 5, 5, 2}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {0, 2, 7, 2, 0}};

int glyph_of(char c) {
    for (int i = 0; kShapes[i] != '\0'; ++i) {
        if (kShapes[i] == c) return i;
    }
    return -1;
}

}  // namespace

void draw_label(IndexedImage& image, int x, int y, const std::string& text, int dot, uint8_t colour) {
    for (char c : text) {
        const int d = glyph_of(c);
        for (int row = 0; d >= 0 && row < kLabelRows; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (kRows[d][row] & (4 >> col)) image.fill(x + col * dot, y + row * dot, dot, dot, colour);
            }
        }
        // Moves on for an unknown character too: three dots of shape and one of gap, which keeps
        // the text as wide as label_width says.
        x += 4 * dot;
    }
}

void check_sheet_size(long long width, long long height, const std::string& advice) {
    // Exactly kMaxSheetPixels, such as 32768x32768, still passes.
    if (width * height > kMaxSheetPixels) {
        throw FonlibError("the sheet would be " + std::to_string(width) + "x" + std::to_string(height) + " pixels; " +
                          advice);
    }
}

void draw_glyph(IndexedImage& image, const uint8_t* record, const GlyphLayout& layout, int x, int y, int scale,
                uint8_t colour) {
    // Tested once for the whole glyph, because the direct writes below check no bounds. Touching
    // the edge counts as inside: width 8 at scale 3 and x 10 fits an image 34 wide.
    const bool inside = x >= 0 && y >= 0 && static_cast<long long>(x) + static_cast<long long>(layout.width) * scale <= image.width &&
                        static_cast<long long>(y) + static_cast<long long>(layout.height) * scale <= image.height;
    for (int gy = 0; gy < layout.height; ++gy) {
        for (int gx = 0; gx < layout.width; ++gx) {
            if (!layout.get(record, gx, gy)) continue;
            if (!inside) {
                image.fill(x + gx * scale, y + gy * scale, scale, scale, colour);
                continue;
            }
            // Wholly inside, as every sheet's glyphs are: no clipping a dot.
            uint8_t* p = &image.pixels[static_cast<size_t>(y + gy * scale) * image.width + x + gx * scale];
            for (int r = 0; r < scale; ++r, p += image.width) {
                for (int c = 0; c < scale; ++c) p[c] = colour;  // a few pixels: no call to memset
            }
        }
    }
}

std::vector<uint8_t> sheet_png(const IndexedImage& image) {
    std::vector<uint8_t> png;
    std::string why;
    if (!encode_png(image, &png, &why, PngPacking::kFewestBitsFast)) throw FonlibError("cannot encode the PNG image: " + why);
    return png;
}

}  // namespace fonedit::fonlib
