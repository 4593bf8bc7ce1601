// U8g2 fonts: the glyphs in the font format that U8g2's u8g2_SetFont,
// u8g2_DrawGlyph and u8g2_DrawUTF8 decode. A 23-byte header holds the bit
// widths of every field (chosen per font, the smallest that hold its
// glyphs and runs), the font's box and the offsets of 'A', 'a' and of the
// glyphs past 0xFF; each glyph is its code, the length of its record, its
// ink box, offsets and advance as bit fields, and its dots as runs of
// zeros and ones. Glyphs past 0xFF follow a table of blocks to jump by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonlib/exports/ink_glyphs.h"
#include "fonlib/library/glyph_set.h"

namespace fonedit::fonlib {

// One U8g2 font of `glyphs` (ascending, none past U+FFFF), `ascent` rows
// above the baseline of `height`. Throws FonlibError when a glyph cannot be
// coded in the 255 bytes a record may take.
std::vector<uint8_t> u8g2_font(const std::vector<InkGlyph>& glyphs, int height, int ascent);

struct U8g2Options {
    std::string name;          // of the font array, a C identifier
    long long max_bytes = 0;   // of one font array; 0: no limit
    std::string source_name;   // the library's file, for the opening comment
};

struct U8g2Part {
    std::string name;
    char32_t first = 0, last = 0;
    int glyphs = 0;
    size_t bytes = 0;
};

struct U8g2Export {
    std::string source;             // C: the font arrays and NAME_font_for()
    std::vector<U8g2Part> parts;    // one, or the fonts a limit split it into
    std::vector<std::string> left_out;  // characters U8g2 has no code for, named
};

// The glyph set as one font NAME, or as NAME_0, NAME_1, ... when one would
// pass `max_bytes`; throws FonlibError when the limit is too small for a
// font of one glyph.
U8g2Export export_u8g2(const GlyphSet& set, const U8g2Options& options);

}  // namespace fonedit::fonlib
