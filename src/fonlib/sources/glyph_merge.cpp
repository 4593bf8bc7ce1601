/*
 * Gathers the glyphs of one export from a library and the fonts listed after it. Opening sorts
 * each path into a library, a BDF font or a .hex font and refuses one whose line height differs,
 * so merging can put glyphs side by side without scaling. Font glyphs become cells of their own
 * width when the source is opened, while a library source is kept whole and asked for its glyphs
 * during the merge. Sources keep the order of their paths: that order decides who supplies a
 * character, and a glyph's source number is its position there plus one.
 */
#include "fonlib/sources/glyph_merge.h"

#include <algorithm>
#include <map>
#include <set>

#include "fonlib/library/characters.h"
#include "fonlib/library/library_content.h"
#include "fonlib/library/library_file.h"
#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/paths.h"
#include "fonlib/sources/bdf_font.h"
#include "fonlib/sources/hex_reader.h"
#include "format/ascii.h"

namespace fonedit::fonlib {

namespace {

[[noreturn]] void refuse_height(const std::string& path, int height, const std::string& library_name, int wanted) {
    throw FonlibError("'" + path + "' is " + std::to_string(height) + " dots high and " + library_name + " " +
                      std::to_string(wanted) + "; the glyphs merged into an export share one line");
}

// A BDF glyph in a cell of its advance, on the font's baseline, its ink
// kept whole: moved inside the cell, which widens to ink wider than it.
MonoBitmap bdf_cell(const BdfGlyph& g, int ascent, int height, const std::string& path) {
    // Everything below works from the ink box, since a bitmap can carry blank rows and columns
    // that need no room in the cell.
    const InkBox ink = ink_box(g.bitmap);
    // Without an advance the width reaches to the bitmap's right edge. An advance of 8 with ink 10
    // dots wide gives a cell of 10.
    int width = g.advance > 0 ? g.advance : g.x_offset + g.bitmap.width;
    if (ink.found) width = std::max(width, ink.right - ink.left + 1);
    MonoBitmap cell(std::max(width, 1), height);
    // A glyph without ink, such as a space, still counts: it becomes a blank cell at least one dot
    // wide.
    if (!ink.found) return cell;
    // Height cannot grow as width does, because the line is shared by all the glyphs.
    if (ink.bottom - ink.top + 1 > height) {
        throw FonlibError("'" + path + "': glyph " + g.name + " (line " + std::to_string(g.line) + ") has ink " +
                          std::to_string(ink.bottom - ink.top + 1) + " dots high, more than the " +
                          std::to_string(height) + "-dot line");
    }
    const int x = shift_inside(g.x_offset, ink.left, ink.right, cell.width);
    // The bitmap's top row lies its height plus its y offset above the baseline. With an ascent of
    // 14, an offset of -2 and 16 rows, that is 14 + 2 - 16 = 0, the top of the cell.
    const int y = shift_inside(ascent - g.y_offset - g.bitmap.height, ink.top, ink.bottom, height);
    blit(g.bitmap, cell, x, y);
    return cell;
}

// The characters a source keeps: all, or those asked.
struct Wanted {
    std::set<char32_t> characters;
    // An empty set means no restriction, not that nothing is wanted.
    bool has(char32_t cp) const { return characters.empty() || characters.count(cp) != 0; }
};

// A width of 255 passes and 256 throws, which stops the whole merge instead of dropping the glyph.
void refuse_width(const MergeSource& s, char32_t cp, int width) {
    if (width <= kMaxMergedWidth) return;
    throw FonlibError("'" + s.path + "': " + character_name(cp) + " is " + std::to_string(width) +
                      " dots wide; a merged glyph is at most " + std::to_string(kMaxMergedWidth));
}

void read_bdf_source(MergeSource& s, const std::string& text, int height, const std::string& library_name,
                     const Wanted& wanted) {
    const BdfFont font = parse_bdf(text, s.path);
    const BdfCodes codes = bdf_codes(font, s.path);
    // A font that states no ascent and descent is measured by its bounding box. A box 16 high
    // starting at -2 gives a line of 16 with the baseline 14 rows down.
    const int font_height = font.has_line ? font.ascent + font.descent : font.box_height;
    if (font_height != height) refuse_height(s.path, font_height, library_name, height);
    const int ascent = font.has_line ? font.ascent : font.box_height + font.box_y;
    for (const BdfGlyph& g : font.glyphs) {
        const char32_t cp = unicode_of_bdf_code(code_of_bdf_glyph(g, codes));
        // Code 0 stands for no usable character. Of glyphs that share a character, the first in
        // the file stays.
        if (cp == 0 || !wanted.has(cp) || s.glyphs.count(cp)) continue;
        refuse_width(s, cp, std::max(g.advance, g.x_offset + g.bitmap.width));
        s.glyphs.emplace(cp, bdf_cell(g, ascent, height, s.path));
    }
}

// Hex glyphs are their cells as they stand; a glyph of another height than
// the font's first is left out, since it cannot share the line.
void read_hex_source(MergeSource& s, const std::string& text, int height, const std::string& library_name,
                     const Wanted& wanted) {
    const HexFont font = parse_hex(text, s.path);
    bool first = true;
    for (char32_t cp : font.order) {
        // The first glyph is decoded even when it is not wanted, because its height is what
        // accepts or refuses the font. Later unwanted ones are skipped before the cost of
        // decoding.
        if (!first && (!wanted.has(cp) || s.glyphs.count(cp))) continue;
        MonoBitmap glyph = decode_hex_glyph(font.glyphs.at(cp), height);
        if (first && glyph.height != height) refuse_height(s.path, glyph.height, library_name, height);
        first = false;
        // Asked again for the first glyph, which got past the test above only to be measured.
        if (!wanted.has(cp) || s.glyphs.count(cp)) continue;
        refuse_width(s, cp, glyph.width);
        if (glyph.height == height) s.glyphs.emplace(cp, std::move(glyph));
    }
}

std::unique_ptr<MergeSource> open_source(const std::string& path, int height, const std::string& library_name,
                                         const Wanted& wanted) {
    auto s = std::make_unique<MergeSource>();
    s->path = path;
    const bool hex = ends_with_ignoring_case(path, ".hex");
    // A .hex ending decides first, then a file name known as a library's; contents are examined
    // only when neither applies.
    if (hex || !library_kind_of_file_name(base_name(path))) {
        const std::string text = read_whole_file(path, kFontSizeLimit);
        if (hex) {
            read_hex_source(*s, text, height, library_name, wanted);
        } else if (looks_like_bdf(text)) {
            read_bdf_source(*s, text, height, library_name, wanted);
        } else {
            throw FonlibError("--with '" + path + "' is no library by its name, nor a BDF font or a .hex file");
        }
        // The map has no order of its own, so the characters are sorted here to make a walk
        // through the source ascending and repeatable.
        for (const auto& entry : s->glyphs) s->order.push_back(entry.first);
        std::sort(s->order.begin(), s->order.end());
        return s;
    }
    s->library = read_library(path, "");
    if (s->library->kind.font.height != height) refuse_height(path, s->library->kind.font.height, library_name, height);
    s->continuation = read_continuation(path, s->library->kind);
    return s;
}

SetGlyph font_glyph(char32_t cp, const MonoBitmap& dots, int source) {
    SetGlyph g;
    g.cp = cp;
    g.dots = dots;
    g.source = source;
    return g;
}

// The glyph of `cp` in source number `index` (1 the first after the library).
std::optional<SetGlyph> glyph_in(const MergeSource& s, char32_t cp, int index) {
    if (s.library) {
        GlyphSet one = glyphs_of_library(*s.library, ZoneRange{}, {cp}, s.continuation ? &*s.continuation : nullptr);
        if (one.glyphs.empty()) return std::nullopt;
        one.glyphs[0].source = index;
        return one.glyphs[0];
    }
    auto it = s.glyphs.find(cp);
    if (it == s.glyphs.end()) return std::nullopt;
    return font_glyph(cp, it->second, index);
}

}  // namespace

std::vector<std::unique_ptr<MergeSource>> open_merge_sources(const std::vector<std::string>& paths, int height,
                                                             const std::string& library_name,
                                                             const std::vector<char32_t>& wanted) {
    const Wanted keep{std::set<char32_t>(wanted.begin(), wanted.end())};
    std::vector<std::unique_ptr<MergeSource>> sources;
    for (const std::string& path : paths) sources.push_back(open_source(path, height, library_name, keep));
    return sources;
}

// Starts from the library's own glyphs and only ever adds characters not yet there, so an earlier
// source is never overridden. With no characters asked, each source is poured in whole; otherwise
// each asked character is looked for source by source.
GlyphSet merge_glyphs(const Library& library, const ZoneRange& zones, const std::vector<char32_t>& characters,
                      const Library* continuation, const std::vector<std::unique_ptr<MergeSource>>& sources) {
    GlyphSet set = glyphs_of_library(library, zones, characters, continuation);
    // With nothing to merge, the library's set goes out untouched, in its own order.
    if (sources.empty()) return set;
    // emplace leaves an existing key alone, which is what gives earlier sources precedence; the
    // map also sorts by code point.
    std::map<char32_t, SetGlyph> merged;
    for (SetGlyph& g : set.glyphs) merged.emplace(g.cp, std::move(g));
    if (characters.empty()) {
        for (size_t i = 0; i < sources.size(); ++i) {
            const MergeSource& s = *sources[i];
            const int index = static_cast<int>(i) + 1;
            if (s.library) {
                for (SetGlyph& g : glyphs_of_library(*s.library, ZoneRange{}).glyphs) {
                    g.source = index;
                    merged.emplace(g.cp, std::move(g));
                }
            } else {
                for (char32_t cp : s.order) {
                    // Tested first so that a bitmap is not copied for a character already
                    // supplied.
                    if (!merged.count(cp)) merged.emplace(cp, font_glyph(cp, s.glyphs.at(cp), index));
                }
            }
        }
    } else {
        std::vector<std::string> lacking;
        for (char32_t cp : characters) {
            if (merged.count(cp)) continue;
            std::optional<SetGlyph> found;
            // The search ends at the first source that has the character; later ones are not
            // asked.
            for (size_t i = 0; i < sources.size() && !found; ++i) found = glyph_in(*sources[i], cp, static_cast<int>(i) + 1);
            if (found) {
                merged.emplace(cp, std::move(*found));
                continue;
            }
            std::string named = character_name(cp) + ": " + why_lacking(library, cp, find_character(library, cp, continuation));
            named += "; none in";
            for (const auto& source : sources) named += " " + base_name(source->path);
            lacking.push_back(named);
        }
        // Replaces the list made for the library alone, which would still name characters the
        // sources have since supplied.
        set.lacking = std::move(lacking);
    }
    set.glyphs.clear();
    for (auto& entry : merged) set.glyphs.push_back(std::move(entry.second));
    return set;
}

}  // namespace fonedit::fonlib
