// The label band: every status and dialog text reaches the screen through
// draw_label, which merges the band colour into freshly drawn text.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/program.h"

namespace fonedit {

void Program::set_message(const char* text) {
    constexpr std::size_t kMaxBytes = sizeof(message_line_) - 1;
    std::size_t length = strnlen(text, kMaxBytes);
    std::memmove(message_line_, text, length);  // text may be message_line_ itself
    message_line_[length] = '\0';
}

void Program::format_message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(message_line_, sizeof(message_line_), format, args);
    va_end(args);
}

void Program::draw_label(int top_row, int left_col, int bottom_row, int right_col, int text_color,
                         int band_color) {
    const int x1 = 8 * (left_col - 1), y1 = 16 * (top_row - 1);
    const int x2 = 8 * right_col - 1, y2 = 16 * bottom_row - 1;
    DisplaySurface& s = surface();
    s.set_color(band_color);
    s.set_fill_mask(nullptr);
    s.rectangle(3, x1, y1, x2, y2);

    // The band copy is kept between calls so that a label costs no allocation.
    bool have_copy = true;
    try {
        std::size_t size = s.image_size(x1, y1, x2, y2);
        if (label_band_image_.size() < size) label_band_image_.resize(size);
        s.get_image(x1, y1, x2, y2, label_band_image_.data());
    } catch (const std::bad_alloc&) {
        have_copy = false;
        beep();  // the text is still drawn, only without the band colour
    }

    s.set_text_color(text_color);
    s.set_text_position(top_row, left_col);
    int bells = s.output_text(message_line_);
    if (have_copy) s.put_image(x1, y1, label_band_image_.data(), 0);
    for (int i = 0; i < bells; ++i) beep();
}

void Program::beep() { platform_.console.bell(); }

}  // namespace fonedit
