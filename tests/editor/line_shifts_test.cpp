// The eight row and column shifts on bitmaps alone: against glyphs drawn
// by hand, against the record's byte groups, and each undone by its
// opposite.
#include <gtest/gtest.h>

#include <vector>

#include "editor/line_shifts.h"
#include "support/dot_picture.h"
#include "support/geometry.h"

namespace fonedit::testing {
namespace {

using edits::LineShift;

const GlyphLayout k16x16{16, 16, false};
const GlyphLayout k12x24{12, 24, true};

// Rows 0 to 4 and 15 of a 16x16 glyph; the cursor stands on row 2.
const DotPicture kRows = sketch(16, 16, {"#", ".#", "..#", "...#", "....#", "", "", "", "", "", "", "", "", "", "", "#..#"});
// Rows 0 and 23 of a 12x24 glyph, whose columns are its record's lines;
// the cursor stands on column 3.
DotPicture columns(const char* top, const char* bottom) {
    DotPicture p = sketch(12, 24, {top});
    const DotPicture b = sketch(12, 24, {bottom}, 0, 23);
    for (int x = 0; x < 12; ++x) p.set(x, 23, b.at(x, 23));
    return p;
}
const DotPicture kColumns = columns("##.#...#..#.", "#..##.....##");

struct DrawnShift {
    const char* name;
    LineShift shift;
    GlyphLayout layout;
    DotPicture before, after;
    GlyphDot cursor;
};

const DrawnShift kDrawnShifts[] = {
    {"insert row up", LineShift::kInsertRowUp, k16x16, kRows,
     sketch(16, 16, {".#", "..#", "", "...#", "....#", "", "", "", "", "", "", "", "", "", "", "#..#"}), {5, 2}},
    {"insert row down", LineShift::kInsertRowDown, k16x16, kRows,
     sketch(16, 16, {"#", ".#", "", "..#", "...#", "....#"}), {5, 2}},
    {"delete row up", LineShift::kDeleteRowUp, k16x16, kRows,
     sketch(16, 16, {"#", ".#", "...#", "....#", "", "", "", "", "", "", "", "", "", "", "#..#", ""}), {5, 2}},
    {"delete row down", LineShift::kDeleteRowDown, k16x16, kRows,
     sketch(16, 16, {"", "#", ".#", "...#", "....#", "", "", "", "", "", "", "", "", "", "", "#..#"}), {5, 2}},
    {"insert column left", LineShift::kInsertColumnLeft, k12x24, kColumns, columns("#.#....#..#.", "..#.#.....##"),
     {3, 7}},
    {"insert column right", LineShift::kInsertColumnRight, k12x24, kColumns, columns("##..#...#..#", "#...##.....#"),
     {3, 7}},
    {"delete column left", LineShift::kDeleteColumnLeft, k12x24, kColumns, columns("##....#..#..", "#..#.....##."),
     {3, 7}},
    {"delete column right", LineShift::kDeleteColumnRight, k12x24, kColumns, columns(".##....#..#.", ".#..#.....##"),
     {3, 7}},
};

TEST(LineShifts, HandDrawnCases) {
    for (const DrawnShift& c : kDrawnShifts) {
        SCOPED_TRACE(c.name);
        GlyphBitmap b = bitmap_of(c.layout, c.before);
        EXPECT_TRUE(edits::shift_lines(b, c.layout, c.shift, c.cursor));
        EXPECT_EQ(picture_of(c.layout, b), c.after);
    }
}

// Each shift with the cursor on the edge it moves towards: nothing to move.
TEST(LineShifts, AtTheFirstAndLastLineNothingMoves) {
    for (const GlyphLayout& layout : {k16x16, k12x24, GlyphLayout{24, 24, false}}) {
        const int r = layout.width - 1, b = layout.height - 1;
        const struct {
            LineShift shift;
            GlyphDot cursor;
        } edges[] = {
            {LineShift::kInsertRowUp, {4, 0}},      {LineShift::kInsertRowDown, {4, b}},
            {LineShift::kInsertColumnLeft, {0, 4}}, {LineShift::kInsertColumnRight, {r, 4}},
            {LineShift::kDeleteRowUp, {4, b}},      {LineShift::kDeleteRowDown, {4, 0}},
            {LineShift::kDeleteColumnLeft, {r, 4}}, {LineShift::kDeleteColumnRight, {0, 4}},
        };
        const GlyphBitmap full = bitmap_of(layout, solid(layout.width, layout.height));
        for (const auto& e : edges) {
            SCOPED_TRACE(static_cast<int>(e.shift));
            GlyphBitmap g = full;
            EXPECT_FALSE(edits::shift_lines(g, layout, e.shift, e.cursor));
            EXPECT_EQ(g, full);
        }
    }
}

class RealGlyphShifts : public ::testing::TestWithParam<ScreenGeometry> {
protected:
    const GlyphLayout layout = GetParam().layout();
    const int w = layout.width, h = layout.height;
    const DotPicture glyph = unifont_picture(w == h ? U'\u6C49' : U'R', w, h);
    const GlyphBitmap bytes = bitmap_of(layout, glyph);

