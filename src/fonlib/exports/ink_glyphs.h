// What the firmware font formats share: each glyph cut to the box of its
// ink, placed against the baseline, and bit streams packed in either order
// within a byte. U8g2 and LVGL both keep only that box and its offsets and
// keep the cell's width as the advance, so text keeps its pitch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonlib/library/glyph_set.h"

namespace fonedit::fonlib {

struct InkGlyph {
    char32_t cp = 0;
    int advance = 0;            // the cell's width
    int box_w = 0, box_h = 0;   // 0 x 0 for a glyph without ink
    int x_offset = 0;           // the box's left from the cell's left
    int y_offset = 0;           // the box's bottom row above the baseline (negative below it)
    std::vector<uint8_t> dots;  // box_w * box_h, row by row from the top, 0 or 1
};

InkGlyph ink_glyph(const SetGlyph& glyph, int ascent);

// Bits needed for every value in [0, high], and for [low, high] in two's
// complement or offset binary (both cover -2^(n-1) .. 2^(n-1)-1).
int unsigned_bits(unsigned high);
int signed_bits(int low, int high);

// Bits appended to a byte string, each byte filled from its most or its
// least significant bit.
class BitWriter {
public:
    explicit BitWriter(bool msb_first) : msb_first_(msb_first) {}
    void put(uint32_t value, int bits);
    void put_dots(const std::vector<uint8_t>& dots);  // one bit each
    size_t bit_count() const { return bits_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    bool msb_first_;
    size_t bits_ = 0;
    std::vector<uint8_t> bytes_;
};

// "U+554A", "U+1F600".
std::string unicode_label(char32_t cp);
// "U+554A 啊" for a comment; a character that could end a comment or
// that is no printable text is named by its number alone.
std::string glyph_comment(char32_t cp);
// Bytes as C initialisers, 16 to a line, each line opened by `indent`.
std::string c_byte_lines(const uint8_t* bytes, size_t count, const std::string& indent);

}  // namespace fonedit::fonlib
