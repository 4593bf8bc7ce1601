#include "ui/label_band.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "format/gb2312.h"
#include "platform/console.h"
#include "platform/display_surface.h"

namespace fonedit {

void LabelBand::set(const char* text) {
    constexpr std::size_t kMaxBytes = kLineBytes - 1;
    const std::size_t length = strnlen(text, kMaxBytes);
    std::memmove(line_, text, length);
    line_[length] = '\0';
}

namespace {

// The line as vsnprintf makes it, for a format whose only conversions are
// %d and %02d (every status label's): false, with nothing decided, for
// any other. The labels are drawn at every key; printf's parsing was most
// of their cost.
bool format_integers(char* out, std::size_t size, const char* format, va_list args) {
    std::size_t n = 0;
    auto put = [&](char c) {
        if (n + 1 < size) out[n] = c;
        ++n;
    };
    for (const char* f = format; *f; ++f) {
        if (*f != '%') {
            put(*f);
            continue;
        }
        int width = 0;
        if (f[1] == 'd') {
            f += 1;
        } else if (f[1] == '0' && f[2] == '2' && f[3] == 'd') {
            width = 2;
            f += 3;
        } else {
            return false;
        }
        const int value = va_arg(args, int);
        // The digits backwards, from an unsigned magnitude (INT_MIN too).
        unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        char digits[12];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) put('-');
        for (int pad = count + (value < 0 ? 1 : 0); pad < width; ++pad) put('0');
        while (count > 0) put(digits[--count]);
    }
    if (size > 0) out[n < size ? n : size - 1] = '\0';
    return true;
}

}  // namespace

void LabelBand::format(const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    if (!format_integers(line_, sizeof line_, format, args)) std::vsnprintf(line_, sizeof line_, format, again);
    va_end(again);
    va_end(args);
}

void LabelBand::clear() { std::memset(line_, 0, sizeof line_); }

void LabelBand::draw(int top_row, int left_col, int bottom_row, int right_col, int text_color, int band_color) {
    draw_label(top_row, left_col, bottom_row, right_col, text_color, band_color);
}

namespace {

// The bytes of the text cell unit at `p`: a Hanzi's two, or one.
inline int unit_bytes(const char* p) {
    return is_gb2312_byte(static_cast<uint8_t>(p[0])) && is_gb2312_byte(static_cast<uint8_t>(p[1])) ? 2 : 1;
}

}  // namespace

bool LabelBand::draw_changed_cells(const Shown& shown, int band_color, int right_col) {
    // The same units one after the other, or nothing is drawn.
    const char *a = shown.line, *b = line_;
    for (; *a && *b; a += unit_bytes(a), b += unit_bytes(b))
        if (unit_bytes(a) != unit_bytes(b)) return false;
    if (*a || *b) return false;
    DisplaySurface& s = surface_;
    const int row = shown.text_row;
    int column = std::clamp(shown.place[1], 1, static_cast<int>(DisplaySurface::kTextColumns));
    s.set_text_position(row, column);
    if (s.cells_on_band(line_, right_col) < 0) return false;  // as draw() would not put it on the band
    char unit[3] = {};
    for (a = shown.line, b = line_; *b; a += unit_bytes(a), b += unit_bytes(b)) {
        const int n = unit_bytes(b);
        if (std::memcmp(a, b, static_cast<std::size_t>(n)) != 0) {
            std::memcpy(unit, b, static_cast<std::size_t>(n));
            unit[n] = '\0';
            s.set_text_position(row, column);
            s.output_text_on_band(unit, band_color, right_col);
        }
        column += n;
    }
    return true;
}

void LabelBand::draw_unless_shown(int top_row, int left_col, int bottom_row, int right_col, int text_color,
                                  int band_color) {
    DisplaySurface& s = surface_;
    const int place[6] = {top_row, left_col, bottom_row, right_col, text_color, band_color};
    Shown* shown = nullptr;
    for (Shown& one : shown_)
        if (std::equal(place, place + 6, one.place)) shown = &one;
    if (shown && s.unwritten_since(shown->watch)) {
        s.set_color(band_color);
        s.set_fill_mask(nullptr);
        s.set_text_color(text_color);
        const bool same = std::strcmp(line_, shown->line) == 0;
        if (same || draw_changed_cells(*shown, band_color, right_col)) {
            s.set_text_position(shown->text_row, shown->text_column);
            if (!same) {
                std::memcpy(shown->line, line_, sizeof line_);
                shown->watch = s.watch(8 * (left_col - 1), 16 * (top_row - 1), 8 * right_col - 1, 16 * bottom_row - 1,
                                       shown->watch);
            }
            return;
        }
    }
    if (!shown) {
        shown = &shown_[next_shown_];
        next_shown_ = (next_shown_ + 1) % 2;
    }
    const uint64_t renewing = shown->watch;
    shown->watch = 0;
    // Only a label that went straight onto its band is kept: it wrote in
    // the band alone and left the text cursor on its own row.
    const int cells = draw_label(top_row, left_col, bottom_row, right_col, text_color, band_color);
    if (cells < 0 || s.text_column() != std::min(left_col, DisplaySurface::kTextColumns) + cells) return;
    std::copy(place, place + 6, shown->place);
    shown->text_row = s.text_row();
    shown->text_column = s.text_column();
    std::memcpy(shown->line, line_, sizeof line_);
    shown->watch = s.watch(8 * (left_col - 1), 16 * (top_row - 1), 8 * right_col - 1, 16 * bottom_row - 1, renewing);
}

int LabelBand::draw_label(int top_row, int left_col, int bottom_row, int right_col, int text_color, int band_color) {
    const int x1 = 8 * (left_col - 1), y1 = 16 * (top_row - 1);
    const int x2 = 8 * right_col - 1, y2 = 16 * bottom_row - 1;
    DisplaySurface& s = surface_;
    s.set_color(band_color);
    s.set_fill_mask(nullptr);
    s.set_text_color(text_color);
    s.set_text_position(top_row, left_col);
    // Text that ends within the band's first row goes straight onto it, and
    // the band is filled only where the text is not: each pixel once.
    const int cells = y2 >= y1 + 15 && x2 >= x1 ? s.cells_on_band(line_, right_col) : -1;
    if (cells >= 0) {
        const int text_end = x1 + DisplaySurface::kCellWidth * cells, row_end = y1 + DisplaySurface::kCellHeight;
        if (text_end <= x2) s.rectangle(RectStyle::kFill, text_end, y1, x2, row_end - 1);
        if (row_end <= y2) s.rectangle(RectStyle::kFill, x1, row_end, x2, y2);
        s.output_text_on_band(line_, band_color, right_col);
        return cells;
    }
    s.rectangle(RectStyle::kFill, x1, y1, x2, y2);

    bool have_copy = true;
    try {
        std::size_t size = s.image_size(x1, y1, x2, y2);
        if (band_image_.size() < size) band_image_.resize(size);
        s.get_image(x1, y1, x2, y2, band_image_.data());
    } catch (const std::bad_alloc&) {
        have_copy = false;
        beep();
    }

    int bells = s.output_text(line_);
    if (have_copy) s.put_image(x1, y1, band_image_.data(), ImageAction::kOr);
    for (int i = 0; i < bells; ++i) beep();
    return -1;
}

void LabelBand::beep() { console_.bell(); }

}  // namespace fonedit
