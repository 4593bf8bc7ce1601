/*
 * Copies a rectangle of dots between a glyph and a clipboard value whose dots count from its own
 * top left corner; cutting is a copy followed by a clear, and pasting maps the dots back from the
 * target corner.
 */
#include "editor/clipboard_edits.h"

#include <algorithm>

#include "editor/glyph_edits.h"

namespace fonedit::edits {

namespace {
constexpr int kClipMaxDots = 8 * BlockClipboard::kStride;  // per row, and rows as many
}  // namespace

BlockClipboard copy_block(const GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r) {
    GlyphRect area = on_glyph(r, layout);
    // Corners are inclusive, hence the - 1: from x0 = 2 with 24 dots, x1 is at most 25.
    area.x1 = std::min(area.x1, area.x0 + kClipMaxDots - 1);
    area.y1 = std::min(area.y1, area.y0 + kClipMaxDots - 1);
    BlockClipboard clip;
    clip.clip_valid = true;
    clip.clip_width = static_cast<int16_t>(area.width());
    clip.clip_height = static_cast<int16_t>(area.height());
    for (int x = area.x0; x <= area.x1; ++x)
        for (int y = area.y0; y <= area.y1; ++y)
            if (layout.get(glyph.data(), x, y)) clip.set_dot(x - area.x0, y - area.y0);
    return clip;
}

GlyphRect cut_block(GlyphBitmap& glyph, const GlyphLayout& layout, const GlyphRect& r, BlockClipboard& clip) {
    // The copy comes first, as the clearing below wipes the dots it reads.
    clip = copy_block(glyph, layout, r);
    return paint_dots(glyph, layout, r, false);
}

GlyphRect paste_block(GlyphBitmap& glyph, const GlyphLayout& layout, const BlockClipboard& clip, GlyphDot at) {
    if (!clip.clip_valid) return {};
    // Five columns pasted at x = 22 on a 24-dot-wide glyph would end at 26; cut to 23, only
    // clipboard columns 0 and 1 land.
    const GlyphRect area = on_glyph({at.x, at.y, at.x + clip.clip_width - 1, at.y + clip.clip_height - 1}, layout);
    for (int x = area.x0; x <= area.x1; ++x)
        for (int y = area.y0; y <= area.y1; ++y) layout.set(glyph.data(), x, y, clip.dot(x - at.x, y - at.y));
    return area;
}

}  // namespace fonedit::edits
