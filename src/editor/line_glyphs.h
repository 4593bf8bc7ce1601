// The glyphs of a line of text set in the open library, for the text
// preview: each character's record, the glyph being edited as the main
// view has it (unsaved dots included), and "missing" for a character the
// library lacks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "store/font_table.h"

namespace fonedit {

struct TextGlyph {
    bool missing = false;  // drawn as an empty box
    GlyphBitmap dots{};    // the record's bytes, in the library's arrangement
};

// Reads record `index` of the open library into `out` (the state's
// bitmap_bytes bytes); only asked for records the library holds.
using RecordReader = std::function<void(int32_t index, uint8_t* out)>;

// One glyph for each character of the GB2312 text `text`. A character is
// missing when the library has no code for it (a Hanzi in the ASCII
// library, a byte that is not printable ASCII in a Chinese one), when its
// record lies outside the library's records, or when that record is empty;
// never a blank (the space, the ideographic space), which shows its record
// or nothing. ASCII in a Chinese library shows its full-width form of
// zone 3. The glyph being edited (state.glyph_index) is the main view,
// whatever it holds. A last byte that begins a double-byte character
// without its second is a character cut off by the end of the field, and
// is left out.
std::vector<TextGlyph> glyphs_of_text(const std::string& text, const FontDescriptor& d, const EditorState& state,
                                      const RecordReader& read);

}  // namespace fonedit
