// The grid pane of the editing screen: the magnified grid of the main view
// with its lines, frames and cursor, the actual-size previews of both
// views, and the redraws the commands call after changing the state. Each
// draws from the state as it is, in the colour scheme, on the surface.
#pragma once

#include "editor/editor_state.h"
#include "editor/glyph_rect.h"
#include "store/font_table.h"
#include "ui/color_scheme.h"
#include "ui/screen_layout.h"

namespace fonedit {

class DisplaySurface;
class LabelBand;

// How a cell shows: in the colours of its dot (the block's inside a marked
// block), or those XOR the cursor's.
enum class CellLook { kPlain, kCursor };

// The magnified cell of dot (x, y).
void draw_cell(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x, int y,
               CellLook look);
void show_cursor(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x, int y);
void hide_cursor(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x, int y);
// Every cell of the block rectangle.
void draw_block_cells(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c);

void clear_grid_pane(DisplaySurface& s, const ColorScheme& c);
// The pane's pattern and border, the frames of both previews and of the grid.
void draw_frames(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c);
// The grid's interior, its lines and its set cells.
void draw_grid(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c);
void draw_main_preview(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c);
void draw_aux_preview(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c);

// One dot of the main view changed: its preview pixel, then its cell.
void show_changed_dot(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x,
                      int y);
// Every dot of the rectangle so, column by column.
void show_changed_dots(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c,
                       const GlyphRect& dots);
// The main preview's pixel of dot (x, y) alone.
void draw_main_preview_dot(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c,
                           int x, int y);

// The grid, the main preview, the block and the glyph code: what a change
// of the main view's dots needs.
void redraw_views(LabelBand& labels, const EditorState& st, const ScreenLayout& at, const FontDescriptor& font,
                  const ColorScheme& c);
// The whole editing screen on a cleared surface: panel and hints, frames,
// grid, both previews, the block, the glyph code and the cursor.
void draw_editing_screen(LabelBand& labels, const EditorState& st, const ScreenLayout& at, const FontDescriptor& font,
                         const ColorScheme& c);

}  // namespace fonedit
