/*
 * Draws the code prompt and the code table at fixed text positions, relying on the display surface
 * to keep its position and colours between calls. The prompt functions set both colours
 * themselves. Marking and unmarking a code set only the text colour, so they need the background
 * that draw_ascii_table left.
 */
#include "ui/code_entry.h"

#include "platform/display_surface.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

constexpr int kPromptRow = 12, kErrorRow = 13;
// Blanked from column 1 on; a longer prompt or error text would leave its end on the screen.
constexpr int kPromptBlanks = 14;
constexpr int kTableTop = 4, kTableLeft = 32;

void at_prompt_row(DisplaySurface& s, const ColorScheme& c, int row) {
    s.set_text_position(row, 1);
    s.set_text_color(c.prompt_fg);
    s.set_background_color(static_cast<uint32_t>(c.screen_bg));
}

}  // namespace

void show_hanzi_prompt(DisplaySurface& s, const ColorScheme& c) {
    at_prompt_row(s, c, kPromptRow);
    s.output_text(texts::kEnterHanzi);
}

void show_bad_hanzi(DisplaySurface& s, const ColorScheme& c) {
    at_prompt_row(s, c, kErrorRow);
    s.output_text(texts::kBadCodeAgain);
}

void blank_hanzi_prompt(DisplaySurface& s, const ColorScheme& c) {
    for (int row : {kPromptRow, kErrorRow}) {
        at_prompt_row(s, c, row);
        for (int i = 0; i < kPromptBlanks; ++i) s.output_text(" ");
    }
}

void draw_ascii_table(DisplaySurface& s, const ColorScheme& c) {
    s.set_text_color(c.aux_fg);
    s.set_background_color(static_cast<uint32_t>(c.dots_bg));
    for (int r = 0; r < 16; ++r) {
        s.set_text_position(r + kTableTop, kTableLeft);
        s.output_text(" ");
        for (int k = 0; k < 16; ++k) {
            const char byte = static_cast<char>(16 * r + k);
            // The length is passed because code 0 would otherwise end the string before it is
            // drawn.
            s.output_text_n(&byte, 1);
            s.output_text(" ");
        }
    }
}

void mark_ascii_code(DisplaySurface& s, const ColorScheme& c, int code) {
    // Code 0x41 gives r = 4 and k = 1: text row 8, column 35. The extra 1 steps over the blank
    // that opens each row.
    const int r = code / 16, k = code % 16;
    const char byte = static_cast<char>(code);
    s.set_text_position(r + kTableTop, 2 * k + kTableLeft + 1);
    s.set_text_color(c.dots_fg);
    s.output_text_n(&byte, 1);
}

void unmark_ascii_code(DisplaySurface& s, const ColorScheme& c, int code) {
    const int r = code / 16, k = code % 16;
    // Starts one column before the code, so 0x41 rewrites columns 34 to 36, blanks included.
    const char unmarked[3] = {' ', static_cast<char>(code), ' '};
    s.set_text_position(r + kTableTop, 2 * k + kTableLeft);
    s.set_text_color(c.aux_fg);
    s.output_text_n(unmarked, 3);
}

}  // namespace fonedit
