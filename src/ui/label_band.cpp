#include "ui/label_band.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/console.h"
#include "platform/display_surface.h"

namespace fonedit {

void LabelBand::set(const char* text) {
    constexpr std::size_t kMaxBytes = kLineBytes - 1;
    const std::size_t length = strnlen(text, kMaxBytes);
    std::memmove(line_, text, length);
    line_[length] = '\0';
}

void LabelBand::format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(line_, sizeof line_, format, args);
    va_end(args);
}

void LabelBand::clear() { std::memset(line_, 0, sizeof line_); }

void LabelBand::draw(int top_row, int left_col, int bottom_row, int right_col, int text_color, int band_color) {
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
        return;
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
}

void LabelBand::beep() { console_.bell(); }

}  // namespace fonedit
