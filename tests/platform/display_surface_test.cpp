/*
 * Draws on a DisplaySurface and reads pixels back, so that fills, borders, lines, images and text
 * are pinned to exact colours at exact places. Drawing goes through state that lasts between
 * calls: a colour, a fill mask, a pen position, a text colour and a text cursor, so a test's
 * result depends on the order of its calls. Text is checked cell by cell against Unifont glyphs.
 * Two tests compare whole screens: a fresh one against black, and a label drawn in one call
 * against the same label built in steps.
 */
#include "platform/display_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/text_glyphs.h"
#include "support/unifont.h"

namespace fonedit {
namespace {

using testing::unifont_glyph;

class Surface : public ::testing::Test {
protected:
    DisplaySurface s;

    // Leaves the mask off and the drawing colour at `colour`, so a test sets its own colour
    // afterwards; the text colour stays as it was.
    void fill_all(int colour) {
        s.set_fill_mask(nullptr);
        s.set_color(colour);
        s.rectangle(RectStyle::kFill, 0, 0, 639, 479);
    }
    // Pixels of the cell (row, column) as drawn, against a glyph of `width`.
    void expect_cell(int row, int column, const testing::UnifontGlyph& ref, int on, int off) {
        // Row 3, column 5 starts at pixel (32, 32). A failed ASSERT here leaves only this helper,
        // and the calling test goes on.
        const int x0 = 8 * (column - 1), y0 = 16 * (row - 1);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < ref.width; ++x) {
                ASSERT_EQ(s.pixel(x0 + x, y0 + y), ref.bit(x, y) ? on : off) << "x " << x << " y " << y;
            }
        }
    }
};

TEST_F(Surface, SolidFillInclusiveAnyOrder) {
    s.set_color(12);
    s.rectangle(RectStyle::kFill, 20, 15, 10, 5);
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 30; ++x) {
            bool inside = x >= 10 && x <= 20 && y >= 5 && y <= 15;
            ASSERT_EQ(s.pixel(x, y), inside ? 12 : 0) << x << "," << y;
        }
    }
    s.rectangle(RectStyle::kFill, 630, 470, 700, 500);  // clipped, no harm
    EXPECT_EQ(s.pixel(639, 479), 12);
}

TEST_F(Surface, MaskedFillLeavesZeroBits) {
    fill_all(9);
    const uint8_t mask[8] = {0x81, 0x42, 0x24, 0x18, 0x24, 0x42, 0x81, 0x00};
    s.set_fill_mask(mask);
    s.set_color(5);
    s.rectangle(RectStyle::kFill, 3, 2, 40, 30);
    for (int y = 0; y < 35; ++y) {
        for (int x = 0; x < 45; ++x) {
            bool inside = x >= 3 && x <= 40 && y >= 2 && y <= 30;
            // At (3, 2) mask row 2 is 0x24, and 0x24 >> 4 = 2 is even, so the 9 stays; at (5, 2)
            // the shift is 2, 0x24 >> 2 = 9 is odd, and the 5 is drawn.
            bool bit = (mask[y % 8] >> (7 - x % 8)) & 1;
            ASSERT_EQ(s.pixel(x, y), inside && bit ? 5 : 9) << x << "," << y;
        }
    }
    s.set_fill_mask(nullptr);
    s.rectangle(RectStyle::kFill, 3, 2, 40, 30);
    // Mask row 7 is 0x00, so this pixel can only have turned 5 with the mask off.
    EXPECT_EQ(s.pixel(4, 7), 5);
}

TEST_F(Surface, BorderIsOnePixel) {
    fill_all(1);
    s.set_color(6);
    s.rectangle(RectStyle::kBorder, 50, 40, 10, 20);
    for (int y = 15; y < 45; ++y) {
        for (int x = 5; x < 55; ++x) {
            bool inside = x >= 10 && x <= 50 && y >= 20 && y <= 40;
            bool edge = inside && (x == 10 || x == 50 || y == 20 || y == 40);
            ASSERT_EQ(s.pixel(x, y), edge ? 6 : 1) << x << "," << y;
        }
    }
}

TEST_F(Surface, BresenhamLinesBothEndsInclusive) {
    s.set_color(3);
    s.move_to(0, 0);
    s.line_to(5, 2);
    // The exact heights for x from 0 to 5 are 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to 0, 0, 1,
    // 1, 2 and 2.
    const int expected[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
    int count = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) count += s.pixel(x, y) == 3;
    // With the six expected pixels checked below, a count of six leaves no room for strays in this
    // corner.
    EXPECT_EQ(count, 6);
    for (auto& p : expected) EXPECT_EQ(s.pixel(p[0], p[1]), 3) << p[0] << "," << p[1];

    s.clear_screen();
    s.move_to(100, 200);
    s.line_to(100, 190);  // vertical, upwards; the pen follows
    s.line_to(97, 190);
    for (int y = 190; y <= 200; ++y) EXPECT_EQ(s.pixel(100, y), 3);
    for (int x = 97; x <= 100; ++x) EXPECT_EQ(s.pixel(x, 190), 3);
    EXPECT_EQ(s.pixel(100, 201), 0);
    EXPECT_EQ(s.pixel(96, 190), 0);
}

