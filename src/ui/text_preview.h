// The text preview over the grid pane: a line of text set in the open
// library, at actual size (the previews' colours) and magnified (the
// grid's colours), a missing character as an empty box in prompt_fg; and
// the field below the key hints where the line is typed.
#pragma once

#include <vector>

#include "editor/editor_state.h"
#include "editor/line_glyphs.h"
#include "ui/color_scheme.h"

namespace fonedit {

class DisplaySurface;
class LabelBand;

// The field: the prompt on row 28, the text on row 29 across the screen.
constexpr int kPreviewPromptRow = 28;
constexpr int kPreviewFieldRow = 29;
constexpr int kPreviewFieldLength = 79;  // bytes: a Hanzi is two

void show_preview_prompt(LabelBand& labels, const ColorScheme& c);
// The prompt's row once the preview shows: any key goes back.
void show_preview_key_hint(LabelBand& labels, const ColorScheme& c);

// Where the glyphs stand in the pane. At actual size they follow one
// another without a gap, as in a line of text, on as many lines as the
// pane's width needs; magnified, each in a cell of its own, `scale` the
// largest of 4, 3 and 2 that lets every glyph fit below; where even 2 does
// not, the first `magnified_count` glyphs.
struct PreviewLayout {
    int width = 0, height = 0;  // of a glyph, in dots
    int count = 0;              // glyphs
    int actual_per_line = 0;
    int scale = 0;
    int magnified_top = 0;
    int magnified_per_line = 0;
    int magnified_count = 0;
};
struct PixelPoint {
    int x, y;
};
PreviewLayout lay_out_preview(int count, int width, int height);
// The top left pixel of glyph i at actual size, and magnified.
PixelPoint actual_place(const PreviewLayout& l, int i);
PixelPoint magnified_place(const PreviewLayout& l, int i);

// The pane cleared and framed, then the glyphs in both sizes; the dots
// are read in the open library's arrangement (st's layout).
void draw_text_preview(DisplaySurface& s, const EditorState& st, const ColorScheme& c,
                       const std::vector<TextGlyph>& glyphs);

}  // namespace fonedit
