#include "platform/display_surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "format/gb2312.h"
#include "platform/processor_features.h"
#include "platform/text_glyphs.h"

namespace fonedit {

namespace {

constexpr int kImageHeader = 4;  // width, height: 16 bits each, little-endian

// Drawn for a GB2312 pair that has no character: a box in the 16x16 cell.
constexpr uint8_t kMissingHanzi[32] = {
    0x00, 0x00, 0x7F, 0xFE, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02,
    0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x7F, 0xFE, 0x00, 0x00,
};

// The rows of a band copied in chunks of a vector's width, the last chunk
// ending at the row's end (over the one before it), inline with the
// widest vector stores the processor has: a call to memcpy would choose
// its way by the size again on every row.
typedef uint8_t Bytes32 __attribute__((vector_size(32)));
typedef uint8_t Bytes64 __attribute__((vector_size(64)));

template <typename Vector, std::size_t Chunk = sizeof(Vector)>
inline void copy_rows_by(uint8_t* out, const uint8_t* in, std::size_t n, int rows, std::size_t stride) {
    for (int r = 0; r < rows; ++r, out += stride) {
        Vector chunk;
        std::size_t k = 0;
        for (; k + Chunk <= n; k += Chunk) {
            std::memcpy(&chunk, in + k, Chunk);
            std::memcpy(out + k, &chunk, Chunk);
        }
        if (k < n) {
            std::memcpy(&chunk, in + n - Chunk, Chunk);
            std::memcpy(out + n - Chunk, &chunk, Chunk);
        }
    }
}

__attribute__((target("avx512f"))) void copy_rows_avx512(uint8_t* out, const uint8_t* in, std::size_t n, int rows,
                                                          std::size_t stride) {
    copy_rows_by<Bytes64>(out, in, n, rows, stride);
}

__attribute__((target("avx2"))) void copy_rows_avx2(uint8_t* out, const uint8_t* in, std::size_t n, int rows,
                                                      std::size_t stride) {
    copy_rows_by<Bytes32>(out, in, n, rows, stride);
}

void copy_rows(uint8_t* out, const uint8_t* in, std::size_t n, int rows, std::size_t stride) {
    // Asked once, of what the C library found (processor_features.h).
    static const bool avx512 = fonedit_processor_has_avx512() != 0, avx2 = fonedit_processor_has_avx2() != 0;
    if (avx512 && n >= 64) return copy_rows_avx512(out, in, n, rows, stride);
    if (avx2 && n >= 32) return copy_rows_avx2(out, in, n, rows, stride);
    for (int r = 0; r < rows; ++r, out += stride) std::memcpy(out, in, n);
}


void order(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

constexpr uint64_t kEveryByte = 0x0101010101010101ull;

// Eight pixels at once: the byte of each pixel whose bit is set in `bits`
// (MSB leftmost) is 0xFF, in memory order.
struct ByteMasks {
    uint64_t of[256];
};

constexpr ByteMasks make_byte_masks() {
    ByteMasks m{};
    for (int bits = 0; bits < 256; ++bits) {
        uint8_t bytes[8] = {};
        for (int i = 0; i < 8; ++i) bytes[i] = (bits & (0x80 >> i)) ? 0xFF : 0x00;
        // Assembled in memory order whatever the machine's byte order.
        uint64_t word = 0;
        for (int i = 0; i < 8; ++i) word |= uint64_t{bytes[i]} << (8 * i);
        m.of[bits] = word;
    }
    return m;
}

constexpr ByteMasks kByteMasks = make_byte_masks();

inline uint64_t load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store8(uint8_t* p, uint64_t v) { std::memcpy(p, &v, sizeof v); }

// The mask of eight pixels as stored: the table above is little-endian.
inline uint64_t pixel_mask(uint8_t bits) {
    uint64_t m = kByteMasks.of[bits];
    if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) m = __builtin_bswap64(m);
    return m;
}

// `n` pixels of colour `c` from `p`. The spans of a redraw are short (a
// cell is 15 pixels, a grid line a few hundred): short ones in overlapping
// words, long ones by the library's memset.
inline void fill_span(uint8_t* p, uint8_t c, std::size_t n) {
    if (n >= 32) {
        // Hide the bound the compiler knows (at most a screen line), which
        // makes it inline a string instruction slower than the call.
        asm("" : "+r"(n));
        std::memset(p, c, n);
        return;
    }
    if (n >= 8) {
        const uint64_t w = kEveryByte * c;
        for (std::size_t i = 0; i + 8 < n; i += 8) store8(p + i, w);
        store8(p + n - 8, w);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) p[i] = c;
}

// Pixels x1..x2 of `row` through an 8-pixel pattern (bit 0x80 >> (x & 7)).
void fill_masked_span(uint8_t* row, int x1, int x2, uint8_t pattern, uint8_t c) {
    int x = x1;
    for (; x <= x2 && (x & 7) != 0; ++x)
        if (pattern & (0x80 >> (x & 7))) row[x] = c;
    const uint64_t m = pixel_mask(pattern), w = (kEveryByte * c) & m;
    for (; x + 7 <= x2; x += 8) store8(row + x, (load8(row + x) & ~m) | w);
    for (; x <= x2; ++x)
        if (pattern & (0x80 >> (x & 7))) row[x] = c;
}

}  // namespace

DisplaySurface::DisplaySurface() : pixels_(static_cast<std::size_t>(kWidth) * kHeight) {
    std::memset(fill_mask_, 0xFF, sizeof fill_mask_);
}

uint8_t DisplaySurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    return pixels_[static_cast<std::size_t>(y) * kWidth + x];
}