TEST_F(Surface, PlotAndClear) {
    s.plot_pixel(7, 8, 13);
    s.plot_pixel(-1, 8, 13);
    s.plot_pixel(640, 480, 13);
    EXPECT_EQ(s.pixel(7, 8), 13);
    EXPECT_EQ(s.pixel(6, 8), 0);
    EXPECT_EQ(s.pixel(8, 8), 0);
    s.clear_screen();
    EXPECT_EQ(s.pixel(7, 8), 0);
}

// A screen as made is black, and clearing it leaves black whatever was
// the first thing drawn on it: clearing skips the writes only while
// nothing has been drawn, which every drawing operation must count.
TEST(FreshSurface, IsBlackAndClearsToBlackAfterAnyFirstDrawing) {
    auto all_black = [](const DisplaySurface& d) {
        return std::all_of(d.pixels(), d.pixels() + 640 * 480, [](uint8_t p) { return p == 0; });
    };
    const uint8_t row[4] = {1, 2, 3, 4};
    // Built by hand instead of by get_image, so it has to stay in the layout put_image reads.
    const uint8_t image[4 + 4] = {2, 0, 2, 0, 5, 6, 7, 8};
    // The lambdas capture nothing, which lets them turn into plain function pointers; what they
    // need comes in as arguments. A new drawing operation needs an entry here.
    const std::pair<const char*, void (*)(DisplaySurface&, const uint8_t*, const uint8_t*)> firsts[] = {
        {"plot", [](DisplaySurface& d, const uint8_t*, const uint8_t*) { d.plot_pixel(3, 4, 9); }},
        {"fill", [](DisplaySurface& d, const uint8_t*, const uint8_t*) { d.rectangle(RectStyle::kFill, 0, 0, 9, 9); }},
        {"border", [](DisplaySurface& d, const uint8_t*, const uint8_t*) { d.rectangle(RectStyle::kBorder, 5, 5, 50, 50); }},
        {"line", [](DisplaySurface& d, const uint8_t*, const uint8_t*) { d.move_to(0, 0), d.line_to(100, 37); }},
        {"lines down", [](DisplaySurface& d, const uint8_t*, const uint8_t*) { d.vertical_lines(10, 16, 5, 0, 99); }},
        {"rows", [](DisplaySurface& d, const uint8_t* r, const uint8_t*) { d.put_rows(20, 30, 40, r, 4); }},
        {"image", [](DisplaySurface& d, const uint8_t*, const uint8_t* i) { d.put_image(8, 8, i, ImageAction::kCopy); }},
        {"text", [](DisplaySurface& d, const uint8_t*, const uint8_t*) { d.output_text("Ab\xc7\xf8"); }},
        {"text on band", [](DisplaySurface& d, const uint8_t*, const uint8_t*) { d.output_text_on_band("Ab", 3, 80); }},
        {"counted text", [](DisplaySurface& d, const uint8_t*, const uint8_t*) { d.output_text_n("\x01\x02", 2); }},
    };
    for (const auto& [name, draw] : firsts) {
        SCOPED_TRACE(name);
        // A new surface for each entry, because only the first drawing on it can show up an
        // operation that is not counted.
        DisplaySurface fresh;
        EXPECT_TRUE(all_black(fresh));
        fresh.set_color(14);
        draw(fresh, row, image);
        EXPECT_FALSE(all_black(fresh));
        // The copy is cleared first: it has to carry over that something was drawn, or its clear
        // would skip the writes and leave the drawing.
        DisplaySurface copy = fresh;
        copy.clear_screen();
        EXPECT_TRUE(all_black(copy));
        fresh.clear_screen();
        EXPECT_TRUE(all_black(fresh));
    }
}

TEST_F(Surface, GetAndOrPutImage) {
    s.set_color(1);
    s.rectangle(RectStyle::kFill, 16, 32, 31, 47);
    s.plot_pixel(20, 40, 2);
    std::vector<uint8_t> buffer(s.image_size(16, 32, 31, 47));
    ASSERT_GE(buffer.size(), 16u * 16u);
    s.get_image(16, 32, 31, 47, buffer.data());
    s.set_color(4);
    s.rectangle(RectStyle::kFill, 0, 0, 639, 479);
    s.plot_pixel(21, 40, 8);
    s.put_image(16, 32, buffer.data(), ImageAction::kOr);
    EXPECT_EQ(s.pixel(16, 32), 5);   // 4 | 1
    EXPECT_EQ(s.pixel(20, 40), 6);   // 4 | 2
    EXPECT_EQ(s.pixel(21, 40), 9);   // 8 | 1
    EXPECT_EQ(s.pixel(15, 32), 4);   // outside the image
    EXPECT_EQ(s.pixel(32, 47), 4);
    s.put_image(100, 100, buffer.data(), ImageAction::kCopy);
    EXPECT_EQ(s.pixel(100, 100), 1);
    EXPECT_EQ(s.pixel(104, 108), 2);
}

