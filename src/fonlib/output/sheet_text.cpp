#include "fonlib/output/sheet_text.h"

#include "fonlib/output/fonlib_error.h"
#include <algorithm>

#include "format/png_encoder.h"
#include "format/png_writer.h"

namespace fonedit::fonlib {

namespace {

// Rows of the hex digits 0-F, a dash, and the letters and signs that the
// sheets' legends and codes spell, three dots wide, most significant bit left.
constexpr char kShapes[] = "0123456789ABCDEF-LORSTU+";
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
        x += 4 * dot;
    }
}

void check_sheet_size(long long width, long long height, const std::string& advice) {
    if (width * height > kMaxSheetPixels) {
        throw FonlibError("the sheet would be " + std::to_string(width) + "x" + std::to_string(height) + " pixels; " +
                          advice);
    }
}

void draw_glyph(IndexedImage& image, const uint8_t* record, const GlyphLayout& layout, int x, int y, int scale,
                uint8_t colour) {
    for (int gy = 0; gy < layout.height; ++gy) {
        for (int gx = 0; gx < layout.width; ++gx) {
            if (layout.get(record, gx, gy)) image.fill(x + gx * scale, y + gy * scale, scale, scale, colour);
        }
    }
}

std::vector<uint8_t> sheet_png(const IndexedImage& image) {
    std::vector<uint8_t> png;
    std::string why;
    if (!encode_png(image, &png, &why, PngPacking::kFewestBitsFast)) throw FonlibError("cannot encode the PNG image: " + why);
    return png;
}

void check_png_size(const SheetBands& bands, const std::string& advice) {
    constexpr long long kPngMost = 0x7FFFFFFF;
    if (bands.width > kPngMost || bands.height > kPngMost) {
        throw FonlibError("the sheet would be " + std::to_string(bands.width) + "x" + std::to_string(bands.height) +
                          " pixels, more than a PNG image holds (2147483647 a side); " + advice);
    }
}

void write_sheet_bands(const SheetBands& bands, const std::vector<Rgb>& palette,
                       const std::function<void(const uint8_t*, size_t)>& sink, const DrawBand& draw) {
    check_png_size(bands, "");
    const int bits = fewest_png_bits(static_cast<int>(palette.size()));
    const uint32_t width = static_cast<uint32_t>(bands.width);
    PngRowWriter png(width, static_cast<uint32_t>(bands.height), bits, palette.data(), static_cast<int>(palette.size()),
                     sink);
    IndexedImage band(bands.width, std::max(bands.first_rows, bands.rows), palette);
    for (long long top = 0; top < bands.height;) {
        const int tall = static_cast<int>(std::min<long long>(top == 0 ? bands.first_rows : bands.rows, bands.height - top));
        band.height = tall;
        std::fill_n(band.pixels.begin(), static_cast<size_t>(tall) * width, uint8_t{0});
        draw(band, top);
        for (int y = 0; y < tall; ++y) {
            pack_png_row(&band.pixels[static_cast<size_t>(y) * width], width, bits, png.row_buffer());
            png.add_row();
        }
        top += tall;
    }
    png.finish();
}

}  // namespace fonedit::fonlib
