/*
 * Works out in memory what each editing command should do to the dots, cursors, block and
 * clipboard of EditorModel. Opening or reading a glyph sets the starting state, and the commands
 * then change main dot by dot or replace it with a new picture. The block corners x0..x1 and
 * y0..y1 are inclusive and span the whole glyph while nothing is marked, so block commands need no
 * special case. Commands that can touch main set modified even when no dot ends up different.
 */
#include "e2e/editing_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace fonedit::e2e {

namespace {

// A picture whose dot (x, y) is the source's dot at from(x, y), or clear
// where from gives a dot outside the glyph.
template <typename From>
DotPicture remapped(const DotPicture& source, From from) {
    // Filling a separate picture lets a caller assign the result over its own source, as no dot is
    // overwritten before it has been read.
    DotPicture out(source.width, source.height);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const Dot d = from(x, y);
            out.set(x, y, source.inside(d.x, d.y) && source.at(d.x, d.y));
        }
    return out;
}

// Lies outside every glyph, so remapped leaves a dot that asks for it clear.
constexpr Dot kBlank{-1, -1};

}  // namespace

void EditorModel::open(const SampleLibrary& library, const DotPicture& first, bool keep_aux) {
    // Only the address is kept, so the library must outlive its use by the model. The clipboard is
    // left alone and carries over to the next library.
    lib = &library;
    if (!keep_aux) aux = DotPicture(library.width, library.height);
    cursor_x = cursor_y = aux_cursor_x = aux_cursor_y = 0;
    marked = 0;
    x0 = y0 = 0;
    x1 = library.width - 1;
    y1 = library.height - 1;
    glyph_index = 0;
    read(first);
}

void EditorModel::read(const DotPicture& glyph) {
    // saved is what restore_glyph goes back to. Cursor and block stay where they were.
    main = saved = glyph;
    modified = false;
}

DotPicture EditorModel::marked_cells() const {
    DotPicture cells(main.width, main.height);
    // The corners span the whole glyph here, yet no cell shows in the block colours.
    if (marked == 0) return cells;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cells.set(x, y, true);
    return cells;
}

void EditorModel::toggle_dot() {
    modified = true;
    main.set(cursor_x, cursor_y, !main.at(cursor_x, cursor_y));
}

void EditorModel::for_block(void (*change)(DotPicture&, int, int)) {
    modified = true;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) change(main, x, y);
}

void EditorModel::invert_dots() {
    for_block([](DotPicture& p, int x, int y) { p.set(x, y, !p.at(x, y)); });
}

void EditorModel::fill_dots() {
    for_block([](DotPicture& p, int x, int y) { p.set(x, y, true); });
}

void EditorModel::clear_dots() {
    for_block([](DotPicture& p, int x, int y) { p.set(x, y, false); });
}

void EditorModel::mirror_dots() {
    modified = true;
    const DotPicture before = main;
    main = remapped(before, [&](int x, int y) {
        const bool in_block = x >= x0 && x <= x1 && y >= y0 && y <= y1;
        // Columns swap about the middle of the block: with x0 = 2 and x1 = 5, column 2 takes from
        // 5 and column 3 from 4.
        return in_block ? Dot{x0 + x1 - x, y} : Dot{x, y};
    });
}

// Turns the whole glyph whatever block is marked. In a 12 by 24 glyph the dot at (0, 0) comes from
// (11, 23).
void EditorModel::rotate_glyph() {
    modified = true;
    const int w = main.width, h = main.height;
    // Square glyphs turn a quarter anticlockwise: the dot at (x, y) comes
    // from (w - 1 - y, x). Others turn half way round.
    if (w == h)
        main = remapped(main, [&](int x, int y) { return Dot{w - 1 - y, x}; });
    else
        main = remapped(main, [&](int x, int y) { return Dot{w - 1 - x, h - 1 - y}; });
}

void EditorModel::restore_glyph() {
    modified = true;
    main = saved;
}

void EditorModel::toggle_block_mark() {
    switch (marked) {
    case 0:
        marked = 1;
        x0 = x1 = cursor_x;
        y0 = y1 = cursor_y;
        break;
    case 1: {
        const int ax = x0, ay = y0;
        // The cursor may lie on either side of the anchor, so the corners are sorted: anchor (5,
        // 7) and cursor (2, 9) give columns 2 to 5 and rows 7 to 9.
        x0 = std::min(ax, cursor_x);
        x1 = std::max(ax, cursor_x);
        y0 = std::min(ay, cursor_y);
        y1 = std::max(ay, cursor_y);
        marked = 2;
        break;
    }
    default:
        marked = 0;
        x0 = y0 = 0;
        x1 = main.width - 1;
        y1 = main.height - 1;
        break;
    }
}

