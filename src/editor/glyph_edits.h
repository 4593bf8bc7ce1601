// The edits of a glyph's dots: pure functions on a glyph bitmap in its
// layout, knowing no screen. The commands run an edit, then repaint what
// it changed.
#pragma once

#include "editor/glyph_rect.h"
#include "editor/editor_state.h"
#include "format/glyph_layout.h"

namespace fonedit::edits {

// One dot: gives dot `d` the value `on`. true when the dot changed; a dot
// off the glyph is left alone.
bool put_dot(GlyphBitmap& glyph, const GlyphLayout& layout, GlyphDot d, bool on);
// Space: the dot takes the opposite value.
void flip_dot(GlyphBitmap& glyph, const GlyphLayout& layout, GlyphDot d);

// Every dot of the rectangle's part on the glyph: turned over, set or
// cleared. Each returns that part, the dots it changed.
GlyphRect invert_dots(GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r);
GlyphRect paint_dots(GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r, bool on);
// Left-right mirror inside the rectangle; the dots outside keep their values.
GlyphRect mirror_dots(GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r);

// The whole glyph turned: a square glyph by 90 degrees anticlockwise; a
// taller-than-wide one would not fit its grid turned by 90, so by 180.
void rotate_glyph(GlyphBitmap& glyph, const GlyphLayout& layout);

// The glyph's bytes copied (restore from the copy as read, the aux view
// into the main view) or exchanged (the two views).
void copy_glyph(const GlyphBitmap& from, GlyphBitmap& to, const GlyphLayout& layout);
void exchange_glyphs(GlyphBitmap& a, GlyphBitmap& b, const GlyphLayout& layout);

}  // namespace fonedit::edits
