/*
 * Drives the insert and delete modes through queued keys, and the shift commands directly, and
 * compares the glyph with a model worked out on pictures. The model asks source_line which old
 * line each new line comes from, so it shares no moving of bits with the editor. The fixture loads
 * a glyph, places the cursor and counts bells; the tests then look at the main view, the screen
 * and the modified flag. The keys must be queued before a mode starts, and end with one that
 * leaves it.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/editing_fixture.h"

namespace fonedit::testing {
namespace {

enum class Op {
    kInsertRowUp,
    kInsertRowDown,
    kInsertColumnLeft,
    kInsertColumnRight,
    kDeleteRowUp,
    kDeleteRowDown,
    kDeleteColumnLeft,
    kDeleteColumnRight,
};

// Where dot (x, y) of the result comes from, -1 for a blank dot: each
// operation said as a map from new position to old one.
int source_line(Op op, int line, int at, int size) {
    switch (op) {
    case Op::kInsertRowUp:
    case Op::kInsertColumnLeft:
        if (at == 0) return line;
        return line < at ? line + 1 : (line == at ? -1 : line);
    case Op::kInsertRowDown:
    case Op::kInsertColumnRight:
        if (at == size - 1) return line;
        return line > at ? line - 1 : (line == at ? -1 : line);
    case Op::kDeleteRowUp:
    case Op::kDeleteColumnLeft:
        if (at == size - 1) return line;
        return line == size - 1 ? -1 : (line >= at ? line + 1 : line);
    case Op::kDeleteRowDown:
    case Op::kDeleteColumnRight:
        if (at == 0) return line;
        return line == 0 ? -1 : (line <= at ? line - 1 : line);
    }
    return line;
}

bool moves_rows(Op op) {
    return op == Op::kInsertRowUp || op == Op::kInsertRowDown || op == Op::kDeleteRowUp || op == Op::kDeleteRowDown;
}

DotPicture shifted(const DotPicture& p, Op op, int cx, int cy) {
    DotPicture out(p.width, p.height);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (moves_rows(op)) {
                const int from = source_line(op, y, cy, p.height);
                // The sign is tested first, so that -1 never reaches at() as an index.
                out.set(x, y, from >= 0 && p.at(x, from));
            } else {
                const int from = source_line(op, x, cx, p.width);
                out.set(x, y, from >= 0 && p.at(from, y));
            }
        }
    }
    return out;
}

// One arrow key in one mode. `insert` picks the mode that is run and `op` the model's answer, so
// the two must name the same kind of shift.
struct Binding {
    const char* name;
    const char* mode_key;  // key-script name of the mode's key
    const char* arrow;
    Op op;
    bool insert;
};

const Binding kBindings[] = {
    {"F9 Up", "F9", "Up", Op::kInsertRowUp, true},
    {"F9 Down", "F9", "Down", Op::kInsertRowDown, true},
    {"F9 Left", "F9", "Left", Op::kInsertColumnLeft, true},
    {"F9 Right", "F9", "Right", Op::kInsertColumnRight, true},
    {"Shift-F9 Up", "Shift-F9", "Up", Op::kDeleteRowUp, false},
    {"Shift-F9 Down", "Shift-F9", "Down", Op::kDeleteRowDown, false},
    {"Shift-F9 Left", "Shift-F9", "Left", Op::kDeleteColumnLeft, false},
    {"Shift-F9 Right", "Shift-F9", "Right", Op::kDeleteColumnRight, false},
};

class ShiftCommands : public EditingTest {
protected:
    // Runs a mode with the given script queued; returns the bells it rang.
    int run_mode(bool insert, const std::string& script) {
        ed.rig().keys(script);
        return ed.bells_during([&] { insert ? p.add_row_column() : p.remove_row_column(); });
    }
};

TEST_P(ShiftCommands, EachArrowShiftsInItsDirection) {
    for (const Binding& b : kBindings) {
        SCOPED_TRACE(b.name);
        ed.load(glyph);
        cursor_to(5, 6);
        // The cursor stays put between the two presses, so the second shift works on the first
        // one's result at the same dot, just as the nested model calls do.
        const int bells = run_mode(b.insert, std::string("key ") + b.arrow + "\nkey " + b.arrow + "\nkey Esc\n");
        const DotPicture expected = shifted(shifted(glyph, b.op, 5, 6), b.op, 5, 6);
        EXPECT_EQ(ed.main_view(), expected);
        EXPECT_TRUE(ed.screen_shows(expected, true));
        EXPECT_EQ(bells, 1) << "only the bell at the start";
        EXPECT_TRUE(s.modified);
        EXPECT_EQ(s.cursor_x, 5);
        EXPECT_EQ(s.cursor_y, 6);
    }
}

TEST_P(ShiftCommands, InsertRowUpTwiceBlanksTwoRows) {
    cursor_to(5, 6);
    run_mode(true, "key Up\nkey Up\nkey F9\n");
    const DotPicture now = ed.main_view();
    for (int x = 0; x < ed.width(); ++x) {
        EXPECT_FALSE(now.at(x, 5));
        EXPECT_FALSE(now.at(x, 6));
        // Row 4 took old row 5 at the first press and old row 6 at the second; row 7 lies below
        // the cursor and never moved.
        EXPECT_EQ(now.at(x, 4), glyph.at(x, 6));
        EXPECT_EQ(now.at(x, 7), glyph.at(x, 7));
    }
}

// At the edge where a shift has nothing to move, nothing changes and the
// grid is not redrawn, but the glyph counts as modified.
TEST_P(ShiftCommands, ShiftsAtTheEdgesChangeNothing) {
    const int right = ed.width() - 1, bottom = ed.height() - 1;
    struct Edge {
        Op op;
        int x, y;
        EditCommand shift;
    };
    const Edge edges[] = {
        {Op::kInsertRowUp, 4, 0, commands::insert_row_up},
        {Op::kInsertRowDown, 4, bottom, commands::insert_row_down},
        {Op::kInsertColumnLeft, 0, 4, commands::insert_column_left},
        {Op::kInsertColumnRight, right, 4, commands::insert_column_right},
        {Op::kDeleteRowUp, 4, bottom, commands::delete_row_up},
        {Op::kDeleteRowDown, 4, 0, commands::delete_row_down},
        {Op::kDeleteColumnLeft, right, 4, commands::delete_column_left},
        {Op::kDeleteColumnRight, 0, 4, commands::delete_column_right},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(static_cast<int>(e.op));
        ed.load(glyph);
        cursor_to(e.x, e.y);
        const int px = ed.layout().grid_left + 3, py = ed.layout().grid_top + 3;
        ed.rig().surface.plot_pixel(px, py, 14);  // a redraw would paint over it
        EXPECT_EQ(edit(e.shift), Damage::nothing());
        EXPECT_EQ(ed.main_view(), glyph);
        EXPECT_EQ(shifted(glyph, e.op, e.x, e.y), glyph) << "the model agrees";
        EXPECT_EQ(ed.rig().pixel(px, py), 14);
        EXPECT_TRUE(s.modified);
    }
}

TEST_P(ShiftCommands, OtherKeysOnlyRingTheBell) {
    cursor_to(5, 6);
    // One bell at the start and one for each of the four keys the mode does not know; the closing
    // F9 is silent.
    EXPECT_EQ(run_mode(true, "key Shift-F9\nkey F1\nkey y\nkey KP8\nkey F9\n"), 5);
    EXPECT_EQ(ed.main_view(), glyph);
    EXPECT_TRUE(ed.rig().input.empty());

    // The start and the F9, which does not close this mode, ring; Right shifts and Shift-F9 closes
    // without a bell.
    EXPECT_EQ(run_mode(false, "key F9\nkey Right\nkey Shift-F9\n"), 2);
    EXPECT_EQ(ed.main_view(), shifted(glyph, Op::kDeleteColumnRight, 5, 6));
}

TEST_P(ShiftCommands, AMarkedBlockDoesNotLimitTheShiftAndStaysMarked) {
    s.block_mark = BlockMark::kMarked;
    s.block_x0 = 2, s.block_y0 = 2, s.block_x1 = 7, s.block_y1 = 9;
    cursor_to(5, 6);
    run_mode(false, "key Up\nkey Esc\n");
    const DotPicture expected = shifted(glyph, Op::kDeleteRowUp, 5, 6);
    EXPECT_EQ(ed.main_view(), expected);
    EXPECT_EQ(s.block_mark, BlockMark::kMarked);
    EXPECT_TRUE(ed.screen_shows(expected, true)) << "block cells repainted in the block colours";
}

INSTANTIATE_TEST_SUITE_P(Libraries, ShiftCommands, ::testing::ValuesIn(kGeometries), geometry_name);

// Here a column is a line of the record. On a solid glyph columns 1 to 5 take equally full columns
// 0 to 4, so the blank put in at column 0 is the one change to be seen, and it must reach all 24
// rows.
TEST(ShiftCommandsPrintArrangement, RemovingColumnFiveBlanksColumnZeroOverAllRows) {
    Editor ed(kAsc12x24);
    ed.load(solid(12, 24));
    ed.state().cursor_x = 5;
    ed.edit(commands::delete_column_right);
    const DotPicture now = ed.main_view();
    for (int y = 0; y < 24; ++y) {
        EXPECT_FALSE(now.at(0, y)) << y;
        for (int x = 1; x < 12; ++x) EXPECT_TRUE(now.at(x, y));
    }
}

}  // namespace
}  // namespace fonedit::testing
