#include "platform/display_surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/text_glyphs.h"

namespace fonedit {

namespace {

constexpr int kImageHeader = 4;  // width, height: 16 bits each, little-endian

// Drawn for a GB2312 pair that has no character: a box in the 16x16 cell.
constexpr uint8_t kMissingHanzi[32] = {
    0x00, 0x00, 0x7F, 0xFE, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02,
    0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x7F, 0xFE, 0x00, 0x00,
};

inline bool is_gb_byte(uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

void order(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

}  // namespace

DisplaySurface::DisplaySurface() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0) {
    std::memset(fill_mask_, 0xFF, sizeof fill_mask_);
}

uint8_t DisplaySurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    return pixels_[static_cast<std::size_t>(y) * kWidth + x];
}

void DisplaySurface::plot_pixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    pixels_[static_cast<std::size_t>(y) * kWidth + x] = static_cast<uint8_t>(colour & 0x0F);
    touch();
}

void DisplaySurface::clear_screen() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    touch();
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

void DisplaySurface::rectangle(int mode, int x1, int y1, int x2, int y2) {
    if (mode != 2 && mode != 3) return;
    order(x1, x2);
    order(y1, y2);
    const uint8_t c = static_cast<uint8_t>(colour_ & 0x0F);
    if (mode == 3) {
        const int cx1 = std::max(x1, 0), cx2 = std::min(x2, kWidth - 1);
        const int cy1 = std::max(y1, 0), cy2 = std::min(y2, kHeight - 1);
        if (cx1 > cx2 || cy1 > cy2) return;
        for (int y = cy1; y <= cy2; ++y) {
            uint8_t* row = &pixels_[static_cast<std::size_t>(y) * kWidth];
            if (!masked_) {
                std::memset(row + cx1, c, static_cast<std::size_t>(cx2 - cx1 + 1));
                continue;
            }
            const uint8_t pattern = fill_mask_[y & 7];
            if (pattern == 0) continue;
            for (int x = cx1; x <= cx2; ++x) {
                if (pattern & (0x80 >> (x & 7))) row[x] = c;
            }
        }
        touch();
        return;
    }
    // mode 2: the border, each pixel once.
    for (int x = x1; x <= x2; ++x) {
        plot_pixel(x, y1, c);
        if (y2 != y1) plot_pixel(x, y2, c);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        plot_pixel(x1, y, c);
        if (x2 != x1) plot_pixel(x2, y, c);
    }
    touch();
}

void DisplaySurface::move_to(int x, int y) {
    pen_x_ = x;
    pen_y_ = y;
}

void DisplaySurface::line_to(int x, int y) {
    const int c = colour_ & 0x0F;
    int x0 = pen_x_, y0 = pen_y_;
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
    touch();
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
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) *out++ = pixel(x, y);
    }
}

void DisplaySurface::put_image(int x, int y, const uint8_t* buffer, int action) {
    const int w = buffer[0] | buffer[1] << 8;
    const int h = buffer[2] | buffer[3] << 8;
    const uint8_t* in = buffer + kImageHeader;
    for (int j = 0; j < h; ++j) {
        const int py = y + j;
        for (int i = 0; i < w; ++i, ++in) {
            const int px = x + i;
            if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
            uint8_t& p = pixels_[static_cast<std::size_t>(py) * kWidth + px];
            const uint8_t v = static_cast<uint8_t>(*in & 0x0F);
            switch (action) {
                case 0: p = static_cast<uint8_t>(p | v); break;   // OR
                case 4: p = static_cast<uint8_t>(p ^ v); break;   // XOR
                default: p = v; break;                            // copy
            }
        }
    }
    touch();
}

void DisplaySurface::set_text_position(int row, int column) {
    text_row_ = std::clamp(row, 1, kTextRows);
    text_column_ = std::clamp(column, 1, kTextColumns);
}

// One cell (width 8) or a Hanzi (width 16) at the given row and column.
void DisplaySurface::draw_glyph_cell(int row, int column, const uint8_t* rows, int width) {
    const int x0 = (column - 1) * kCellWidth;
    const int y0 = (row - 1) * kCellHeight;
    const int bytes_per_row = width / 8;
    const bool xor_mode = (text_colour_ & kXorText) != 0;
    const uint8_t fg = static_cast<uint8_t>(text_colour_ & 0x0F);
    for (int r = 0; r < kCellHeight; ++r) {
        const int y = y0 + r;
        if (y < 0 || y >= kHeight) continue;
        uint8_t* line = &pixels_[static_cast<std::size_t>(y) * kWidth];
        for (int b = 0; b < bytes_per_row; ++b) {
            const uint8_t bits = rows ? rows[r * bytes_per_row + b] : 0;
            for (int i = 0; i < 8; ++i) {
                const int x = x0 + b * 8 + i;
                if (x < 0 || x >= kWidth) continue;
                const bool on = (bits & (0x80 >> i)) != 0;
                if (xor_mode) {
                    if (on) line[x] = static_cast<uint8_t>((line[x] ^ fg) & 0x0F);
                } else {
                    line[x] = on ? fg : 0;
                }
            }
        }
    }
    touch();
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
void scroll_up(std::vector<uint8_t>& pixels, int rows) {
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
                touch();
            }
            ++p;
        } else if (b == 7) {
            ++bells;
            ++p;
        } else if (is_gb_byte(b) && is_gb_byte(p[1])) {
            put_hanzi_glyph(b, p[1]);
            p += 2;
        } else {
            put_byte_glyph(b);
            ++p;
        }
    }
    return bells;
}

void DisplaySurface::output_text_n(const char* text, int length) {
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    for (int i = 0; i < length;) {
        if (i + 1 < length && is_gb_byte(p[i]) && is_gb_byte(p[i + 1])) {
            put_hanzi_glyph(p[i], p[i + 1]);
            i += 2;
        } else {
            put_byte_glyph(p[i]);
            ++i;
        }
    }
}

}  // namespace fonedit