void DisplaySurface::plot_pixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    pixels_[static_cast<std::size_t>(y) * kWidth + x] = static_cast<uint8_t>(colour & 0x0F);
    touch(x, y, x, y);
}

void DisplaySurface::clear_screen() {
    // Every change counts a generation: a surface still at the first is as
    // it was made, all zeros, and its pages are left unwritten.
    if (generation_ != 0) std::fill(pixels_.begin(), pixels_.end(), 0);
    touch_all();
}

void DisplaySurface::set_color(int colour) { colour_ = colour; }

void DisplaySurface::set_fill_mask(const uint8_t* mask8) {
    if (mask8) {
        std::memcpy(fill_mask_, mask8, sizeof fill_mask_);
        masked_ = true;
    } else {
        std::memset(fill_mask_, 0xFF, sizeof fill_mask_);
        masked_ = false;
    }
}

void DisplaySurface::rectangle(RectStyle style, int x1, int y1, int x2, int y2) {
    order(x1, x2);
    order(y1, y2);
    const uint8_t c = static_cast<uint8_t>(colour_ & 0x0F);
    if (style == RectStyle::kFill) {
        const int cx1 = std::max(x1, 0), cx2 = std::min(x2, kWidth - 1);
        const int cy1 = std::max(y1, 0), cy2 = std::min(y2, kHeight - 1);
        if (cx1 > cx2 || cy1 > cy2) return;
        const auto n = static_cast<std::size_t>(cx2 - cx1 + 1);
        for (int y = cy1; y <= cy2; ++y) {
            uint8_t* row = &pixels_[static_cast<std::size_t>(y) * kWidth];
            const uint8_t pattern = masked_ ? fill_mask_[y & 7] : 0xFF;
            if (pattern == 0xFF)
                fill_span(row + cx1, c, n);
            else if (pattern != 0)
                fill_masked_span(row, cx1, cx2, pattern, c);
        }
        touch(cx1, cy1, cx2, cy2);
        return;
    }
    // The border, each pixel once.
    horizontal_span(x1, x2, y1, c);
    if (y2 != y1) horizontal_span(x1, x2, y2, c);
    vertical_span(x1, y1 + 1, y2 - 1, c);
    if (x2 != x1) vertical_span(x2, y1 + 1, y2 - 1, c);
    touch(x1, y1, x2, y2);
}

