/*
 * Judges screenshots in two directions. The mismatch counters work out the colour each pixel
 * should have, from a glyph record or from text drawn on a reference surface, and return how many
 * pixels or cells differ, so 0 means a match. The readers turn colours back into dots, block marks
 * and a cursor position, and count what they cannot interpret. Grid cells are 16 pixels apart
 * throughout, and no state is kept between calls.
 */
#include "e2e/screen_expect.h"

#include "platform/display_surface.h"

namespace fonedit::e2e {

int text_mismatches(const Screenshot& shot, int row, int column, const std::string& gb_text, int fg, int bg,
                    int skip_lines) {
    DisplaySurface reference;
    reference.set_text_color(1);
    reference.set_text_position(row, column);
    reference.output_text(gb_text.c_str());
    // How far the output moved the column gives the width in cells, whatever mix of narrow and
    // wide characters the text holds.
    const int cells = reference.text_column() - column;
    int bad = 0;
    for (int y = (row - 1) * 16 + skip_lines; y < row * 16; ++y)
        for (int x = (column - 1) * 8; x < (column - 1 + cells) * 8; ++x) {
            const int want = reference.pixel(x, y) ? (fg | bg) : bg;
            bad += shot.at(x, y) != want;
        }
    return bad;
}

int grid_mismatches(const Screenshot& shot, const ScreenGeometry& g, const GlyphLayout& layout,
                    const std::string& record, int cursor_x, int cursor_y) {
    int bad = 0;
    const auto* bits = reinterpret_cast<const uint8_t*>(record.data());
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            // The cursor cell is drawn in XORed colours and would count as wrong.
            if (x == cursor_x && y == cursor_y) continue;
            const int want = layout.get(bits, x, y) ? 4 : 2;
            bool cell_ok = true;
            // Starts at 1 because offset 0 of each 16-pixel step is not part of the cell's
            // interior. One wrong pixel settles the cell, which counts once.
            for (int py = 1; py < 16 && cell_ok; ++py)
                for (int px = 1; px < 16 && cell_ok; ++px)
                    cell_ok = shot.at(g.grid_left + 16 * x + px, g.grid_top + 16 * y + py) == want;
            bad += !cell_ok;
        }
    return bad;
}

int preview_mismatches(const Screenshot& shot, int x0, int y0, const GlyphLayout& layout, const std::string& record) {
    int bad = 0;
    const auto* bits = reinterpret_cast<const uint8_t*>(record.data());
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) bad += shot.at(x0 + x, y0 + y) != (layout.get(bits, x, y) ? 15 : 1);
        bad += shot.at(x0 + layout.width, y0 + y) != 1;
    }
    return bad;
}

namespace {

struct CellColour {
    bool known, set, marked, cursor;
};

CellColour decode_cell_colour(int colour) {
    constexpr int kCursorXor = 15;  // grid_fg | aux_fg
    // XOR 15 turns 4, 2, 7 and 3 into 11, 13, 8 and 12, none of which is a plain colour, so a fill
    // has one meaning. For example, 11 goes back to 4: a set dot under the cursor. The -1 of a
    // mixed cell matches nothing and ends as unknown.
    const bool cursor = colour == (4 ^ kCursorXor) || colour == (2 ^ kCursorXor) || colour == (7 ^ kCursorXor) ||
                        colour == (3 ^ kCursorXor);
    const int plain = cursor ? colour ^ kCursorXor : colour;
    switch (plain) {
    case 4: return {true, true, false, cursor};
    case 2: return {true, false, false, cursor};
    case 7: return {true, true, true, cursor};
    case 3: return {true, false, true, cursor};
    default: return {false, false, false, false};
    }
}

// The colour filling the cell's interior, or -1 when it is not one colour.
int cell_fill(const Screenshot& shot, const ScreenGeometry& g, int x, int y) {
    const int x0 = g.grid_left + 16 * x + 1, y0 = g.grid_top + 16 * y + 1;
    const int colour = shot.at(x0, y0);
    for (int py = 0; py < 15; ++py)
        for (int px = 0; px < 15; ++px)
            if (shot.at(x0 + px, y0 + py) != colour) return -1;
    return colour;
}

}  // namespace

GridReading read_grid(const Screenshot& shot, const ScreenGeometry& g) {
    GridReading r;
    r.dots = DotPicture(g.width, g.height);
    r.marked = DotPicture(g.width, g.height);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const int fill = cell_fill(shot, g, x, y);
            const CellColour c = decode_cell_colour(fill);
            if (!c.known) {
                ++r.unreadable;
                continue;
            }
            r.dots.set(x, y, c.set);
            r.marked.set(x, y, c.marked);
            if (c.cursor) {
                ++r.cursor_cells;
                // With several cursor cells the last in row order is kept, so the position is
                // meaningful only when cursor_cells is 1.
                r.cursor_x = x;
                r.cursor_y = y;
            }
        }
    return r;
}

DotPicture read_preview(const Screenshot& shot, int x0, int y0, int width, int height, int* unreadable) {
    DotPicture p(width, height);
    int bad = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int colour = shot.at(x0 + x, y0 + y);
            // A pixel of a foreign colour reads as clear here, so the picture can be relied on
            // only when the unreadable count is 0.
            p.set(x, y, colour == 15);
            bad += colour != 15 && colour != 1;
        }
        bad += shot.at(x0 + width, y0 + y) != 1;
    }
    if (unreadable) *unreadable = bad;
    return p;
}

}  // namespace fonedit::e2e
