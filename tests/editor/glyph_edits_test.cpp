// The dot, block and whole-glyph edits on bitmaps alone, against glyphs
// drawn by hand and against rules on the record bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/glyph_edits.h"
#include "support/dot_picture.h"
#include "support/geometry.h"

namespace fonedit::testing {
namespace {

// The last value is print_layout. When false the bytes run along rows: 16 rows of 2 bytes, or 24
// rows of 3. When true they run down columns: 12 columns of 3 bytes, 36 in all.
const GlyphLayout k16x16{16, 16, false};
const GlyphLayout k24x24{24, 24, false};
const GlyphLayout k12x24{12, 24, true};

// Bit i moves to bit 7 - i, so B0h becomes 0Dh.
uint8_t reversed_bits(uint8_t b) {
    uint8_t out = 0;
    for (int i = 0; i < 8; ++i) out = static_cast<uint8_t>(out | (((b >> i) & 1) << (7 - i)));
    return out;
}

// The record's bytes in reverse order, each with its bits reversed: the
// glyph turned by half a turn, in either arrangement.
GlyphBitmap half_turned_bytes(const GlyphBitmap& b, const GlyphLayout& layout) {
    // Starting from a copy keeps the bytes past the record, so the result can be compared with a
    // whole edited bitmap. In a 16x16 glyph the high bit of byte 0, dot (0, 0), becomes the low
    // bit of byte 31, dot (15, 15).
    GlyphBitmap out = b;
    const int n = layout.bitmap_bytes();
    for (int i = 0; i < n; ++i) out[i] = reversed_bits(b[n - 1 - i]);
    return out;
}

// A glyph with bytes past the record set, which no edit may touch.
GlyphBitmap with_tail(const GlyphLayout& layout, const DotPicture& p) {
    GlyphBitmap b = bitmap_of(layout, p);
    std::fill(b.begin() + layout.bitmap_bytes(), b.end(), 0x5A);
    return b;
}

// One edit with the glyph drawn before and after it. Rectangles name their first and last dots,
// both included, so {0, 0, 0, 0} is a single dot and {13, 13, 15, 15} is three by three.
struct DrawnCase {
    const char* name;
    GlyphLayout layout;
    DotPicture before, after;
    std::function<GlyphRect(GlyphBitmap&, const GlyphLayout&)> edit;
    GlyphRect changed;  // what the edit reports; ignored for the whole-glyph turn
};

// Gives the turn the same signature as the block edits so that it fits in the table; the returned
// {} matches the {} its cases give for `changed`.
GlyphRect turned(GlyphBitmap& b, const GlyphLayout& l) {
    edits::rotate_glyph(b, l);
    return {};
}

// The two numbers after a sketch's rows place its top left corner on the glyph; without them it
// lies at (0, 0). In the first mirror case the block spans columns 2 to 6, so column x goes to 8 -
// x: dots 2, 3 and 5 land on 6, 5 and 3, while the dot in column 7 is outside and stays.
const DrawnCase kDrawnCases[] = {
    {"invert a one-dot block at the top left", k16x16, sketch(16, 16, {"##"}), sketch(16, 16, {".#"}),
     [](GlyphBitmap& b, const GlyphLayout& l) { return edits::invert_dots(b, l, {0, 0, 0, 0}); },
     {0, 0, 0, 0}},
    {"invert a block in the bottom right corner", k16x16, sketch(16, 16, {".#..", "..#.", "###."}, 12, 13),
     sketch(16, 16, {"..##", ".#.#", "#..#"}, 12, 13),
     [](GlyphBitmap& b, const GlyphLayout& l) { return edits::invert_dots(b, l, {13, 13, 15, 15}); },
     {13, 13, 15, 15}},
    {"a block reaching past the edges changes its part on the glyph", k16x16, DotPicture(16, 16),
     sketch(16, 16, {"##", "##"}, 14, 14),
     [](GlyphBitmap& b, const GlyphLayout& l) { return edits::invert_dots(b, l, {14, 14, 17, 17}); },
     {14, 14, 15, 15}},
    {"fill a block along the top edge", k24x24, sketch(24, 24, {"#"}, 2, 0),
     sketch(24, 24, {"#####", ".####"}, 2, 0),
     [](GlyphBitmap& b, const GlyphLayout& l) { return edits::paint_dots(b, l, {3, 0, 6, 1}, true); },
     {3, 0, 6, 1}},
    {"clear a block in the bottom left corner of the print arrangement", k12x24,
     sketch(12, 24, {"###", "###", "###", "###"}, 0, 20), sketch(12, 24, {"###", "..#", "..#", "..#"}, 0, 20),
     [](GlyphBitmap& b, const GlyphLayout& l) { return edits::paint_dots(b, l, {0, 21, 1, 23}, false); },
     {0, 21, 1, 23}},
    {"mirror a block; the dot right of it stays", k16x16, sketch(16, 16, {"##.#..", "#....#"}, 2, 4),
     sketch(16, 16, {".#.##.", "....##"}, 2, 4),
     [](GlyphBitmap& b, const GlyphLayout& l) { return edits::mirror_dots(b, l, {2, 4, 6, 5}); },
     {2, 4, 6, 5}},
    {"mirror a block one column wide", k24x24, sketch(24, 24, {"#"}, 5, 5), sketch(24, 24, {"#"}, 5, 5),
     [](GlyphBitmap& b, const GlyphLayout& l) { return edits::mirror_dots(b, l, {5, 0, 5, 23}); },
     {5, 0, 5, 23}},
    {"mirror the whole print-arrangement glyph", k12x24, sketch(12, 24, {"##.", "#.."}),
     sketch(12, 24, {".##", "..#"}, 9, 0),
     [](GlyphBitmap& b, const GlyphLayout& l) { return edits::mirror_dots(b, l, {0, 0, 11, 23}); },
     {0, 0, 11, 23}},
    {"turn an L in the top left corner a quarter anticlockwise", k16x16, sketch(16, 16, {"#..", "#..", "###"}),
     sketch(16, 16, {"..#", "..#", "###"}, 0, 13), turned, {}},
    {"turn the right column's top into the top row's left", k24x24, sketch(24, 24, {".#", ".#"}, 22, 0),
     sketch(24, 24, {"##"}), turned, {}},
    {"turn the 12x24 glyph by a half", k12x24, sketch(12, 24, {"##", "#."}), sketch(12, 24, {".#", "##"}, 10, 22),
     turned, {}},
};

TEST(GlyphEdits, HandDrawnCases) {
    for (const DrawnCase& c : kDrawnCases) {
        SCOPED_TRACE(c.name);
        GlyphBitmap b = with_tail(c.layout, c.before);
        const GlyphRect changed = c.edit(b, c.layout);
        EXPECT_EQ(picture_of(c.layout, b), c.after);
        if (!c.changed.empty()) {
            EXPECT_EQ(changed, c.changed);
        }
        // The picture shows only the dots of the record, so a write past its end has to be looked
        // for in the bytes.
        EXPECT_TRUE(std::all_of(b.begin() + c.layout.bitmap_bytes(), b.end(), [](uint8_t v) { return v == 0x5A; }));
    }
}

TEST(GlyphEdits, PutDotReportsAChangeAndLeavesDotsOffTheGlyph) {
    GlyphBitmap b{};
    EXPECT_TRUE(edits::put_dot(b, k12x24, {3, 5}, true));
    GlyphBitmap want{};
    // Column 3 starts at byte 9, and row 5 is bit 7 - 5 = 2, hence 04h.
    want[9] = 0x04;  // column 3 of 3 bytes, row 5 in its first byte
    EXPECT_EQ(b, want);
    EXPECT_FALSE(edits::put_dot(b, k12x24, {3, 5}, true)) << "already set";
    // One dot beyond each edge. Without a range check (0, 24) would land in byte 3, which is dot
    // (1, 0) of the next column, and the comparison below would show it.
    for (GlyphDot off : {GlyphDot{12, 0}, GlyphDot{0, 24}, GlyphDot{-1, 0}, GlyphDot{0, -1}})
        EXPECT_FALSE(edits::put_dot(b, k12x24, off, true)) << off.x << "," << off.y;
    EXPECT_EQ(b, want);
    EXPECT_TRUE(edits::put_dot(b, k12x24, {3, 5}, false));
    EXPECT_EQ(b, GlyphBitmap{});

    // Row 15 starts at byte 30, so column 15 is the low bit of byte 31.
    edits::flip_dot(b, k16x16, {15, 15});
    EXPECT_EQ(b[31], 0x01);
    // Unchecked, this would set a bit in byte 32, just past the record; the final comparison
    // covers the whole bitmap and would find it.
    edits::flip_dot(b, k16x16, {16, 15});  // off the glyph: nothing
    edits::flip_dot(b, k16x16, {15, 15});
    EXPECT_EQ(b, GlyphBitmap{});
}

// On real glyphs of the three geometries.
class RealGlyphEdits : public ::testing::TestWithParam<ScreenGeometry> {
protected:
    // Members are initialised in the order declared, and each one below uses those above it, so
    // the order must stay.
    const GlyphLayout layout = GetParam().layout();
    const int w = layout.width, h = layout.height, n = layout.bitmap_bytes();
    const bool square = w == h;
    // Neither shape looks the same when mirrored or turned, so an edit that did nothing would not
    // pass for a correct one.
    const DotPicture glyph = unifont_picture(square ? U'\u6C49' : U'R', w, h);
    const GlyphBitmap bytes = with_tail(layout, glyph);
    const GlyphRect whole{0, 0, w - 1, h - 1};
};

TEST_P(RealGlyphEdits, WholeGlyphEditsFollowTheRecordBytes) {
    // On a nearly blank glyph many wrong edits would give the right bytes.
    ASSERT_GT(glyph.count(), 20);
    GlyphBitmap b = bytes;
    // Each line is a multiple of 8 dots long, so a record has no spare bits and inverting the
    // whole glyph complements full bytes.
    edits::invert_dots(b, layout, whole);
    for (int i = 0; i < n; ++i) EXPECT_EQ(b[i], static_cast<uint8_t>(~bytes[i])) << i;
    edits::paint_dots(b, layout, whole, true);
    EXPECT_TRUE(std::all_of(b.begin(), b.begin() + n, [](uint8_t v) { return v == 0xFF; }));
    // Runs on the bitmap just filled with FFh, so every zero must come from this call.
    edits::paint_dots(b, layout, whole, false);
    EXPECT_TRUE(std::all_of(b.begin(), b.begin() + n, [](uint8_t v) { return v == 0; }));
    EXPECT_TRUE(std::equal(b.begin() + n, b.end(), bytes.begin() + n)) << "bytes past the record";

    // Mirrored: in the display arrangement each row's bytes reversed with
    // their bits; in the print arrangement the columns' byte groups reversed.
    b = bytes;
    edits::mirror_dots(b, layout, whole);
    GlyphBitmap want = bytes;
    const int group = layout.line_bytes();
    for (int line = 0; line < layout.line_count(); ++line)
        for (int k = 0; k < group; ++k) {
            // In the 12x24 glyph column 0, bytes 0 to 2, takes bytes 33 to 35 in the same order,
            // because rows do not move. In a 24x24 row byte 0 takes byte 2 with its bits reversed.
            if (layout.print_layout)
                want[line * group + k] = bytes[(layout.line_count() - 1 - line) * group + k];
            else
                want[line * group + k] = reversed_bits(bytes[line * group + group - 1 - k]);
        }
    EXPECT_EQ(b, want);
}

TEST_P(RealGlyphEdits, TurnsComeBackToTheStart) {
    GlyphBitmap b = bytes;
    edits::rotate_glyph(b, layout);
    // The half-turn check further down would pass for quarter turns in either direction, so the
    // direction is settled here: the top left dot must come from the top right corner.
    if (square) {
        // A quarter anticlockwise: dot (x, y) comes from (w - 1 - y, x).
        const DotPicture once = picture_of(layout, b);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(once.at(x, y), glyph.at(w - 1 - y, x)) << x << "," << y;
        edits::rotate_glyph(b, layout);
    }
    // Both kinds stand at half a turn here: the square glyphs after two calls, the 12x24 one after
    // a single call.
    EXPECT_EQ(b, half_turned_bytes(bytes, layout));
    edits::rotate_glyph(b, layout);
    // Square glyphs need four calls for a full turn, the 12x24 glyph two.
    if (square) edits::rotate_glyph(b, layout);
    EXPECT_EQ(b, bytes);
}

TEST_P(RealGlyphEdits, BlockEditsChangeTheirRectangleOnly) {
    // All fit the narrowest glyph, 12 wide. They take in a single dot, a lone column whose rows 1
    // to 9 cross a byte boundary in the print arrangement, the bottom right corner and the whole
    // glyph.
    const GlyphRect rects[] = {{2, 3, 6, 5}, {4, 7, 4, 7}, {3, 1, 3, 9}, {w - 3, h - 4, w - 1, h - 1}, whole};
    struct Edit {
        const char* name;
        GlyphRect (*edit)(GlyphBitmap&, const GlyphLayout&, const GlyphRect&);
        DotPicture (*expect)(const DotPicture&, GlyphRect);
    };
    // The expected side works on dot pictures and never on record bytes, so a mistake in the byte
    // arrangement cannot cancel itself out. The lambdas capture nothing and so convert to plain
    // function pointers; paint_dots needs one to fix its last argument.
    const Edit block_edits[] = {
        {"invert", edits::invert_dots, [](const DotPicture& p, GlyphRect r) { return inverted(p, r); }},
        {"fill", [](GlyphBitmap& b, const GlyphLayout& l, const GlyphRect& r) { return edits::paint_dots(b, l, r, true); },
         [](const DotPicture& p, GlyphRect r) { return painted(p, r, true); }},
        {"clear",
         [](GlyphBitmap& b, const GlyphLayout& l, const GlyphRect& r) { return edits::paint_dots(b, l, r, false); },
         [](const DotPicture& p, GlyphRect r) { return painted(p, r, false); }},
        {"mirror", edits::mirror_dots, [](const DotPicture& p, GlyphRect r) { return mirrored(p, r); }},
    };
    for (const Edit& e : block_edits) {
        for (const GlyphRect& r : rects) {
            SCOPED_TRACE(std::string(e.name) + " on " + ::testing::PrintToString(r));
            // A fresh copy for each rectangle, since the expected picture is always worked out
            // from the unedited glyph.
            GlyphBitmap b = bytes;
            // These rectangles lie wholly on the glyph, so nothing is cut off and the report
            // equals the request.
            EXPECT_EQ(e.edit(b, layout, r), r);
            EXPECT_EQ(picture_of(layout, b), e.expect(glyph, r));
        }
    }
}

TEST_P(RealGlyphEdits, CopyAndExchangeMoveTheRecordBytesOnly) {
    const GlyphBitmap other = with_tail(layout, unifont_picture(square ? U'\u5B57' : U'g', w, h));
    GlyphBitmap a = bytes, b = other;
    // with_tail gives both bitmaps the same tail, and an exchange that also swapped the tails
    // would go unnoticed without this difference.
    b[n] = 0x11;  // a tail of its own
    edits::exchange_glyphs(a, b, layout);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + n, other.begin()));
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + n, bytes.begin()));
    EXPECT_EQ(a[n], 0x5A);
    EXPECT_EQ(b[n], 0x11);

    edits::copy_glyph(bytes, b, layout);
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + n, bytes.begin()));
    EXPECT_EQ(b[n], 0x11);
}

INSTANTIATE_TEST_SUITE_P(Libraries, RealGlyphEdits, ::testing::ValuesIn(kGeometries), geometry_name);

}  // namespace
}  // namespace fonedit::testing