// Clipped to the screen; x1 <= x2 and y1 <= y2 (an empty span draws nothing).
void DisplaySurface::horizontal_span(int x1, int x2, int y, uint8_t c) {
    if (y < 0 || y >= kHeight) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kWidth - 1);
    if (x1 > x2) return;
    fill_span(&pixels_[static_cast<std::size_t>(y) * kWidth + x1], c, static_cast<std::size_t>(x2 - x1 + 1));
}

void DisplaySurface::vertical_span(int x, int y1, int y2, uint8_t c) {
    if (x < 0 || x >= kWidth) return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, kHeight - 1);
    if (y1 > y2) return;
    uint8_t* p = &pixels_[static_cast<std::size_t>(y1) * kWidth + x];
    for (int y = y1; y <= y2; ++y, p += kWidth) *p = c;
}

void DisplaySurface::move_to(int x, int y) {
    pen_x_ = x;
    pen_y_ = y;
}

void DisplaySurface::line_to(int x, int y) {
    const int c = colour_ & 0x0F;
    int x0 = pen_x_, y0 = pen_y_;
    // The grid's lines are all straight across or down: whole spans.
    if (y0 == y || x0 == x) {
        if (y0 == y)
            horizontal_span(std::min(x0, x), std::max(x0, x), y, static_cast<uint8_t>(c));
        else
            vertical_span(x, std::min(y0, y), std::max(y0, y), static_cast<uint8_t>(c));
        pen_x_ = x;
        pen_y_ = y;
        touch(std::min(x0, x), std::min(y0, y), std::max(x0, x), std::max(y0, y));
        return;
    }
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot_pixel(x0, y0, c);
        if (x0 == x && y0 == y) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    pen_x_ = x;
    pen_y_ = y;
    ++generation_;  // each pixel noted where it was plotted
}

void DisplaySurface::put_rows(int x, int y1, int y2, const uint8_t* row, int count) {
    const int from = std::max(0, -x), to = std::min(count, kWidth - x);  // the part on the screen
    const int top = std::max(y1, 0), bottom = std::min(y2, kHeight - 1);
    if (from >= to || top > bottom) return;
    const auto n = static_cast<std::size_t>(to - from);
    if (!masked_) {  // the grid's bands: nothing but the copies in the loop
        uint8_t* out = &pixels_[static_cast<std::size_t>(top) * kWidth + x + from];
        copy_rows(out, row + from, n, bottom - top + 1, kWidth);
        touch(x + from, top, x + to - 1, bottom);
        return;
    }
    for (int y = top; y <= bottom; ++y) {
        uint8_t* out = &pixels_[static_cast<std::size_t>(y) * kWidth + x];
        const uint8_t pattern = masked_ ? fill_mask_[y & 7] : 0xFF;
        if (pattern == 0xFF) {
            std::memcpy(out + from, row + from, n);
            continue;
        }
        for (int k = from; k < to; ++k)
            if (pattern & (0x80 >> ((x + k) & 7))) out[k] = row[k];
    }
    touch(x + from, top, x + to - 1, bottom);
}

void DisplaySurface::vertical_lines(int x, int step, int count, int y1, int y2) {
    if (count <= 0) return;
    if (step <= 0) {
        for (int k = 0; k < count; ++k) {
            move_to(x + k * step, y1);
            line_to(x + k * step, y2);
        }
        return;
    }
    const uint8_t c = static_cast<uint8_t>(colour_ & 0x0F);
    // The lines that lie on the screen, and the rows they cross.
    const int first = x >= 0 ? 0 : (-x + step - 1) / step;
    const int last = x >= kWidth ? -1 : std::min(count - 1, (kWidth - 1 - x) / step);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kHeight - 1);
    if (first <= last) {
        for (int y = top; y <= bottom; ++y) {
            uint8_t* row = &pixels_[static_cast<std::size_t>(y) * kWidth];
            for (int k = first, px = x + first * step; k <= last; ++k, px += step) row[px] = c;
        }
    }
    pen_x_ = x + (count - 1) * step;
    pen_y_ = y2;
    touch(x + first * step, top, x + last * step, bottom);  // empty when no line lies on the screen
}

