// BDF bitmap fonts as fonlib reads them for import: the font's box, its
// character set and each glyph's dots with their place on the baseline.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fonlib/library/library_content.h"  // looks_like_bdf
#include "format/mono_bitmap.h"

namespace fonedit::fonlib {

struct BdfGlyph {
    std::string name;
    long encoding = -1;  // -1: the glyph has no code
    int advance = 0;     // DWIDTH, dots
    int x_offset = 0;    // BBX offsets of the bitmap's bottom left from the origin
    int y_offset = 0;
    PackedRows bitmap;   // its rows as the file gives them
    int line = 0;        // of STARTCHAR, for messages
};

struct BdfFont {
    int box_width = 0, box_height = 0, box_x = 0, box_y = 0;  // FONTBOUNDINGBOX
    std::string registry;  // CHARSET_REGISTRY, upper case ("GB2312.1980", "ISO10646")
    std::string encoding;  // CHARSET_ENCODING ("0", "1", "CP437")
    // FONT_ASCENT and FONT_DESCENT: the font's line, which editors keep
    // while they recompute the box from the glyphs they hold.
    bool has_line = false;
    int ascent = 0, descent = 0;
    std::vector<BdfGlyph> glyphs;
};

// Throws FonlibError naming the source and line of what is malformed.
BdfFont parse_bdf(const std::string& text, const std::string& source_name);

// How a font numbers its glyphs: by Unicode (ISO10646, or ISO8859-1 and no
// registry at all), by GB2312 row and column, by code page 437 byte, or (a
// glyph named zoneZZ_PP) by GB2312 position.
enum class BdfCodes { kUnicode, kGb2312, kCp437, kGb2312Position };
// The font's numbering by its CHARSET_REGISTRY and CHARSET_ENCODING;
// throws FonlibError naming `source` for any other character set.
BdfCodes bdf_codes(const BdfFont& font, const std::string& source);
// The code of a glyph: its ENCODING and the font's numbering, or else, for
// a glyph without one, what its name spells (code -1 when neither tells).
struct BdfCode {
    long code = -1;
    BdfCodes codes = BdfCodes::kUnicode;
    bool by_name = false;
};
BdfCode code_of_bdf_glyph(const BdfGlyph& glyph, BdfCodes font_codes);
// The Unicode character of a code, 0 when it stands for none.
char32_t unicode_of_bdf_code(const BdfCode& code);


}  // namespace fonedit::fonlib