TEST_F(Surface, AsciiCellIsDrawnWhole) {
    // On a ground of 9 a background pixel that the cell failed to write would show; a black ground
    // would hide it.
    fill_all(9);
    s.set_text_color(14);
    s.set_text_position(3, 5);
    EXPECT_EQ(s.output_text("A"), 0);
    expect_cell(3, 5, unifont_glyph('A'), 14, 0);
    EXPECT_EQ(s.text_row(), 3);
    EXPECT_EQ(s.text_column(), 6);
    EXPECT_EQ(s.pixel(8 * 5, 32), 9);  // the next cell is untouched
}

TEST_F(Surface, HanziOverTwoCells) {
    s.set_text_color(7);
    s.set_text_position(2, 10);
    s.output_text("\xB0\xA1");  // U+554A
    expect_cell(2, 10, unifont_glyph(0x554A), 7, 0);
    EXPECT_EQ(s.text_column(), 12);
}

TEST_F(Surface, LabelBandMergesColours) {
    // A label as draw_label makes it: band filled, copied, text drawn, copy ORed back.
    s.set_color(1);
    s.rectangle(RectStyle::kFill, 0, 384, 639, 399);
    std::vector<uint8_t> band(s.image_size(0, 384, 639, 399));
    s.get_image(0, 384, 639, 399, band.data());
    s.set_text_color(15 | 3);
    s.set_text_position(25, 1);
    s.output_text("S");
    // The text cell is 0 around its letter, so the OR brings back the band's 1 there, while lit
    // pixels give 15 | 1 = 15.
    s.put_image(0, 384, band.data(), ImageAction::kOr);
    expect_cell(25, 1, unifont_glyph('S'), 15, 1);
}

TEST_F(Surface, XorText) {
    fill_all(5);
    s.set_text_color(DisplaySurface::kXorText | 3);
    s.set_text_position(1, 1);
    s.output_text("W");
    // Lit pixels become 5 ^ 3 = 6; writing the same text again gives 6 ^ 3 = 5, and the letter is
    // gone.
    expect_cell(1, 1, unifont_glyph('W'), 5 ^ 3, 5);
    s.set_text_position(1, 1);
    s.output_text("W");
    expect_cell(1, 1, unifont_glyph('W'), 5, 5);
}

TEST_F(Surface, ColumnZeroCountsAsOne) {
    s.set_text_position(4, 0);
    EXPECT_EQ(s.text_column(), 1);
    s.set_text_color(2);
    s.output_text("x");
    expect_cell(4, 1, unifont_glyph('x'), 2, 0);
}

TEST_F(Surface, WrapPastColumnEighty) {
    s.set_text_color(15);
    s.set_text_position(1, 80);
    s.output_text("AB");
    expect_cell(1, 80, unifont_glyph('A'), 15, 0);
    expect_cell(2, 1, unifont_glyph('B'), 15, 0);
    EXPECT_EQ(s.text_row(), 2);
    EXPECT_EQ(s.text_column(), 2);

    // A Hanzi that would straddle column 80 goes whole to the next row.
    fill_all(9);
    s.set_text_position(5, 80);
    s.output_text("\xB0\xA1");
    // The first pixel of column 80 in row 5: a wrap that drew half the character there would have
    // overwritten the 9.
    EXPECT_EQ(s.pixel(8 * 79, 16 * 4), 9);
    expect_cell(6, 1, unifont_glyph(0x554A), 15, 0);
    EXPECT_EQ(s.text_row(), 6);
    EXPECT_EQ(s.text_column(), 3);
}

