// Glyphs keyed by Unicode character, each in a cell of its own width on a
// line shared by all: what the firmware formats encode (U8g2, LVGL, the
// index of records kept on a device) whatever font each glyph came from.
// A library gives its records; other fonts merged in give theirs, with
// their own widths (8 or 12 dots for ASCII beside a 16 or 24-dot Hanzi).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonlib/library/library.h"
#include "format/mono_bitmap.h"

namespace fonedit::fonlib {

struct SetGlyph {
    char32_t cp = 0;
    MonoBitmap dots;  // the whole cell: width is the advance, height the line's
    // Where the glyph lies when it is a library record (the index format
    // points at it); null for a glyph of a BDF or hex font.
    const Library* library = nullptr;
    int record = -1;
    int source = 0;  // which source gave it: 0 the library, 1 the first --with, ...
};

struct GlyphSet {
    int height = 0;  // of every glyph's cell
    int ascent = 0;  // rows above the baseline
    std::vector<SetGlyph> glyphs;       // ascending by character, each once
    std::vector<std::string> lacking;   // characters asked that no source has, named with why
    const SetGlyph* find(char32_t cp) const;
};

// The records of `library` within `zones` that stand for a character, or,
// when `characters` is not empty, those characters alone (the ones the
// library lacks are named in `lacking`); zones 88-94 of CHS16 come from
// `continuation` (CHS16.AUX, which may be null). Records without a
// character of their own (user zones, empty codes) are left out: these
// formats are looked up by Unicode.
GlyphSet glyphs_of_library(const Library& library, const ZoneRange& zones,
                           const std::vector<char32_t>& characters = {}, const Library* continuation = nullptr);

}  // namespace fonedit::fonlib
