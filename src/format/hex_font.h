// Unifont .hex files: one glyph a line, "CODE:DIGITS", the code a Unicode
// character in hex and the digits the glyph's rows top to bottom, each row
// a whole number of bytes, most significant bit leftmost. Unifont's glyphs
// are 16 rows high; the 24-dot libraries are written with 24 rows, which
// fonlib reads back but Unifont's own tools take for 16-row glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "format/mono_bitmap.h"

namespace fonedit {

struct HexFont {
    std::unordered_map<char32_t, std::vector<uint8_t>> glyphs;  // the bytes of each code's first glyph
    std::vector<char32_t> order;  // codes in file order, a repeated code as often as it comes
};

// The glyphs of a .hex text; nothing, with "SOURCE:LINE: why" in *error,
// when a line is malformed. Blank lines and lines from '#' are passed over.
std::optional<HexFont> read_hex_font(const std::string& text, const std::string& source_name, std::string* error);

// Where the glyphs of a .hex text are, by code, for a reader that wants
// only some of them: every line is checked as read_hex_font checks it, but
// only the digits of a glyph asked for are read.
struct HexIndex {
    struct Line {
        char32_t code;
        size_t digits_at;     // offset of the glyph's digits in the text
        size_t digit_count;
    };
    std::vector<Line> lines;  // by code; a repeated code's first line alone
    const Line* find(char32_t cp) const;
};
std::optional<HexIndex> index_hex_font(const std::string& text, const std::string& source_name, std::string* error);

// The bytes of digits a reader has checked (an even number of hex digits).
std::vector<uint8_t> hex_digit_bytes(std::string_view digits);

// The glyph's rows: `preferred_rows` when the bytes make whole rows of 8,
// 16, 24 or 32 dots that many rows high, else the usual 16 rows, else the
// 24 of fonlib's 24-dot exports; 0 when none fits.
int hex_rows(size_t byte_count, int preferred_rows);
// The glyph of a line's bytes; an empty bitmap when they fit no glyph shape.
MonoBitmap decode_hex_glyph(const std::vector<uint8_t>& bytes, int preferred_rows);

// One line "CODE:DIGITS\n" with the code in at least four hex digits.
std::string format_hex_line(char32_t cp, const std::vector<uint8_t>& row_bytes);

}  // namespace fonedit