TEST_F(Surface, ConsoleControls) {
    s.set_text_color(15);
    s.set_text_position(10, 30);
    // After A, CR and LF lead to row 11, column 1. B lands there and C in column 2; the last CR
    // returns and D replaces B, leaving the cursor at column 2. The result 2 equals the number of
    // bell bytes.
    EXPECT_EQ(s.output_text("A\r\nB\a\aC\rD"), 2);
    expect_cell(10, 30, unifont_glyph('A'), 15, 0);
    expect_cell(11, 1, unifont_glyph('D'), 15, 0);  // C overdrawn after CR
    EXPECT_EQ(s.text_row(), 11);
    EXPECT_EQ(s.text_column(), 2);

    // Arrows and frame pieces are glyphs, never controls.
    s.set_text_position(12, 1);
    EXPECT_EQ(s.output_text("\x18\x19\x1A\x1B\x80\x89"), 0);
    EXPECT_EQ(s.text_column(), 7);

    // output_text_n draws control bytes as glyphs and does not stop at NUL.
    s.set_text_position(13, 1);
    // The count is given because the string holds a NUL; all four bytes take a cell, which puts Z
    // in column 4.
    s.output_text_n("\n\0\aZ", 4);
    EXPECT_EQ(s.text_row(), 13);
    EXPECT_EQ(s.text_column(), 5);
    expect_cell(13, 4, unifont_glyph('Z'), 15, 0);
    expect_cell(13, 1, unifont_glyph(0x25D9), 15, 0);  // CP437 0x0A
}

TEST_F(Surface, LoneHighBytesAndMissingPairs) {
    s.set_text_color(15);
    s.set_text_position(1, 1);
    // The literal is split because \xB0A would be read as one hex escape.
    s.output_text("\xB0" "A");  // 0xB0 then ASCII: two single cells
    EXPECT_EQ(s.text_column(), 3);
    expect_cell(1, 1, unifont_glyph(0x2591), 15, 0);
    expect_cell(1, 2, unifont_glyph('A'), 15, 0);

    s.set_text_position(2, 1);
    s.output_text_n("\xB0\xA1\xB0", 3);  // a Hanzi, then a lone lead byte at the end
    EXPECT_EQ(s.text_column(), 4);

    s.set_text_position(3, 1);
    s.output_text("\xAA\xA1!");  // zone 10 has no characters: still two cells
    EXPECT_EQ(s.text_column(), 4);
    expect_cell(3, 3, unifont_glyph('!'), 15, 0);
}

// A label's text drawn straight onto its band leaves what filling the
// band, copying it, drawing the text and ORing the copy back leaves; when
// it cannot (a control byte, XOR text, text past the band) it says so and
// draws nothing.
TEST(TextOnBand, IsTheBandFilledCopiedWrittenAndOredBack) {
    // The band lies on text row 4 from column 3 to last_column, and `direct` says whether the text
    // can be drawn straight onto it. The second case needs 13 columns, 3 to 15, and so fills its
    // band to the last one.
    struct Case {
        const char* text;
        int text_colour, last_column;
        bool direct;
    } cases[] = {
        {"Abc 12:30", 0x0E, 15, true},
        {"\xc7\xf8\xce\xbb\xc2\xeb: 16 01", 7, 15, true},  // Hanzi and ASCII
        {"\xa1\xa1\xfe\xfe", 3, 80, true},                   // a blank and a missing Hanzi
        {"Too long for the band", 7, 10, false},
        {"bell\a", 7, 15, false},
        {"cr\r", 7, 15, false},
        {"xor", 7 | DisplaySurface::kXorText, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DisplaySurface before;
        before.set_color(9);
        before.rectangle(RectStyle::kFill, 0, 0, 639, 479);  // something under the band and beside it
        // For last_column 15 the band is x 16 to 119 and y 48 to 63.
        const int x1 = 8 * (3 - 1), y1 = 16 * (4 - 1), x2 = 8 * c.last_column - 1, y2 = y1 + 15;
        before.set_color(5);
        before.rectangle(RectStyle::kFill, x1, y1, x2, y2);
        before.set_text_color(c.text_colour);
        before.set_text_position(4, 3);

        // Copied only after the colours and the cursor are set, so both ways start from the same
        // state.
        DisplaySurface direct = before;
        const bool drawn = direct.output_text_on_band(c.text, 5, c.last_column);
        EXPECT_EQ(drawn, c.direct);
        if (!drawn) {
            EXPECT_TRUE(std::equal(direct.pixels(), direct.pixels() + 640 * 480, before.pixels()));
            continue;
        }
        DisplaySurface ored = before;
        std::vector<uint8_t> copy(ored.image_size(x1, y1, x2, y2));
        // The band must be copied before the text is written, as the text's cells overwrite it
        // with 0. In the first case a lit pixel ends as 14 | 5 = 15 and the rest of the band as 0
        // | 5 = 5.
        ored.get_image(x1, y1, x2, y2, copy.data());
        ored.output_text(c.text);
        ored.put_image(x1, y1, copy.data(), ImageAction::kOr);
        EXPECT_TRUE(std::equal(direct.pixels(), direct.pixels() + 640 * 480, ored.pixels()));
        EXPECT_EQ(direct.text_column(), ored.text_column());
        EXPECT_EQ(direct.text_row(), ored.text_row());
    }
}

}  // namespace
}  // namespace fonedit
