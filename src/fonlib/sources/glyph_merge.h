// Glyphs gathered from several fonts for one export: a library first, then
// the sources given after it (other libraries of any kind, BDF fonts,
// Unifont .hex files), each character from the first that has it, each
// glyph in a cell of its own width on the line all of them share.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "fonlib/library/glyph_set.h"
#include "fonlib/library/library.h"
#include "format/mono_bitmap.h"

namespace fonedit::fonlib {

// One source after the library: a library with its continuation (CHS16.AUX
// beside CHS16), or the glyphs of a BDF or hex font by character, each in
// the cell of its advance.
struct MergeSource {
    std::string path;
    std::optional<Library> library;
    std::optional<Library> continuation;
    std::unordered_map<char32_t, MonoBitmap> glyphs;
    std::vector<char32_t> order;  // the font's characters, ascending

    const std::string& label() const { return path; }
};

// Glyphs of a merge are at most this wide (an advance is kept in a byte).
constexpr int kMaxMergedWidth = 255;

// Opens the sources for a library `height` dots high. A name ending in
// ".hex" is a Unifont hex file, a file that reads as BDF is a BDF font, any
// other a library by its name. Of a font only the `wanted` characters are
// kept (all of them when `wanted` is empty). Throws FonlibError for a
// source that cannot be read, for one whose glyphs are not `height` high,
// naming both heights (`library_name` names the library), and for a glyph
// wider than kMaxMergedWidth.
std::vector<std::unique_ptr<MergeSource>> open_merge_sources(const std::vector<std::string>& paths, int height,
                                                             const std::string& library_name,
                                                             const std::vector<char32_t>& wanted = {});

// The glyph set of `library` (within `zones`, or the `characters` asked,
// the continuation giving CHS16's zones 88 to 94) with `sources` after it:
// each character from the first that has it. A whole library is followed
// by every character of each source that those before it lack; a character
// asked that none has is named in `lacking`, with why the library lacks it
// and the sources that were asked too.
GlyphSet merge_glyphs(const Library& library, const ZoneRange& zones, const std::vector<char32_t>& characters,
                      const Library* continuation, const std::vector<std::unique_ptr<MergeSource>>& sources);

}  // namespace fonedit::fonlib