    GlyphBitmap shifted(LineShift s, GlyphDot at) const {
        GlyphBitmap b = bytes;
        edits::shift_lines(b, layout, s, at);
        return b;
    }
};

// Along the record's own lines (rows in the display arrangement, columns
// in the print one) a shift moves whole byte groups: one taken out and a
// blank one put in.
TEST_P(RealGlyphShifts, AlongTheRecordLinesWholeByteGroupsMove) {
    const int g = layout.line_bytes(), lines = layout.line_count();
    const bool rows = !layout.print_layout;
    const LineShift ins_start = rows ? LineShift::kInsertRowUp : LineShift::kInsertColumnLeft;
    const LineShift ins_end = rows ? LineShift::kInsertRowDown : LineShift::kInsertColumnRight;
    const LineShift del_start = rows ? LineShift::kDeleteRowUp : LineShift::kDeleteColumnLeft;
    const LineShift del_end = rows ? LineShift::kDeleteRowDown : LineShift::kDeleteColumnRight;
    for (int at = 1; at < lines - 1; at += 3) {
        SCOPED_TRACE(at);
        const GlyphDot cursor = rows ? GlyphDot{1, at} : GlyphDot{at, 1};
        const std::vector<uint8_t> groups(bytes.begin(), bytes.begin() + layout.bitmap_bytes());
        const std::vector<uint8_t> blank(g, 0);
        // The record with group `take` removed and a blank one put in at `put`.
        auto moved = [&](int take, int put) {
            std::vector<uint8_t> out = groups;
            out.erase(out.begin() + take * g, out.begin() + (take + 1) * g);
            out.insert(out.begin() + put * g, blank.begin(), blank.end());
            return out;
        };
        auto record = [&](const GlyphBitmap& b) { return std::vector<uint8_t>(b.begin(), b.begin() + layout.bitmap_bytes()); };
        EXPECT_EQ(record(shifted(ins_start, cursor)), moved(0, at));
        EXPECT_EQ(record(shifted(ins_end, cursor)), moved(lines - 1, at));
        EXPECT_EQ(record(shifted(del_start, cursor)), moved(at, lines - 1));
        EXPECT_EQ(record(shifted(del_end, cursor)), moved(at, 0));
    }
}

// A shift and its opposite at the same dot give the glyph back but for the
// one line that was lost or blanked on the way.
TEST_P(RealGlyphShifts, EachShiftIsUndoneByItsOppositeButForOneLine) {
    const GlyphDot at{5, 6};
    struct Pair {
        LineShift first, then;
        GlyphRect blanked;
    };
    const Pair pairs[] = {
        {LineShift::kInsertRowDown, LineShift::kDeleteRowUp, {0, h - 1, w - 1, h - 1}},
        {LineShift::kInsertRowUp, LineShift::kDeleteRowDown, {0, 0, w - 1, 0}},
        {LineShift::kDeleteRowUp, LineShift::kInsertRowDown, {0, 6, w - 1, 6}},
        {LineShift::kDeleteRowDown, LineShift::kInsertRowUp, {0, 6, w - 1, 6}},
        {LineShift::kInsertColumnRight, LineShift::kDeleteColumnLeft, {w - 1, 0, w - 1, h - 1}},
        {LineShift::kInsertColumnLeft, LineShift::kDeleteColumnRight, {0, 0, 0, h - 1}},
        {LineShift::kDeleteColumnLeft, LineShift::kInsertColumnRight, {5, 0, 5, h - 1}},
        {LineShift::kDeleteColumnRight, LineShift::kInsertColumnLeft, {5, 0, 5, h - 1}},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(static_cast<int>(p.first));
        GlyphBitmap b = shifted(p.first, at);
        EXPECT_NE(picture_of(layout, b), glyph) << "the glyph has dots on every side of the cursor";
        EXPECT_TRUE(edits::shift_lines(b, layout, p.then, at));
        EXPECT_EQ(picture_of(layout, b), painted(glyph, p.blanked, false));
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, RealGlyphShifts, ::testing::ValuesIn(kGeometries), geometry_name);

}  // namespace
}  // namespace fonedit::testing
