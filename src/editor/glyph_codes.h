// Which record of the open library a character or a typed code names: the
// characters of a GB2312 text one by one, the record each stands for in a
// Chinese or the ASCII library, and the code typed into the go-to field
// (zone and position, a GB2312 code in hex, a Unicode code point or the
// character itself).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/font_table.h"

namespace fonedit {

// One character of GB2312 text: two bytes 0xA1-0xFE are one character
// (a Hanzi or a symbol), any other byte is one of its own.
struct TextCharacter {
    uint8_t first = 0;
    std::optional<uint8_t> second;  // none: a single byte
    bool double_byte() const { return second.has_value(); }
};
std::vector<TextCharacter> split_gb2312_text(const std::string& text);

// The position (counted from 0 over the set) where a Chinese library keeps
// the form of a printable ASCII character: the full-width forms of zone 3,
// and for the blank the ideographic space (zone 1, position 1). None for
// any other byte.
std::optional<int> full_width_position(uint8_t ascii);

// The record that shows `c` in library `d`, or nullopt when the library
// has no code for it (a Hanzi in the ASCII library; a byte that is not
// printable ASCII in a Chinese library). In the ASCII library a GB2312
// character stands for its code in code page 437 (é, A8A6, is 130). The record may lie before the
// library's first one (negative) or past its last: the caller checks.
std::optional<int32_t> record_of_character(const FontDescriptor& d, TextCharacter c);

// Is `c` a blank (the space, the ideographic space), which shows nothing?
bool is_blank_character(TextCharacter c);

// The records a typed code may go to: the save dialog's targets. From the
// first record on, up to the end of the GB2312 set in a Chinese library
// (a library that grows reads past its end as empty glyphs), up to the
// last record in one that never grows (`grows` false: the symbols
// library), the 256 codes of the ASCII library.
bool code_reaches(const FontDescriptor& d, bool grows, int32_t index);

// What the go-to field's text names, in library `d`:
//   "16 01", "16 1", "1601"   zone and position (four digits: two and two)
//   "B0A1", "0xB0A1"          a GB2312 code in hex (a letter among the digits,
//                             or the prefix 0x)
//   "U+554A"                  a Unicode code point (1 to 6 hex digits)
//   啊 (its two bytes)        the character itself
//   one ASCII character       its full-width form in a Chinese library;
//                             its code in the ASCII library
//   one GB2312 character      in the ASCII library, its code in code page 437
//   "65", "065", "0x41"       in the ASCII library, a code 0-255 in decimal,
//                             or in hex after 0x
// Blanks around the text are ignored.
enum class CodeVerdict {
    kGlyph,     // `index` is the record
    kBadQuWei,  // a zone or position outside 1-94
    kBadCode,   // no code the library holds, or none at all
};
struct TypedCode {
    CodeVerdict verdict = CodeVerdict::kBadCode;
    int32_t index = 0;
};
TypedCode read_typed_code(const std::string& text, const FontDescriptor& d, bool grows);

}  // namespace fonedit