std::size_t DisplaySurface::image_size(int x1, int y1, int x2, int y2) const {
    order(x1, x2);
    order(y1, y2);
    return kImageHeader + static_cast<std::size_t>(x2 - x1 + 1) * static_cast<std::size_t>(y2 - y1 + 1);
}

void DisplaySurface::get_image(int x1, int y1, int x2, int y2, uint8_t* buffer) const {
    order(x1, x2);
    order(y1, y2);
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    buffer[0] = static_cast<uint8_t>(w & 0xFF);
    buffer[1] = static_cast<uint8_t>((w >> 8) & 0xFF);
    buffer[2] = static_cast<uint8_t>(h & 0xFF);
    buffer[3] = static_cast<uint8_t>((h >> 8) & 0xFF);
    uint8_t* out = buffer + kImageHeader;
    // Off the screen reads as colour 0.
    const int cx1 = std::max(x1, 0), cx2 = std::min(x2, kWidth - 1);
    for (int y = y1; y <= y2; ++y, out += w) {
        if (y < 0 || y >= kHeight || cx1 > cx2) {
            std::memset(out, 0, static_cast<std::size_t>(w));
            continue;
        }
        std::memset(out, 0, static_cast<std::size_t>(cx1 - x1));
        std::memcpy(out + (cx1 - x1), &pixels_[static_cast<std::size_t>(y) * kWidth + cx1],
                    static_cast<std::size_t>(cx2 - cx1 + 1));
        std::memset(out + (cx2 - x1 + 1), 0, static_cast<std::size_t>(x2 - cx2));
    }
}

void DisplaySurface::put_image(int x, int y, const uint8_t* buffer, ImageAction action) {
    const int w = buffer[0] | buffer[1] << 8;
    const int h = buffer[2] | buffer[3] << 8;
    const uint8_t* in = buffer + kImageHeader;
    // The part of each row that lies on the screen.
    const int i1 = std::max(0, -x), i2 = std::min(w, kWidth - x);
    for (int j = 0; j < h; ++j, in += w) {
        const int py = y + j;
        if (py < 0 || py >= kHeight || i1 >= i2) continue;
        uint8_t* p = &pixels_[static_cast<std::size_t>(py) * kWidth + (x + i1)];
        const uint8_t* from = in + i1;
        const int n = i2 - i1;
        switch (action) {
            case ImageAction::kOr:
                for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(p[i] | (from[i] & 0x0F));
                break;
            case ImageAction::kXor:
                for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(p[i] ^ (from[i] & 0x0F));
                break;
            case ImageAction::kCopy:
                for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(from[i] & 0x0F);
                break;
        }
    }
    touch(x + i1, y, x + i2 - 1, y + h - 1);
}

uint64_t DisplaySurface::watch(int x1, int y1, int x2, int y2, uint64_t renewing) {
    order(x1, x2);
    order(y1, y2);
    int slot = 0;  // the renewed watch's, or the oldest (numbers only grow)
    if (renewing != 0 && watches_[renewing % kWatches].number == renewing) {
        slot = static_cast<int>(renewing % kWatches);
    } else {
        for (int k = 1; k < kWatches; ++k)
            if (watches_[k].number < watches_[slot].number) slot = k;
    }
    const uint64_t number = ++watches_begun_ * kWatches + static_cast<uint64_t>(slot);
    watches_[slot] = Watch{number, x1, y1, x2, y2, false};
    return number;
}

