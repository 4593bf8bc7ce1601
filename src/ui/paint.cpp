/*
 * Turns the damage an editing command reports into drawing calls, with a switch that picks them by
 * the extent of the change, from nothing to the whole screen. The state has already been updated
 * when paint reads it, and nothing is kept here between calls. A changed block mark goes through
 * paint_block_mark, as it can alter the hint row as well as the cells. command_frames_test.cpp
 * records the frame, the text position and the count of drawing operations after each step, so an
 * added or moved call can show there.
 */
#include "ui/paint.h"

#include "platform/display_surface.h"
#include "ui/grid_view.h"
#include "ui/label_band.h"
#include "ui/status_panel.h"

namespace fonedit {

namespace {

constexpr int kHintCursorRow = 1, kHintCursorColumn = 15;  // where the panel leaves the text cursor

// The block's cells in the colours the mark now gives them, and the hint
// rows that go with it: the block's hints when the anchor was just set,
// the keys' hints again once the block is gone.
void paint_block_mark(const EditorState& st, const ScreenLayout& at, const PaintTarget& to) {
    DisplaySurface& s = to.labels.surface();
    // Both cases that draw hints set the text position after them, to the place where draw_labels
    // also leaves it.
    switch (st.block_mark) {
    case BlockMark::kAnchor:
        draw_block_cells(s, st, at, to.colours);
        show_block_hints(to.labels, to.colours);
        s.set_text_position(kHintCursorRow, kHintCursorColumn);
        break;
    // The kAnchor step has already put up the block's hints, so only the cells change.
    case BlockMark::kMarked: draw_block_cells(s, st, at, to.colours); break;
    case BlockMark::kNone:
        show_key_hints(to.labels, to.colours);
        s.set_text_position(kHintCursorRow, kHintCursorColumn);
        draw_block_cells(s, st, at, to.colours);
        break;
    }
}

}  // namespace

void paint(const Damage& damage, const EditorSession& session, const ScreenLayout& layout, const PaintTarget& to) {
    const EditorState& st = session.state;
    DisplaySurface& s = to.labels.surface();
    // Read by the three dot cases alone: kDot and kPreviewDot take the corner (x0, y0), kDots the
    // whole rectangle.
    const GlyphRect& r = damage.dots;
    switch (damage.kind) {
    case Damage::Kind::kNothing:
    case Damage::Kind::kRefused: break;
    case Damage::Kind::kDot: show_changed_dot(s, st, layout, to.colours, r.x0, r.y0); break;
    case Damage::Kind::kPreviewDot: draw_main_preview_dot(s, st, layout, to.colours, r.x0, r.y0); break;
    case Damage::Kind::kDots: show_changed_dots(s, st, layout, to.colours, r); break;
    case Damage::Kind::kViews: redraw_views(to.labels, st, layout, to.font, to.colours); break;
    case Damage::Kind::kViewsAndAux:
        redraw_views(to.labels, st, layout, to.font, to.colours);
        draw_aux_preview(s, st, layout, to.colours);
        break;
    case Damage::Kind::kBlockMark: paint_block_mark(st, layout, to); break;
    case Damage::Kind::kPane:
        draw_frames(s, st, layout, to.colours);
        draw_grid(s, st, layout, to.colours);
        draw_main_preview(s, st, layout, to.colours);
        break;
    case Damage::Kind::kPaneAndViews:
        draw_frames(s, st, layout, to.colours);
        redraw_views(to.labels, st, layout, to.font, to.colours);
        break;
    case Damage::Kind::kCursorPosition: show_cursor_position(to.labels, st, to.colours); break;
    case Damage::Kind::kEverything: draw_editing_screen(to.labels, st, layout, to.font, to.colours); break;
    }
}

}  // namespace fonedit
