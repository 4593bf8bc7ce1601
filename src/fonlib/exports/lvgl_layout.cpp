#include "fonlib/exports/lvgl_layout.h"

#include <algorithm>
#include <cstdlib>

#include "fonlib/library/characters.h"
#include "fonlib/output/fonlib_error.h"

namespace fonedit::fonlib {

namespace {

constexpr uint32_t kMaxRange = 0xFFFF;  // a map's range_length and sparse offsets are 16 bits
constexpr size_t kMaxGlyphs = 0xFFFF;   // glyph ids are 16 bits, 0 taken
constexpr int kMaxAdvance = 255;

// A run of consecutive characters: [first, first + length), glyphs from `id`.
struct Run {
    uint32_t first, length, id;
};

std::vector<Run> runs_of(const std::vector<char32_t>& characters) {
    std::vector<Run> runs;
    for (size_t i = 0; i < characters.size(); ++i) {
        const auto cp = static_cast<uint32_t>(characters[i]);
        if (!runs.empty() && runs.back().first + runs.back().length == cp && runs.back().length < kMaxRange) {
            ++runs.back().length;
        } else {
            runs.push_back(Run{cp, 1, static_cast<uint32_t>(i + 1)});
        }
    }
    return runs;
}

}  // namespace

namespace {

std::vector<LvglCmap> cmaps_with_runs_of(const std::vector<char32_t>& characters, uint32_t range_run) {
    std::vector<LvglCmap> maps;
    bool open_list = false;  // whether the last map is a sparse list that may take more
    for (const Run& run : runs_of(characters)) {
        if (run.length >= range_run) {
            maps.push_back(LvglCmap{run.first, run.length, run.id, false, {}});
            open_list = false;
            continue;
        }
        for (uint32_t k = 0; k < run.length; ++k) {
            const uint32_t cp = run.first + k;
            if (!open_list || cp - maps.back().range_start >= kMaxRange) {
                maps.push_back(LvglCmap{cp, 0, run.id + k, true, {}});
                open_list = true;
            }
            LvglCmap& map = maps.back();
            map.offsets.push_back(static_cast<uint16_t>(cp - map.range_start));
            map.range_length = cp - map.range_start + 1;
        }
    }
    // A list of one character is a range of one, which takes no list.
    for (LvglCmap& map : maps) {
        if (map.sparse && map.offsets.size() == 1) map.sparse = false, map.offsets.clear();
    }
    return maps;
}

}  // namespace

std::vector<LvglCmap> lvgl_cmaps(const std::vector<char32_t>& characters) {
    // Past what cmap_num holds, longer runs go into the lists too.
    for (uint32_t run = kLvglRangeRun;; run *= 2) {
        std::vector<LvglCmap> maps = cmaps_with_runs_of(characters, run);
        if (maps.size() <= kLvglMaxCmaps || run > kMaxRange) return maps;
    }
}

LvglFont lvgl_font(const GlyphSet& set) {
    if (set.glyphs.size() > kMaxGlyphs) {
        throw FonlibError("an LVGL font numbers at most 65,535 glyphs, not " + std::to_string(set.glyphs.size()));
    }
    LvglFont font;
    font.height = set.height;
    font.ascent = set.ascent;
    std::vector<char32_t> characters;
    characters.reserve(set.glyphs.size());
    for (const SetGlyph& g : set.glyphs) {
        if (g.cp == 0) continue;  // LVGL looks no glyph up for U+0000
        const InkGlyph ink = ink_glyph(g, set.ascent);
        // adv_w holds 1/16 dots in 12 bits, the box 8 bits, the offsets signed 8.
        const bool fits = ink.advance <= kMaxAdvance && ink.box_w <= 255 && ink.box_h <= 255 &&
                          std::max(std::abs(ink.x_offset), std::abs(ink.y_offset)) <= 127;
        if (!fits) throw FonlibError(character_name(g.cp) + " is too large for an LVGL font");
        font.glyphs.push_back(ink);
        characters.push_back(g.cp);
    }
    font.cmaps = lvgl_cmaps(characters);
    return font;
}

std::vector<uint8_t> lvgl_bitmap(const InkGlyph& glyph) {
    BitWriter bits(true);
    bits.put_dots(glyph.dots);
    return bits.bytes();
}

}  // namespace fonedit::fonlib