void DisplaySurface::set_text_position(int row, int column) {
    text_row_ = std::clamp(row, 1, kTextRows);
    text_column_ = std::clamp(column, 1, kTextColumns);
}

// One cell (width 8) or a Hanzi (width 16) at the given row and column,
// eight pixels at a time where the cell lies wholly on the screen.
void DisplaySurface::draw_glyph_cell(int row, int column, const uint8_t* rows, int width, uint8_t band) {
    const int x0 = (column - 1) * kCellWidth;
    const int y0 = (row - 1) * kCellHeight;
    const int bytes_per_row = width / 8;
    const bool xor_mode = (text_colour_ & kXorText) != 0;
    const uint8_t fg = static_cast<uint8_t>(text_colour_ & 0x0F);
    const bool whole = x0 >= 0 && x0 + width <= kWidth && y0 >= 0 && y0 + kCellHeight <= kHeight;
    const uint64_t fg8 = kEveryByte * fg, low_nibbles = kEveryByte * 0x0F, band8 = kEveryByte * (band & 0x0F);
    if (whole && !xor_mode && rows) {
        // Every status and label cell: eight pixels a store, one pass.
        uint8_t* p = &pixels_[static_cast<std::size_t>(y0) * kWidth + x0];
        for (int r = 0; r < kCellHeight; ++r, p += kWidth)
            for (int b = 0; b < bytes_per_row; ++b) store8(p + b * 8, (fg8 & pixel_mask(rows[r * bytes_per_row + b])) | band8);
        touch(x0, y0, x0 + width - 1, y0 + kCellHeight - 1);
        return;
    }
    for (int r = 0; r < kCellHeight; ++r) {
        const int y = y0 + r;
        if (y < 0 || y >= kHeight) continue;
        uint8_t* line = &pixels_[static_cast<std::size_t>(y) * kWidth];
        for (int b = 0; b < bytes_per_row; ++b) {
            const uint8_t bits = rows ? rows[r * bytes_per_row + b] : 0;
            if (whole) {
                uint8_t* p = line + x0 + b * 8;
                const uint64_t m = pixel_mask(bits);
                if (xor_mode) {
                    const uint64_t v = load8(p), flipped = (v ^ fg8) & low_nibbles;
                    store8(p, (v & ~m) | (flipped & m));
                } else {
                    store8(p, (fg8 & m) | band8);
                }
                continue;
            }
            for (int i = 0; i < 8; ++i) {
                const int x = x0 + b * 8 + i;
                if (x < 0 || x >= kWidth) continue;
                const bool on = (bits & (0x80 >> i)) != 0;
                if (xor_mode) {
                    if (on) line[x] = static_cast<uint8_t>((line[x] ^ fg) & 0x0F);
                } else {
                    line[x] = static_cast<uint8_t>((on ? fg : 0) | (band & 0x0F));
                }
            }
        }
    }
    touch(x0, y0, x0 + width - 1, y0 + kCellHeight - 1);
}

// Moves the text cursor on by `cells` cells, wrapping past column 80.
// A row below the last is left pending: the screen scrolls when the next
// glyph is drawn there (put_byte_glyph, put_hanzi_glyph) or at the next LF.
void DisplaySurface::advance_cells(int cells) {
    text_column_ += cells;
    while (text_column_ > kTextColumns) {
        text_column_ -= kTextColumns;
        ++text_row_;
    }
}

namespace {

// Scrolls the whole screen up by `rows` text rows, clearing what comes in.
template <typename Pixels>
void scroll_up(Pixels& pixels, int rows) {
    const std::size_t line = DisplaySurface::kWidth;
    const std::size_t shift = static_cast<std::size_t>(rows) * DisplaySurface::kCellHeight * line;
    const std::size_t total = pixels.size();
    if (shift >= total) {
        std::fill(pixels.begin(), pixels.end(), 0);
        return;
    }
    std::memmove(pixels.data(), pixels.data() + shift, total - shift);
    std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(total - shift), pixels.end(), 0);
}

}  // namespace

