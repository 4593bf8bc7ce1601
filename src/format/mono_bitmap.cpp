#include "format/mono_bitmap.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace fonedit {

namespace {

// Each byte as its eight dots, first dot in the lowest byte of the word.
constexpr std::array<uint64_t, 256> kDotsOfByte = [] {
    std::array<uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        for (int i = 0; i < 8; ++i) table[b] |= static_cast<uint64_t>((b >> (7 - i)) & 1) << (8 * i);
    }
    return table;
}();

uint64_t load_word(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    return w;
}

void store_word(uint8_t* p, uint64_t w) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    std::memcpy(p, &w, sizeof w);
}

// dst |= src over `count` dots of 0 or 1, eight at a time.
void or_dots(const uint8_t* src, int count, uint8_t* dst) {
    int x = 0;
    for (; x + 8 <= count; x += 8) store_word(dst + x, load_word(dst + x) | load_word(src + x));
    for (; x < count; ++x) dst[x] = static_cast<uint8_t>(dst[x] | src[x]);
}

// The first set dot of a row, -1 when none is. A word holds dot x + i in
// its byte i (load_word), so the lowest set bit names the dot.
int first_set_dot(const uint8_t* row, int count) {
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        if (const uint64_t w = load_word(row + x)) return x + __builtin_ctzll(w) / 8;
    }
    for (; x < count; ++x) {
        if (row[x]) return x;
    }
    return -1;
}

// The last set dot of a row that has one.
int last_set_dot(const uint8_t* row, int count) {
    int x = count;
    for (; x > 0 && x % 8 != 0; --x) {
        if (row[x - 1]) return x - 1;
    }
    for (; x >= 8; x -= 8) {
        if (const uint64_t w = load_word(row + x - 8)) return x - 8 + (63 - __builtin_clzll(w)) / 8;
    }
    return -1;
}

}  // namespace

void pack_dots(const uint8_t* dots, int count, uint8_t* bits) {
    int x = 0;
    // Eight dots of 0 or 1, first in the lowest byte: the multiply gathers
    // dot i into bit 63 - i.
    for (; x + 8 <= count; x += 8) *bits++ = static_cast<uint8_t>((load_word(dots + x) * 0x8040201008040201ULL) >> 56);
    if (x == count) return;
    uint8_t last = 0;
    for (int i = 0; x + i < count; ++i) last |= static_cast<uint8_t>((dots[x + i] != 0) << (7 - i));
    *bits = last;
}

void unpack_dots(const uint8_t* bits, int count, uint8_t* dots) {
    int x = 0;
    for (; x + 8 <= count; x += 8) store_word(dots + x, kDotsOfByte[*bits++]);
    if (x == count) return;
    // The last byte's first dots: the leading bytes of its word as stored.
    uint8_t word[8];
    store_word(word, kDotsOfByte[*bits]);
    std::memcpy(dots + x, word, static_cast<size_t>(count - x));
}

int dot_count(const MonoBitmap& b) {
    const uint8_t* d = b.dots.data();
    const size_t n = b.dots.size();
    size_t i = 0, count = 0;
    // Eight dots of 0 or 1: the multiply sums their bytes into the top byte.
    for (; i + 8 <= n; i += 8) count += (load_word(d + i) * 0x0101010101010101ULL) >> 56;
    for (; i < n; ++i) count += d[i];
    return static_cast<int>(count);
}

bool MonoBitmap::empty() const {
    return std::none_of(dots.begin(), dots.end(), [](uint8_t d) { return d != 0; });
}

// A row at a time, eight dots to a word: its first and last set dot, where it has one.
InkBox ink_box(const MonoBitmap& b) {
    InkBox box;
    for (int y = 0; y < b.height; ++y) {
        const uint8_t* row = b.dots.data() + static_cast<size_t>(y) * b.width;
        const int left = first_set_dot(row, b.width);
        if (left < 0) continue;
        const int right = last_set_dot(row, b.width);
        if (!box.found) {
            box = InkBox{true, left, y, right, y};
            continue;
        }
        box.left = std::min(box.left, left);
        box.right = std::max(box.right, right);
        box.bottom = y;
    }
    return box;
}

uint32_t PackedRows::window(int y, int from, int count) const {
    // Five bytes from the one holding `from` cover the 32 columns at any bit offset.
    const int first = from >= 0 ? from / 8 : -((7 - from) / 8);
    const uint8_t* r = row(y);
    uint64_t bits = 0;
    for (int k = 0; k < 5; ++k) {
        const int b = first + k;
        bits = bits << 8 | (b >= 0 && b < stride() ? r[b] : 0u);
    }
    bits <<= from - first * 8;  // column `from` now at bit 39
    const uint32_t word = static_cast<uint32_t>(bits >> 8);
    return count >= 32 ? word : word & ~(0xFFFFFFFFu >> count);
}

