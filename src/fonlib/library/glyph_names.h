// The names of a library's glyphs in a BDF font: "uni554A" or "u1F600"
// for a character, fonlib's own "zone10_01" and "char0" for a code that
// holds none. Font editors keep the names when they drop a code they do
// not know (FontForge writes such glyphs with ENCODING -1), so import
// places a glyph without a code by its name.
#pragma once

#include <optional>
#include <string>

#include "fonlib/library/library.h"

namespace fonedit::fonlib {

// The name fonlib gives the glyph of a record.
std::string bdf_glyph_name(const Library& library, int record);

// What a glyph's name tells of its code.
struct NamedCode {
    enum Kind { kUnicode, kGb2312Position, kByte } kind;
    long code;  // a Unicode scalar value, a GB2312 position counted from 0, or a byte
};
// The code a name spells: uniXXXX (four hex digits), uXXXX to uXXXXXX (up
// to U+10FFFF, no surrogates), zoneZZ_PP (1 to 94 each) or charN (0 to
// 255); nothing for any other name.
std::optional<NamedCode> code_of_glyph_name(const std::string& name);

}  // namespace fonedit::fonlib
