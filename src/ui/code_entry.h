// What the two ways of naming a glyph by its code show: the prompt for a
// typed Hanzi (rows 12 and 13), and the table of the 256 codes of the
// ASCII library with one of them highlighted.
#pragma once

#include "ui/color_scheme.h"

namespace fonedit {

class DisplaySurface;

void show_hanzi_prompt(DisplaySurface& s, const ColorScheme& c);
void show_bad_hanzi(DisplaySurface& s, const ColorScheme& c);
void blank_hanzi_prompt(DisplaySurface& s, const ColorScheme& c);

// Codes 0 to 255, sixteen a row, over the grid pane.
void draw_ascii_table(DisplaySurface& s, const ColorScheme& c);
void mark_ascii_code(DisplaySurface& s, const ColorScheme& c, int code);
void unmark_ascii_code(DisplaySurface& s, const ColorScheme& c, int code);

}  // namespace fonedit
