// What fonlib's PNG sheets share: labels of hex digits, a dash and a few
// capitals in a 3x5 dot font, glyphs drawn dot by dot, their size limits
// and encoding, whole or a band at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "format/glyph_layout.h"
#include "format/indexed_image.h"

namespace fonedit::fonlib {

// Draws `text` (0-9, A-F, L, O, R, S, T, U, '-', '+'; other characters leave a gap) with its top
// left at (x, y), each dot of the font `dot` pixels square.
void draw_label(IndexedImage& image, int x, int y, const std::string& text, int dot, uint8_t colour);
// Width in pixels of a label of `length` characters.
constexpr int label_width(int length, int dot) { return length * 4 * dot; }
constexpr int kLabelRows = 5;

// A sheet larger than this is refused rather than allocated (a byte a pixel).
constexpr long long kMaxSheetPixels = 1LL << 30;
// Throws FonlibError, with `advice`, when a sheet of width x height would be larger.
void check_sheet_size(long long width, long long height, const std::string& advice);

// Draws the set dots of `record` with its top left at (x, y), each dot
// `scale` pixels square; its clear dots leave the image as it is.
void draw_glyph(IndexedImage& image, const uint8_t* record, const GlyphLayout& layout, int x, int y, int scale,
                uint8_t colour);

// The sheet as a PNG file's bytes; throws FonlibError when it cannot be encoded.
std::vector<uint8_t> sheet_png(const IndexedImage& image);

// A sheet too tall to hold whole, drawn a band of rows at a time: the
// first band `first_rows` high, then each `rows` high, the last cut at
// the sheet's height.
struct SheetBands {
    int width = 0;
    long long height = 0;
    int first_rows = 0, rows = 0;
};
// Throws FonlibError, with `advice`, for a sheet larger than PNG holds.
void check_png_size(const SheetBands& bands, const std::string& advice);
// Draws each band with `draw`, given the band's image (its pixels all
// index 0, its height the band's) and the sheet row its first row is,
// and writes the rows as they come as a PNG of the fewest bits the
// palette needs to `sink`; memory stays a band whatever the height.
using DrawBand = std::function<void(IndexedImage& band, long long top)>;
void write_sheet_bands(const SheetBands& bands, const std::vector<Rgb>& palette,
                       const std::function<void(const uint8_t*, size_t)>& sink, const DrawBand& draw);

}  // namespace fonedit::fonlib
