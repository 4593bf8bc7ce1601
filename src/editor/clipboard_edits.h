// The block clipboard's edits: a rectangle of the glyph copied into a
// clipboard value, cut, or pasted back at a dot.
#pragma once

#include "editor/glyph_rect.h"
#include "editor/editor_state.h"
#include "format/glyph_layout.h"

namespace fonedit::edits {

// The dots of the rectangle's part on the glyph (at most 24 x 24).
BlockClipboard copy_block(const GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r);
// The same into `clip`, and those dots cleared; returns the dots cleared.
GlyphRect cut_block(GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r, BlockClipboard& clip);
// Opaque paste with its top left corner on `at`, cut off at the glyph's
// right and bottom edges. Returns the dots written: none when the
// clipboard holds nothing.
GlyphRect paste_block(GlyphBitmap& glyph, const GlyphLayout& layout, const BlockClipboard& clip, GlyphDot at);

}  // namespace fonedit::edits
