/*
 * Turns a line of text into one glyph per character, taking the dots from the main view or through
 * the caller's reader.
 */
#include "editor/line_glyphs.h"

#include <algorithm>

#include "editor/glyph_codes.h"

namespace fonedit {

namespace {

constexpr uint8_t kFirstGbByte = 0xA1;

bool empty_record(const GlyphBitmap& dots, int bytes) {
    return std::all_of(dots.begin(), dots.begin() + bytes, [](uint8_t b) { return b == 0; });
}

}  // namespace

std::vector<TextGlyph> glyphs_of_text(const std::string& text, const FontDescriptor& d, const EditorState& state,
                                      const RecordReader& read) {
    std::vector<TextCharacter> chars = split_gb2312_text(text);
    // A lone last byte from 0xA1 up is taken as half of a two-byte character, so it gets no glyph.
    if (!chars.empty() && !chars.back().double_byte() && chars.back().first >= kFirstGbByte) chars.pop_back();

    std::vector<TextGlyph> glyphs;
    glyphs.reserve(chars.size());
    for (const TextCharacter& c : chars) {
        TextGlyph g;
        const std::optional<int32_t> index = record_of_character(d, c);
        const bool held = index && *index >= 0 && *index < d.glyph_count;
        // Tested before the range, so the glyph being edited shows its unsaved dots even when its
        // record lies past the library's end.
        if (index && *index == state.glyph_index) {
            g.dots = state.main_view;
        } else if (held) {
            read(*index, g.dots.data());
            g.missing = empty_record(g.dots, state.bitmap_bytes());
        } else {
            g.missing = true;
        }
        // A blank shows as a blank, whether the library holds it or not.
        if (is_blank_character(c)) g.missing = false;
        glyphs.push_back(g);
    }
    return glyphs;
}

}  // namespace fonedit