void EditorModel::copy_block() {
    clip_valid = true;
    // Both corners belong to the block, hence the + 1: columns 2 to 5 make a clip 4 wide, stored
    // from (0, 0).
    clip = DotPicture(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) clip.set(x - x0, y - y0, main.at(x, y));
}

void EditorModel::cut_block() {
    // The copy comes first, or the clipboard would take the cleared dots.
    copy_block();
    clear_dots();
}

void EditorModel::paste_block() {
    modified = true;
    // An empty clipboard changes no dot, but the glyph already counts as modified.
    if (!clip_valid) return;
    // Clear dots of the clip overwrite too, and what falls outside the glyph is dropped: 4 columns
    // pasted at column 14 of 16 fill only 14 and 15.
    for (int dy = 0; dy < clip.height; ++dy)
        for (int dx = 0; dx < clip.width; ++dx)
            if (main.inside(cursor_x + dx, cursor_y + dy)) main.set(cursor_x + dx, cursor_y + dy, clip.at(dx, dy));
}

void EditorModel::exchange_views() {
    modified = true;
    // saved and the block are not exchanged, so a later restore_glyph still brings back the glyph
    // last read.
    std::swap(main, aux);
    std::swap(cursor_x, aux_cursor_x);
    std::swap(cursor_y, aux_cursor_y);
}

void EditorModel::copy_aux_to_main() {
    modified = true;
    main = aux;
    cursor_x = aux_cursor_x;
    cursor_y = aux_cursor_y;
}

void EditorModel::shift(bool insert, const std::string& direction) {
    modified = true;
    const int w = main.width, h = main.height, cx = cursor_x, cy = cursor_y;
    const DotPicture p = main;
    if (insert) {
        // A blank row or column opens at the cursor; the dots on the arrow's
        // side of it move away by one, and the outermost line is lost.
        if (direction == "Up" && cy > 0)
            main = remapped(p, [&](int x, int y) { return y < cy ? Dot{x, y + 1} : y == cy ? kBlank : Dot{x, y}; });
        else if (direction == "Down" && cy < h - 1)
            main = remapped(p, [&](int x, int y) { return y > cy ? Dot{x, y - 1} : y == cy ? kBlank : Dot{x, y}; });
        else if (direction == "Left" && cx > 0)
            main = remapped(p, [&](int x, int y) { return x < cx ? Dot{x + 1, y} : x == cx ? kBlank : Dot{x, y}; });
        else if (direction == "Right" && cx < w - 1)
            main = remapped(p, [&](int x, int y) { return x > cx ? Dot{x - 1, y} : x == cx ? kBlank : Dot{x, y}; });
    } else {
        // The row or column under the cursor goes; the dots beyond it, seen
        // against the arrow, close the gap, and a blank line enters at the far edge.
        if (direction == "Up" && cy < h - 1)
            main = remapped(p, [&](int x, int y) { return y < cy ? Dot{x, y} : y == h - 1 ? kBlank : Dot{x, y + 1}; });
        else if (direction == "Down" && cy > 0)
            main = remapped(p, [&](int x, int y) { return y > cy ? Dot{x, y} : y == 0 ? kBlank : Dot{x, y - 1}; });
        else if (direction == "Left" && cx < w - 1)
            main = remapped(p, [&](int x, int y) { return x < cx ? Dot{x, y} : x == w - 1 ? kBlank : Dot{x + 1, y}; });
        else if (direction == "Right" && cx > 0)
            main = remapped(p, [&](int x, int y) { return x > cx ? Dot{x, y} : x == 0 ? kBlank : Dot{x - 1, y}; });
    }
    // A valid direction that matched no branch, such as inserting Up on row 0, moves nothing and
    // is no error.
    if (direction != "Up" && direction != "Down" && direction != "Left" && direction != "Right")
        throw std::invalid_argument("no shift direction " + direction);
}

void EditorModel::stroke(bool set, const std::vector<Dot>& dots) {
    modified = true;
    // The cursor ends on the last dot; an empty list leaves it in place.
    for (const Dot& d : dots) {
        main.set(d.x, d.y, set);
        cursor_x = d.x;
        cursor_y = d.y;
    }
}

}  // namespace fonedit::e2e