void DisplaySurface::put_byte_glyph(uint8_t byte) {
    if (text_row_ > kTextRows) {
        scroll_up(pixels_, text_row_ - kTextRows);
        text_row_ = kTextRows;
        touch_all();
    }
    draw_glyph_cell(text_row_, text_column_, byte_glyph(byte), 8);
    advance_cells(1);
}

void DisplaySurface::put_hanzi_glyph(uint8_t first, uint8_t second) {
    if (text_column_ == kTextColumns) {  // would straddle column 80: wrap whole
        text_column_ = 1;
        ++text_row_;
    }
    if (text_row_ > kTextRows) {
        scroll_up(pixels_, text_row_ - kTextRows);
        text_row_ = kTextRows;
        touch_all();
    }
    const uint8_t* glyph = hanzi_glyph(first - 0xA0, second - 0xA0);
    draw_glyph_cell(text_row_, text_column_, glyph ? glyph : kMissingHanzi, 16);
    advance_cells(2);
}

int DisplaySurface::output_text(const char* text) {
    int bells = 0;
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    while (*p) {
        const uint8_t b = *p;
        if (b == '\r') {
            text_column_ = 1;
            ++p;
        } else if (b == '\n') {
            text_column_ = 1;
            ++text_row_;
            if (text_row_ > kTextRows) {
                scroll_up(pixels_, text_row_ - kTextRows);
                text_row_ = kTextRows;
                touch_all();
            }
            ++p;
        } else if (b == 7) {
            ++bells;
            ++p;
        } else if (is_gb2312_byte(b) && is_gb2312_byte(p[1])) {
            put_hanzi_glyph(b, p[1]);
            p += 2;
        } else {
            put_byte_glyph(b);
            ++p;
        }
    }
    return bells;
}

int DisplaySurface::cells_on_band(const char* text, int last_column) const {
    if ((text_colour_ & kXorText) != 0 || text_row_ < 1 || text_row_ > kTextRows) return -1;
    int end = text_column_;  // the column after the last cell
    for (const auto* q = reinterpret_cast<const uint8_t*>(text); *q;) {
        if (*q == '\r' || *q == '\n' || *q == 7) return -1;
        const bool hanzi = is_gb2312_byte(q[0]) && is_gb2312_byte(q[1]);
        end += hanzi ? 2 : 1;
        q += hanzi ? 2 : 1;
    }
    if (end - 1 > std::min(last_column, static_cast<int>(kTextColumns))) return -1;
    return end - text_column_;
}

bool DisplaySurface::output_text_on_band(const char* text, int band, int last_column) {
    if (cells_on_band(text, last_column) < 0) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    const auto colour = static_cast<uint8_t>(band & 0x0F);
    while (*p) {
        if (is_gb2312_byte(p[0]) && is_gb2312_byte(p[1])) {
            const uint8_t* glyph = hanzi_glyph(p[0] - 0xA0, p[1] - 0xA0);
            draw_glyph_cell(text_row_, text_column_, glyph ? glyph : kMissingHanzi, 16, colour);
            advance_cells(2);
            p += 2;
        } else {
            draw_glyph_cell(text_row_, text_column_, byte_glyph(*p), 8, colour);
            advance_cells(1);
            ++p;
        }
    }
    return true;
}

void DisplaySurface::output_text_n(const char* text, int length) {
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    for (int i = 0; i < length;) {
        if (i + 1 < length && is_gb2312_byte(p[i]) && is_gb2312_byte(p[i + 1])) {
            put_hanzi_glyph(p[i], p[i + 1]);
            i += 2;
        } else {
            put_byte_glyph(p[i]);
            ++i;
        }
    }
}

}  // namespace fonedit
