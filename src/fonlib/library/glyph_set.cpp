/*
 * Gathers a library's glyphs into a set ordered by character, either from a range of zones or from
 * a list of characters, and looks them up by binary search. Each glyph has its own unpacked dots
 * but only points at its library, so the library and its continuation must outlive any use of that
 * pointer.
 */
#include "fonlib/library/glyph_set.h"

#include <algorithm>

#include "fonlib/library/characters.h"

namespace fonedit::fonlib {

namespace {

SetGlyph glyph_of_record(const Library& library, int record, char32_t cp) {
    SetGlyph g;
    g.cp = cp;
    g.dots = unpack_record(library.record(record), library.kind.layout());
    g.library = &library;
    g.record = record;
    return g;
}

bool by_character(const SetGlyph& a, const SetGlyph& b) { return a.cp < b.cp; }

}  // namespace

// Relies on the ascending order of `glyphs`; the pointer it returns lasts only until that vector
// changes.
const SetGlyph* GlyphSet::find(char32_t cp) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), cp,
                               [](const SetGlyph& g, char32_t c) { return g.cp < c; });
    return it != glyphs.end() && it->cp == cp ? &*it : nullptr;
}

GlyphSet glyphs_of_library(const Library& library, const ZoneRange& zones, const std::vector<char32_t>& characters,
                           const Library* continuation) {
    GlyphSet set;
    set.height = library.kind.font.height;
    set.ascent = library_ascent(library.kind);
    // A list of characters overrides the zones, and the continuation is consulted for such a list
    // alone.
    if (characters.empty()) {
        const RecordSpan span = records_in_zones(library, zones);
        for (int r = span.first; r < span.last; ++r) {
            const char32_t cp = library.code_point(r);
            if (cp == 0 || is_private_use(cp)) continue;
            // An empty record is skipped silently here, whereas a character asked for by name is
            // reported in `lacking`.
            if (library.record_empty(r) && !is_blank_character(cp)) continue;
            set.glyphs.push_back(glyph_of_record(library, r, cp));
        }
    } else {
        for (char32_t cp : characters) {
            const CharacterPlace place = find_character(library, cp, continuation);
            if (place.what == CharacterPlace::kGlyph) {
                set.glyphs.push_back(glyph_of_record(*place.library, place.record, cp));
            } else {
                set.lacking.push_back(character_name(cp) + ": " + why_lacking(library, cp, place));
            }
        }
    }
    // Record order is not Unicode order, and std::unique drops only neighbours, so sorting must
    // come first.
    std::sort(set.glyphs.begin(), set.glyphs.end(), by_character);
    set.glyphs.erase(std::unique(set.glyphs.begin(), set.glyphs.end(),
                                 [](const SetGlyph& a, const SetGlyph& b) { return a.cp == b.cp; }),
                     set.glyphs.end());
    return set;
}

}  // namespace fonedit::fonlib
