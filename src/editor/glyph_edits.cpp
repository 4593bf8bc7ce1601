/*
 * Works on single dots through the layout and on whole glyphs through plain byte copies. The
 * rectangle edits first cut the rectangle to the glyph and hand back that part, which may be empty
 * and then changes nothing. Mirroring and turning build their result in a second bitmap and copy
 * it over at the end, because writing in place would overwrite dots still to be read.
 */
#include "editor/glyph_edits.h"

#include <algorithm>

namespace fonedit::edits {

namespace {

// Applies `change` to every dot of the rectangle's part on the glyph.
template <typename Change>
GlyphRect change_dots(GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r, Change change) {
    const GlyphRect area = on_glyph(r, layout);
    for (int x = area.x0; x <= area.x1; ++x)
        for (int y = area.y0; y <= area.y1; ++y) layout.set(glyph.data(), x, y, change(layout.get(glyph.data(), x, y)));
    return area;
}

}  // namespace

bool put_dot(GlyphBitmap& glyph, const GlyphLayout& layout, GlyphDot d, bool on) {
    // The bounds test comes first, so the layout is not asked for a dot off the glyph.
    if (!on_glyph(d, layout) || layout.get(glyph.data(), d.x, d.y) == on) return false;
    layout.set(glyph.data(), d.x, d.y, on);
    return true;
}

void flip_dot(GlyphBitmap& glyph, const GlyphLayout& layout, GlyphDot d) {
    if (on_glyph(d, layout)) layout.flip(glyph.data(), d.x, d.y);
}

GlyphRect invert_dots(GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r) {
    return change_dots(glyph, layout, r, [](bool on) { return !on; });
}

GlyphRect paint_dots(GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r, bool on) {
    return change_dots(glyph, layout, r, [on](bool) { return on; });
}

// The work copy starts as the whole glyph, so the dots outside the
// rectangle keep their values.
GlyphRect mirror_dots(GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r) {
    const GlyphRect area = on_glyph(r, layout);
    GlyphBitmap mirrored = glyph;
    // With x0 = 2 and x1 = 5, column 2 trades places with 5 and 3 with 4.
    for (int x = area.x0; x <= area.x1; ++x)
        for (int y = area.y0; y <= area.y1; ++y)
            layout.set(mirrored.data(), area.x0 + area.x1 - x, y, layout.get(glyph.data(), x, y));
    copy_glyph(mirrored, glyph, layout);
    return area;
}

void rotate_glyph(GlyphBitmap& glyph, const GlyphLayout& layout) {
    GlyphBitmap turned{};
    const int w = layout.width, h = layout.height;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // The target starts clear, so only set dots need moving. At 16 x 16, dot (0, 0) goes
            // to (0, 15); at 8 x 16 it goes to (7, 15).
            if (!layout.get(glyph.data(), x, y)) continue;
            if (w == h)
                layout.set(turned.data(), y, w - 1 - x, true);
            else
                layout.set(turned.data(), w - 1 - x, h - 1 - y, true);
        }
    }
    copy_glyph(turned, glyph, layout);
}

void copy_glyph(const GlyphBitmap& from, GlyphBitmap& to, const GlyphLayout& layout) {
    std::copy_n(from.begin(), layout.bitmap_bytes(), to.begin());
}

void exchange_glyphs(GlyphBitmap& a, GlyphBitmap& b, const GlyphLayout& layout) {
    std::swap_ranges(a.begin(), a.begin() + layout.bitmap_bytes(), b.begin());
}

}  // namespace fonedit::edits
