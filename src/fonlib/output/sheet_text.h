// What fonlib's PNG sheets share: labels of hex digits, a dash and a few
// capitals in a 3x5 dot font, glyphs drawn dot by dot, their size limit
// and encoding (sheet_bands.h writes one too large to hold whole).
#pragma once

#include <cstdint>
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

}  // namespace fonedit::fonlib
