// Moving in the open library and in its glyph: the glyph index that PgUp,
// PgDn and Ctrl-PgDn go to, the code of a glyph, the cursor's steps with
// wrap-around, and the cycle of the block mark.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"
#include "editor/glyph_rect.h"
#include "store/font_table.h"

namespace fonedit {

// The last record to stand on. An empty library still offers its first
// (empty) glyph: index -1 would name a code that is none.
int32_t last_index(const FontDescriptor& d);
// PgUp and PgDn, wrapping around the library. A negative index (a code
// before the library's first record) goes on to the first glyph.
int32_t previous_index(int32_t index, const FontDescriptor& d);
int32_t next_index(int32_t index, const FontDescriptor& d);
// current_qu and current_wei from glyph_index: the glyph's zone and
// position (or its byte in the ASCII library).
void set_code_from_index(EditorState& s, const FontDescriptor& d);

enum class CursorStep { kUp, kDown, kLeft, kRight };
// One dot in the step's direction, from an edge to the opposite one.
void step_cursor(EditorState& s, CursorStep step);
void set_cursor(EditorState& s, GlyphDot d);

// F6: no block, then the anchor on the cursor, then the rectangle from the
// anchor to the cursor (corners sorted), then no block again (the
// rectangle back to the whole glyph).
void advance_block_mark(EditorState& s);

}  // namespace fonedit