// Whole rows: a row of any dot bounds the top and bottom; all rows ORed
// together bound the left and right.
InkBox ink_box(const PackedRows& b) {
    InkBox box;
    // The rows ORed, on the stack for any glyph up to 128 dots wide.
    uint8_t small[16] = {};
    std::vector<uint8_t> large(b.stride() > 16 ? static_cast<size_t>(b.stride()) : 0, 0);
    uint8_t* const any = b.stride() > 16 ? large.data() : small;
    for (int y = 0; y < b.height; ++y) {
        const uint8_t* r = b.row(y);
        uint8_t row_any = 0;
        for (int i = 0; i < b.stride(); ++i) {
            any[i] = static_cast<uint8_t>(any[i] | r[i]);
            row_any = static_cast<uint8_t>(row_any | r[i]);
        }
        if (!row_any) continue;
        if (!box.found) box.top = y;
        box.found = true;
        box.bottom = y;
    }
    if (!box.found) return box;
    int i = 0;
    while (any[i] == 0) ++i;
    box.left = i * 8 + __builtin_clz(static_cast<unsigned>(any[i]) << 24);
    int j = b.stride() - 1;
    while (any[j] == 0) --j;
    box.right = j * 8 + 7 - __builtin_ctz(any[j]);
    return box;
}

// Clipped once; then each row's dots ORed over the destination's.
void blit(const MonoBitmap& src, MonoBitmap& dst, int x0, int y0) {
    const long long first_x = std::max(0LL, -static_cast<long long>(x0));
    const long long last_x = std::min<long long>(src.width, static_cast<long long>(dst.width) - x0);
    const long long first_y = std::max(0LL, -static_cast<long long>(y0));
    const long long last_y = std::min<long long>(src.height, static_cast<long long>(dst.height) - y0);
    for (long long y = first_y; y < last_y; ++y) {
        const uint8_t* from = src.dots.data() + static_cast<size_t>(y * src.width + first_x);
        uint8_t* to = dst.dots.data() + static_cast<size_t>((y0 + y) * dst.width + x0 + first_x);
        or_dots(from, static_cast<int>(last_x - first_x), to);
    }
}

MonoBitmap unpack_rows(const PackedRows& rows) {
    MonoBitmap b(rows.width, rows.height);
    for (int y = 0; y < rows.height; ++y) {
        unpack_dots(rows.row(y), rows.width, b.dots.data() + static_cast<size_t>(y) * rows.width);
    }
    return b;
}

void blit(const PackedRows& src, MonoBitmap& dst, int x0, int y0) { blit(unpack_rows(src), dst, x0, y0); }

void blit_centred(const MonoBitmap& src, MonoBitmap& dst) {
    blit(src, dst, std::max(0, (dst.width - src.width) / 2), std::max(0, (dst.height - src.height) / 2));
}

int shift_inside(int start, int ink_first, int ink_last, int limit) {
    int lo = start + ink_first, hi = start + ink_last;
    if (hi - lo + 1 > limit) return start - lo + (limit - (hi - lo + 1)) / 2;
    if (lo < 0) return start - lo;
    if (hi >= limit) return start - (hi - limit + 1);
    return start;
}

std::vector<uint8_t> pack_record(const MonoBitmap& b, const GlyphLayout& layout) {
    std::vector<uint8_t> record(static_cast<size_t>(layout.bitmap_bytes()), 0);
    // Rows of whole bytes: each row of the bitmap packed as it stands.
    if (!layout.print_layout && layout.width % 8 == 0 && b.width == layout.width) {
        for (int y = 0; y < layout.height && y < b.height; ++y) {
            pack_dots(b.dots.data() + static_cast<size_t>(y) * b.width, b.width,
                      record.data() + static_cast<size_t>(y) * layout.line_bytes());
        }
        return record;
    }
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            if (b.inside(x, y) && b.get(x, y)) layout.set(record.data(), x, y, true);
        }
    }
    return record;
}

MonoBitmap unpack_record(const uint8_t* record, const GlyphLayout& layout) {
    MonoBitmap b(layout.width, layout.height);
    if (!layout.print_layout && layout.width % 8 == 0) {
        for (int y = 0; y < layout.height; ++y) {
            unpack_dots(record + static_cast<size_t>(y) * layout.line_bytes(), layout.width,
                        b.dots.data() + static_cast<size_t>(y) * b.width);
        }
        return b;
    }
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) b.set(x, y, layout.get(record, x, y));
    }
    return b;
}

}  // namespace fonedit
