// Where an edit acts: one dot of the glyph, or a rectangle of dots with
// both corners inclusive, as the block is held.
#pragma once

#include <algorithm>

#include "editor/editor_state.h"
#include "format/glyph_layout.h"

namespace fonedit {

struct GlyphDot {
    int x = 0, y = 0;
    bool operator==(const GlyphDot& o) const { return x == o.x && y == o.y; }
    bool operator!=(const GlyphDot& o) const { return !(*this == o); }
};

struct GlyphRect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // empty unless x0 <= x1 and y0 <= y1

    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
    bool empty() const { return x1 < x0 || y1 < y0; }
    bool operator==(const GlyphRect& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
    bool operator!=(const GlyphRect& o) const { return !(*this == o); }
};

// The part of `r` that lies on the glyph.
inline GlyphRect on_glyph(const GlyphRect& r, const GlyphLayout& layout) {
    return {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, layout.width - 1), std::min(r.y1, layout.height - 1)};
}

inline bool on_glyph(GlyphDot d, const GlyphLayout& layout) {
    return d.x >= 0 && d.y >= 0 && d.x < layout.width && d.y < layout.height;
}

// The block rectangle as the state holds it (the whole glyph when no block
// is marked) and the cursor's dot.
inline GlyphRect block_rect(const EditorState& s) { return {s.block_x0, s.block_y0, s.block_x1, s.block_y1}; }
inline GlyphDot cursor_dot(const EditorState& s) { return {s.cursor_x, s.cursor_y}; }

}  // namespace fonedit
