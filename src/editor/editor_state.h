// The editor's single state: open library, current glyph, the glyph's
// layout, the three glyph buffers, cursors, block and flags. Where any of
// it shows on the screen is the screen's business (ui/screen_layout.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "format/glyph_layout.h"

namespace fonedit {

constexpr int kGlyphBufferBytes = 128;
using GlyphBitmap = std::array<uint8_t, kGlyphBufferBytes>;

// F6 moves the block mark on: none, the anchor set, the block marked.
enum class BlockMark : int16_t { kNone, kAnchor, kMarked };

struct EditorState {
    // open library
    uint8_t current_font = 0;
    std::string current_font_path;
    std::string aux_path;

    // current glyph
    int32_t glyph_index = 0;  // 32 bits: libraries may hold more than 32767 records
    int16_t current_qu = 0;
    int16_t current_wei = 0;
    uint32_t glyph_offset = 0;

    // the open library's records
    GlyphLayout layout{0, 0, false};  // width, height and arrangement; none before a library opens

    // bitmaps
    GlyphBitmap main_view{};
    GlyphBitmap aux_view{};
    GlyphBitmap saved_glyph{};

    // cursors
    int16_t cursor_x = 0, cursor_y = 0;
    int16_t aux_cursor_x = 0, aux_cursor_y = 0;

    // the block: its rectangle is the whole glyph while none is marked,
    // the anchor's one dot while only the anchor is set
    BlockMark block_mark = BlockMark::kNone;
    int16_t block_x0 = 0, block_y0 = 0, block_x1 = 0, block_y1 = 0;

    // flags
    bool modified = false;      // the main view differs from what the file holds
    bool leave_editor = false;  // F10 asked the editor to end after this key

    int width() const { return layout.width; }
    int height() const { return layout.height; }
    int bitmap_bytes() const { return layout.bitmap_bytes(); }
    bool dot(const GlyphBitmap& b, int x, int y) const { return layout.get(b.data(), x, y); }
    void set_dot(GlyphBitmap& b, int x, int y, bool on) const { layout.set(b.data(), x, y, on); }
    bool in_block(int x, int y) const {
        return block_mark != BlockMark::kNone && block_x0 <= x && x <= block_x1 && block_y0 <= y && y <= block_y1;
    }
};

// The block clipboard: dots stored row by row, 3 bytes a row (24 dots).
struct BlockClipboard {
    static constexpr int kStride = 3;
    bool clip_valid = false;
    int16_t clip_width = 0, clip_height = 0;
    std::array<uint8_t, kGlyphBufferBytes> clip_dots{};

    bool dot(int dx, int dy) const { return clip_dots[dy * kStride + dx / 8] & bit_masks[dx % 8]; }
    void set_dot(int dx, int dy) { clip_dots[dy * kStride + dx / 8] |= bit_masks[dx % 8]; }
};

}  // namespace fonedit
