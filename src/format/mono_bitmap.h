// A glyph as plain dots, one byte per dot, for rendering and conversion;
// packed into and out of a library record through its GlyphLayout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "format/glyph_layout.h"

namespace fonedit {

struct MonoBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> dots;  // row by row, 0 or 1

    MonoBitmap() = default;
    MonoBitmap(int w, int h) : width(w), height(h), dots(static_cast<size_t>(w) * h, 0) {}

    bool get(int x, int y) const { return dots[static_cast<size_t>(y) * width + x] != 0; }
    void set(int x, int y, bool on) { dots[static_cast<size_t>(y) * width + x] = on ? 1 : 0; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool empty() const;
};

// How many dots are set, eight at a time.
int dot_count(const MonoBitmap& b);

// Ink bounds of a bitmap; `found` is false when no dot is set.
struct InkBox {
    bool found = false;
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
};
InkBox ink_box(const MonoBitmap& b);

// A glyph as the font files hold it: rows of bytes, most significant bit
// leftmost, each row padded to whole bytes with clear bits.
struct PackedRows {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;  // height rows of stride() bytes

    PackedRows() = default;
    PackedRows(int w, int h) : width(w), height(h), bytes(static_cast<size_t>(stride()) * h, 0) {}
    int stride() const { return (width + 7) / 8; }
    uint8_t* row(int y) { return bytes.data() + static_cast<size_t>(y) * stride(); }
    const uint8_t* row(int y) const { return bytes.data() + static_cast<size_t>(y) * stride(); }
    // The row's dots from column `from` (which may lie outside) for `count`
    // (at most 32) columns, in the high bits of the word; dots outside are clear.
    uint32_t window(int y, int from, int count) const;
};
InkBox ink_box(const PackedRows& b);

// Copies `src` into `dst` with its top left at (x0, y0); dots falling outside are dropped.
void blit(const MonoBitmap& src, MonoBitmap& dst, int x0, int y0);

// The same from rows as files hold them.
void blit(const PackedRows& src, MonoBitmap& dst, int x0, int y0);
// The rows as dots of a byte each.
MonoBitmap unpack_rows(const PackedRows& rows);

// Copies `src` into the middle of `dst`; a bitmap larger than `dst` keeps
// its top left corner (its padding lies right and below).
void blit_centred(const MonoBitmap& src, MonoBitmap& dst);

// Where a bitmap placed at `start` must begin so that its ink, at
// [ink_first, ink_last] within it, lies inside [0, limit); ink longer than
// the limit is centred on it.
int shift_inside(int start, int ink_first, int ink_last, int limit);

// `count` dots of one byte each (0 or 1) as bits, eight to a byte, the
// first dot in the most significant bit; the last byte's unused bits clear.
void pack_dots(const uint8_t* dots, int count, uint8_t* bits);
// The reverse: `count` bits, most significant first, as dots of 0 or 1.
void unpack_dots(const uint8_t* bits, int count, uint8_t* dots);

std::vector<uint8_t> pack_record(const MonoBitmap& b, const GlyphLayout& layout);
MonoBitmap unpack_record(const uint8_t* record, const GlyphLayout& layout);

}  // namespace fonedit
