#include "editor/line_shifts.h"

namespace fonedit::edits {

namespace {

enum class Axis { kRows, kColumns };

struct LineMove {
    Axis axis;
    bool towards_start;  // lines move to lower numbers (up, left)
    int first, last;     // the lines taking part, inclusive
};

// Each shift as the lines that take part and the way they move.
LineMove line_move(const GlyphLayout& layout, LineShift shift, GlyphDot cursor) {
    const int bottom = layout.height - 1, right = layout.width - 1;
    switch (shift) {
    case LineShift::kInsertRowUp: return {Axis::kRows, true, 0, cursor.y};
    case LineShift::kInsertRowDown: return {Axis::kRows, false, cursor.y, bottom};
    case LineShift::kInsertColumnLeft: return {Axis::kColumns, true, 0, cursor.x};
    case LineShift::kInsertColumnRight: return {Axis::kColumns, false, cursor.x, right};
    case LineShift::kDeleteRowUp: return {Axis::kRows, true, cursor.y, bottom};
    case LineShift::kDeleteRowDown: return {Axis::kRows, false, 0, cursor.y};
    case LineShift::kDeleteColumnLeft: return {Axis::kColumns, true, cursor.x, right};
    case LineShift::kDeleteColumnRight: return {Axis::kColumns, false, 0, cursor.x};
    }
    return {Axis::kRows, true, 0, 0};
}

// Line `to` takes the dots of line `from` (blank when `from` is -1).
void copy_line(GlyphBitmap& glyph, const GlyphLayout& layout, Axis axis, int from, int to) {
    uint8_t* bits = glyph.data();
    if (axis == Axis::kRows) {
        for (int x = 0; x < layout.width; ++x) layout.set(bits, x, to, from >= 0 && layout.get(bits, x, from));
    } else {
        for (int y = 0; y < layout.height; ++y) layout.set(bits, to, y, from >= 0 && layout.get(bits, from, y));
    }
}

}  // namespace

// Lines move by one towards the start or the end: the line at that end is
// lost and the one at the other end becomes blank. Each line is read before
// it is overwritten: ascending order towards the start, descending towards
// the end.
bool shift_lines(GlyphBitmap& glyph, const GlyphLayout& layout, LineShift shift, GlyphDot cursor) {
    if (!on_glyph(cursor, layout)) return false;
    const LineMove m = line_move(layout, shift, cursor);
    if (m.first == m.last) return false;
    if (m.towards_start) {
        for (int line = m.first; line < m.last; ++line) copy_line(glyph, layout, m.axis, line + 1, line);
        copy_line(glyph, layout, m.axis, -1, m.last);
    } else {
        for (int line = m.last; line > m.first; --line) copy_line(glyph, layout, m.axis, line - 1, line);
        copy_line(glyph, layout, m.axis, -1, m.first);
    }
    return true;
}

}  // namespace fonedit::edits
