// The parts of a BDF font of library glyphs that every writer of one
// shares: the font's name, size and box lines, its charset and ascent
// properties, and a glyph's block with the whole cell as its bitmap.
// fonlib's BDF export and the editor's file of an unsaved glyph are made
// of them, so that fonlib reads back what the editor keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/glyph_layout.h"

namespace fonedit {

// Dots below the baseline: an eighth of a Hanzi cell, five 24ths of an
// ASCII one.
int bdf_descent(bool chinese, int height);
// The ENCODING of a library's code: the GB2312 row and column of a
// position (zone and position each + 0x20, as one number), or the byte of
// the ASCII library.
int bdf_encoding(bool chinese, int code);

// FONT, SIZE and FONTBOUNDINGBOX of a font named after `family` ("CHS24"),
// its charset the library's own (GB2312.1980-0, IBM-CP437) or, with
// `unicode`, ISO10646-1.
std::string bdf_font_lines(const std::string& family, bool chinese, const GlyphLayout& layout, bool unicode = false);
// CHARSET_REGISTRY, CHARSET_ENCODING, FONT_ASCENT and FONT_DESCENT.
std::string bdf_charset_lines(bool chinese, int height, bool unicode = false);
// STARTCHAR to ENDCHAR of one glyph: `record` in `layout` drawn over the
// whole cell, the baseline where bdf_descent puts it.
std::string bdf_glyph(const std::string& name, int encoding, bool chinese, const GlyphLayout& layout,
                      const uint8_t* record);

// The glyph's rows top to bottom, each padded to whole bytes, MSB leftmost.
std::vector<uint8_t> glyph_row_bytes(const GlyphLayout& layout, const uint8_t* record);

}  // namespace fonedit
