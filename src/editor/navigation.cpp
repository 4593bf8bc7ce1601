/*
 * Moves the glyph index, the dot cursor and the block mark, with steps that wrap at both ends of
 * their range. The index functions return a value and store nothing, so set_code_from_index has to
 * run after glyph_index is assigned for the zone and position to match it. The cursor and block
 * functions write straight into the EditorState.
 */
#include "editor/navigation.h"

#include <algorithm>
#include <utility>

#include "format/gb2312.h"

namespace fonedit {

int32_t last_index(const FontDescriptor& d) { return std::max(d.glyph_count, 1) - 1; }

int32_t previous_index(int32_t index, const FontDescriptor& d) { return index - 1 < 0 ? last_index(d) : index - 1; }

int32_t next_index(int32_t index, const FontDescriptor& d) {
    // A negative index goes to 0 whatever its size, so -5 gives 0 and not -4.
    return (index < 0 || index + 1 > last_index(d)) ? 0 : index + 1;
}

void set_code_from_index(EditorState& s, const FontDescriptor& d) {
    const QuWei code = quwei_of(s.glyph_index + d.first_index);
    s.current_qu = static_cast<int16_t>(code.zone);
    s.current_wei = static_cast<int16_t>(code.pos);
}

void step_cursor(EditorState& s, CursorStep step) {
    switch (step) {
    // The wrap tests are equalities, so the cursor must already be on the glyph: with a height of
    // 16, 15 wraps to 0 but 16 would go on to 17.
    case CursorStep::kUp: s.cursor_y = static_cast<int16_t>(s.cursor_y == 0 ? s.height() - 1 : s.cursor_y - 1); break;
    case CursorStep::kDown: s.cursor_y = static_cast<int16_t>(s.cursor_y + 1 == s.height() ? 0 : s.cursor_y + 1); break;
    case CursorStep::kLeft: s.cursor_x = static_cast<int16_t>(s.cursor_x == 0 ? s.width() - 1 : s.cursor_x - 1); break;
    case CursorStep::kRight: s.cursor_x = static_cast<int16_t>(s.cursor_x + 1 == s.width() ? 0 : s.cursor_x + 1); break;
    }
}

void set_cursor(EditorState& s, GlyphDot d) {
    s.cursor_x = static_cast<int16_t>(d.x);
    s.cursor_y = static_cast<int16_t>(d.y);
}

void advance_block_mark(EditorState& s) {
    switch (s.block_mark) {
        case BlockMark::kNone:
            s.block_x0 = s.block_x1 = s.cursor_x;
            s.block_y0 = s.block_y1 = s.cursor_y;
            s.block_mark = BlockMark::kAnchor;
            break;
        case BlockMark::kAnchor:
            // The anchor is the single dot the block fields hold.
            s.block_x1 = std::max(s.block_x0, s.cursor_x);
            // The maximum is taken first, while block_x0 still holds the anchor. With the anchor
            // at 5 and the cursor at 2 this gives 2 to 5; the other order would give 2 to 2.
            s.block_x0 = std::min(s.block_x0, s.cursor_x);
            s.block_y1 = std::max(s.block_y0, s.cursor_y);
            s.block_y0 = std::min(s.block_y0, s.cursor_y);
            s.block_mark = BlockMark::kMarked;
            break;
        case BlockMark::kMarked:
            s.block_x0 = 0;
            s.block_y0 = 0;
            s.block_x1 = static_cast<int16_t>(s.width() - 1);
            s.block_y1 = static_cast<int16_t>(s.height() - 1);
            s.block_mark = BlockMark::kNone;
            break;
    }
}

}  // namespace fonedit
