// The eight shifts of the F9 and Shift-F9 modes: a blank row or column put
// in at the cursor, or the one under the cursor taken out, the dots beyond
// moving by one towards the edge the arrow names.
#pragma once

#include "editor/glyph_rect.h"
#include "editor/editor_state.h"
#include "format/glyph_layout.h"

namespace fonedit::edits {

enum class LineShift {
    kInsertRowUp,        // the cursor's row and those above it move up, the top one lost; the cursor's row blank
    kInsertRowDown,      // the cursor's row and those below it move down, the bottom one lost; the cursor's row blank
    kInsertColumnLeft,   // the cursor's column and those left of it move left, the first one lost; it is blank
    kInsertColumnRight,  // the cursor's column and those right of it move right, the last one lost; it is blank
    kDeleteRowUp,        // the cursor's row taken out, those below it move up; the bottom row blank
    kDeleteRowDown,      // the cursor's row taken out, those above it move down; the top row blank
    kDeleteColumnLeft,   // the cursor's column taken out, those right of it move left; the last column blank
    kDeleteColumnRight,  // the cursor's column taken out, those left of it move right; the first column blank
};

// false, with the glyph as it was, when the cursor stands on the edge the
// shift moves towards: there is nothing to move.
bool shift_lines(GlyphBitmap& glyph, const GlyphLayout& layout, LineShift shift, GlyphDot cursor);

}  // namespace fonedit::edits
