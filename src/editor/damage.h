// What an editing command changed, as much as the screen needs to know to
// repaint it: one dot, a rectangle of dots, the views, the block mark, the
// grid pane a pick drew over, the cursor's position, or the whole editing
// screen. The screen's `paint` (ui/paint.h) turns it into
// pixels; the command itself draws nothing.
#pragma once

#include "editor/glyph_rect.h"

namespace fonedit {

struct Damage {
    enum class Kind {
        kNothing,      // no pixel shows anything new
        kRefused,      // there was nothing to do: the key rings as one without a command
        kDot,          // one dot of the main view: its preview pixel and its cell
        kPreviewDot,   // one dot's preview pixel; its cell is drawn with the cursor
        kDots,         // a rectangle of the main view's dots, column by column
        kViews,        // the main view: grid, preview, block and glyph code
        kViewsAndAux,  // the main view and the aux preview
        kBlockMark,    // the block mark moved on: the block's cells and the hint rows
        // The grid pane a pick of a character drew over: its pattern and
        // frames, the grid and the main preview, as the pick has always
        // redrawn them (a block's empty cells in the plain colours and the
        // glyph code left as it stands, until the views are next drawn).
        kPane,
        kPaneAndViews,     // the pane, then the views of the glyph the pick read
        kCursorPosition,   // the cursor moved: the panel's position line
        kEverything,   // the whole editing screen, on a cleared surface
    };

    Kind kind = Kind::kNothing;
    GlyphRect dots;  // kDot and kPreviewDot: the dot at (x0, y0); kDots: the rectangle

    static Damage nothing() { return {}; }
    static Damage refused() { return {Kind::kRefused, {}}; }
    static Damage dot(GlyphDot d) { return {Kind::kDot, {d.x, d.y, d.x, d.y}}; }
    static Damage preview_dot(GlyphDot d) { return {Kind::kPreviewDot, {d.x, d.y, d.x, d.y}}; }
    static Damage rect(const GlyphRect& r) { return {Kind::kDots, r}; }
    static Damage views() { return {Kind::kViews, {}}; }
    static Damage views_and_aux() { return {Kind::kViewsAndAux, {}}; }
    static Damage block_mark() { return {Kind::kBlockMark, {}}; }
    static Damage pane() { return {Kind::kPane, {}}; }
    static Damage pane_and_views() { return {Kind::kPaneAndViews, {}}; }
    static Damage cursor_position() { return {Kind::kCursorPosition, {}}; }
    static Damage everything() { return {Kind::kEverything, {}}; }

    bool operator==(const Damage& o) const { return kind == o.kind && dots == o.dots; }
    bool operator!=(const Damage& o) const { return !(*this == o); }
};

}  // namespace fonedit
