// The status panel (rows 1-10, columns 1-15) beside the grid: the open
// library's properties, the glyph's code and the cursor's position; the
// view titles beside the previews; the key hints on rows 25 and 26; the
// clock on row 1.
#pragma once

#include "editor/editor_state.h"
#include "store/font_table.h"
#include "ui/color_scheme.h"
#include "ui/screen_layout.h"

namespace fonedit {

class LabelBand;

// The panel, the view titles and both hint rows.
void draw_labels(LabelBand& labels, const EditorState& st, const ScreenLayout& at, const FontDescriptor& font,
                 const ColorScheme& c);
void show_glyph_code(LabelBand& labels, const EditorState& st, const FontDescriptor& font, const ColorScheme& c);
void show_cursor_position(LabelBand& labels, const EditorState& st, const ColorScheme& c);
// Row 25 as a marked block has it, and as it is without one.
void show_block_hints(LabelBand& labels, const ColorScheme& c);
void show_key_hints(LabelBand& labels, const ColorScheme& c);
// The message line's time of day, hours and minutes, on row 1.
void draw_clock(LabelBand& labels, const ColorScheme& c);

}  // namespace fonedit
