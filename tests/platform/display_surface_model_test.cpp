// The surface's word-at-a-time fills, spans, image copies and text cells
// checked against a pixel-by-pixel model of the same operations, on random
// shapes that reach past every edge of the screen, over a screen of random
// colours. Before each operation a random rectangle is watched: one whose
// pixels the operation changed must be seen as written in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/display_surface.h"
#include "platform/text_glyphs.h"

namespace fonedit {
namespace {

constexpr int W = DisplaySurface::kWidth, H = DisplaySurface::kHeight;

// The operations as one pixel at a time, straight from their definitions.
struct Model {
    std::vector<uint8_t> px = std::vector<uint8_t>(W * H, 0);

    // Points off the screen are dropped and colours cut to four bits here, so the operations below
    // need no clipping: colour 31 is stored as 15.
    void set(int x, int y, int c) {
        if (x >= 0 && y >= 0 && x < W && y < H) px[y * W + x] = static_cast<uint8_t>(c & 0x0F);
    }
    // Off the screen reads as 0, which is what an image copied from past the edge must hold there.
    int get(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H ? px[y * W + x] : 0; }

    // Corners come in either order and both are included. The mask is 8 rows of 8 pixels tied to
    // the screen, not to the rectangle, with the high bit leftmost: x = 10 tests 0x80 >> 2 = 0x20.
    // The & 7 also keeps the index in range left of and above the screen, where -3 & 7 is 5 but -3
    // % 8 would be -3.
    void fill(int x1, int y1, int x2, int y2, int c, const uint8_t* mask) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                if (!mask || (mask[y & 7] & (0x80 >> (x & 7)))) set(x, y, c);
    }
    void border(int x1, int y1, int x2, int y2, int c) {
        const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x)
                if (x == l || x == r || y == t || y == b) set(x, y, c);
    }
    // The source is read in full before the first write, so an overlapping target never feeds
    // changed pixels back in. The corners must be in order here, unlike in fill.
    void image_op(int x1, int y1, int x2, int y2, int to_x, int to_y, ImageAction action) {
        std::vector<uint8_t> copy;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) copy.push_back(static_cast<uint8_t>(get(x, y)));
        std::size_t k = 0;
        for (int y = 0; y <= y2 - y1; ++y)
            for (int x = 0; x <= x2 - x1; ++x, ++k) {
                const int old = get(to_x + x, to_y + y), v = copy[k];
                set(to_x + x, to_y + y, action == ImageAction::kOr ? (old | v) : action == ImageAction::kXor ? (old ^ v) : v);
            }
    }
    // Rows and columns count from 1: row 3, column 5 starts at pixel (32, 32). A null glyph is
    // blank: it clears the cell in plain text and changes nothing in XOR text.
    void cell(int row, int column, const uint8_t* rows, int width, int colour) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < width; ++x) {
                const bool on = rows && (rows[y * (width / 8) + x / 8] & (0x80 >> (x % 8)));
                const int px_x = (column - 1) * 8 + x, px_y = (row - 1) * 16 + y;
                // XOR text touches only the lit pixels; plain text also writes 0 to the others,
                // wiping what lay under the cell.
                if (colour & DisplaySurface::kXorText) {
                    if (on) set(px_x, px_y, get(px_x, px_y) ^ (colour & 0x0F));
                } else {
                    set(px_x, px_y, on ? colour & 0x0F : 0);
                }
            }
    }
};

// A test draws the same thing on `surface` and `model`, then calls same(), which checks the watch,
// sets a new one and compares the two screens. A test that does not keep the model in step can
// call only noted().
class SurfaceModel : public ::testing::Test {
protected:
    DisplaySurface surface;
    Model model;
    // The fixture is made anew for each test, so each starts from this seed; one more call to
    // any() in a test shifts the random values after it.
    std::mt19937 rng{20240611};

    int any(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    uint64_t watch = 0;
    // The watched corners, which may lie off the screen, and the whole screen as it stood when the
    // watch began.
    int wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
    std::vector<uint8_t> before;

    void SetUp() override {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // On a black screen OR and XOR would give the same result, and a write of 0 would
                // not show.
                const int c = any(0, 15);
                surface.plot_pixel(x, y, c);
                model.set(x, y, c);
            }
        start_watch();
    }
    // Small rectangles most often, some reaching past the screen.
    void start_watch() {
        wx1 = any(-20, W + 5), wy1 = any(-20, H + 5);
        wx2 = wx1 + (any(0, 3) ? any(0, 30) : any(0, W));
        wy2 = wy1 + (any(0, 3) ? any(0, 20) : any(0, H));
        watch = surface.watch(wx1, wy1, wx2, wy2);
        before.assign(surface.pixels(), surface.pixels() + W * H);
    }
    ::testing::AssertionResult noted(const char* what, int step) {
        // Only a claim of no writes is tested: a watch reported as written passes even when no
        // pixel in it changed.
        if (!surface.unwritten_since(watch)) return ::testing::AssertionSuccess();
        for (int y = std::max(wy1, 0); y <= std::min(wy2, H - 1); ++y)
            for (int x = std::max(wx1, 0); x <= std::min(wx2, W - 1); ++x)
                if (surface.pixels()[y * W + x] != before[y * W + x])
                    return ::testing::AssertionFailure() << what << " step " << step << ": pixel (" << x << ", " << y
                                                         << ") changed in the watch unnoted";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult same(const char* what, int step) {
        // Must come before start_watch(), which overwrites the old watch and its snapshot.
        if (auto unnoted = noted(what, step); !unnoted) return unnoted;
        start_watch();
        if (std::memcmp(surface.pixels(), model.px.data(), model.px.size()) == 0)
            return ::testing::AssertionSuccess();
        for (int i = 0; i < W * H; ++i)
            if (surface.pixels()[i] != model.px[i])
                return ::testing::AssertionFailure() << what << " step " << step << ": pixel (" << i % W << ", "
                                                     << i / W << ") is " << int(surface.pixels()[i])
                                                     << ", expected " << int(model.px[i]);
        return ::testing::AssertionFailure();
    }
};

TEST_F(SurfaceModel, FillsBordersAndStraightLines) {
    const uint8_t cross[8] = {0x81, 0x42, 0x24, 0x18, 0x24, 0x42, 0x81, 0x00};
    const uint8_t stripes[8] = {0xFF, 0x00, 0xAA, 0x55, 0x0F, 0xF0, 0x01, 0x80};
    for (int step = 0; step < 400; ++step) {
        const int x1 = any(-40, W + 40), x2 = any(-40, W + 40), y1 = any(-40, H + 40), y2 = any(-40, H + 40);
        const int c = any(0, 31);  // only the low four bits count
        surface.set_color(c);
        switch (step % 5) {
            case 0:
            case 1: {
                // step % 10 is 0, 1, 5 or 6 here: 0 fills solid, 1 uses `cross`, 5 and 6 use
                // `stripes`.
                const uint8_t* mask = step % 10 == 0 ? nullptr : (step % 10 < 5 ? cross : stripes);
                surface.set_fill_mask(mask);
                surface.rectangle(RectStyle::kFill, x1, y1, x2, y2);
                surface.set_fill_mask(nullptr);
                model.fill(x1, y1, x2, y2, c, mask);
                break;
            }
            case 2:
                surface.rectangle(RectStyle::kBorder, x1, y1, x2, y2);
                model.border(x1, y1, x2, y2, c);
                break;
            case 3: {  // small boxes and cells, where the short spans are
                const int r = x1 + any(0, 40), b = y1 + any(0, 3);
                if (step % 2) {
                    surface.rectangle(RectStyle::kFill, x1, y1, r, b);
                    model.fill(x1, y1, r, b, c, nullptr);
                } else {
                    surface.rectangle(RectStyle::kBorder, x1, y1, r, b);
                    model.border(x1, y1, r, b, c);
                }
                break;
            }
            default:
                // A straight line is modelled as a fill one pixel thick, both ends included: step
                // 4 goes up or down, step 9 across.
                surface.move_to(x1, y1);
                if (step % 2) {
                    surface.line_to(x2, y1);
                    model.fill(x1, y1, x2, y1, c, nullptr);
                } else {
                    surface.line_to(x1, y2);
                    model.fill(x1, y1, x1, y2, c, nullptr);
                }
        }
        ASSERT_TRUE(same("shape", step));
    }
}

TEST_F(SurfaceModel, CombsOfVerticalLinesAsSingleLines) {
    for (int step = 0; step < 200; ++step) {
        // The comb may begin far left of the screen: from x = -300 at pitch 40 the first line to
        // show is k = 8, at 20. A count of 0 must draw nothing.
        const int x = any(-300, W + 20), pitch = any(1, 40), count = any(0, 30);
        const int y1 = any(-40, H + 40), y2 = any(-40, H + 40), c = any(0, 15);
        surface.set_color(c);
        surface.vertical_lines(x, pitch, count, y1, y2);
        for (int k = 0; k < count; ++k) model.fill(x + k * pitch, y1, x + k * pitch, y2, c, nullptr);
        ASSERT_TRUE(same("comb", step));
    }
}

TEST_F(SurfaceModel, ShortSpansOfEveryLength) {
    for (int n = 1; n <= 70; ++n) {
        const int x = any(-5, W - 1), y = any(0, H - 1), c = any(0, 15);
        surface.set_color(c);
        surface.rectangle(RectStyle::kFill, x, y, x + n - 1, y + 1);
        model.fill(x, y, x + n - 1, y + 1, c, nullptr);
        // Starts three rows below the top of the fill, which is two rows high, so the two never
        // overlap and one comparison covers both.
        surface.rectangle(RectStyle::kBorder, x, y + 3, x + n - 1, y + 6);
        model.border(x, y + 3, x + n - 1, y + 6, c);
        ASSERT_TRUE(same("span", n));
    }
}

TEST_F(SurfaceModel, ImagesCopiedAndMergedPastTheEdges) {
    for (int step = 0; step < 200; ++step) {
        const int x1 = any(-30, W + 10), y1 = any(-30, H + 10);
        const int x2 = x1 + any(0, 120), y2 = y1 + any(0, 40);
        const int to_x = any(-60, W), to_y = any(-50, H);
        const ImageAction action =
            std::vector<ImageAction>{ImageAction::kOr, ImageAction::kXor, ImageAction::kCopy}[static_cast<std::size_t>(step % 3)];
        std::vector<uint8_t> buffer(surface.image_size(x1, y1, x2, y2));
        surface.get_image(x1, y1, x2, y2, buffer.data());
        surface.put_image(to_x, to_y, buffer.data(), action);
        model.image_op(x1, y1, x2, y2, to_x, to_y, action);
        ASSERT_TRUE(same("image", step));
    }
}

TEST_F(SurfaceModel, TextCellsPlainAndXor) {
    for (int step = 0; step < 300; ++step) {
        // The last column is left out so that a Hanzi, two columns wide, stays on its row; the
        // model's cell does not wrap.
        const int row = any(1, DisplaySurface::kTextRows), column = any(1, DisplaySurface::kTextColumns - 1);
        const int colour = any(0, 15) | (step % 2 ? DisplaySurface::kXorText : 0);
        surface.set_text_color(colour);
        surface.set_text_position(row, column);
        if (step % 3 == 0) {
            const char hanzi[2] = {static_cast<char>(any(0xB0, 0xD7)), static_cast<char>(any(0xA1, 0xFE))};
            surface.output_text_n(hanzi, 2);
            // hanzi_glyph takes the bytes less 0xA0: 0xB0 0xA1 becomes 16 and 1.
            const uint8_t* glyph = hanzi_glyph(static_cast<uint8_t>(hanzi[0]) - 0xA0, static_cast<uint8_t>(hanzi[1]) - 0xA0);
            ASSERT_NE(glyph, nullptr);
            model.cell(row, column, glyph, 16, colour);
        } else {
            const char byte = static_cast<char>(any(0, 255));
            surface.output_text_n(&byte, 1);
            model.cell(row, column, byte_glyph(static_cast<uint8_t>(byte)), 8, colour);
        }
        ASSERT_TRUE(same("text", step));
    }
}

// The writes the tests above do not make: slanted lines, single pixels,
// rows put through a mask, text that scrolls the screen, a cleared screen.
TEST_F(SurfaceModel, EveryOtherWriteIsNotedInTheWatch) {
    const uint8_t stripes[8] = {0xFF, 0x00, 0xAA, 0x55, 0x0F, 0xF0, 0x01, 0x80};
    uint8_t row[W];
    for (int step = 0; step < 600; ++step) {
        const int x1 = any(-40, W + 40), x2 = any(-40, W + 40), y1 = any(-40, H + 40), y2 = any(-40, H + 40);
        surface.set_color(any(0, 15));
        switch (step % 6) {
        case 0:
            surface.move_to(x1, y1);
            surface.line_to(x2, y2);
            break;
        case 1: surface.plot_pixel(x1, y1, any(0, 15)); break;
        case 2:
            for (uint8_t& px : row) px = static_cast<uint8_t>(any(0, 15));
            surface.set_fill_mask(step % 4 == 0 ? stripes : nullptr);
            surface.put_rows(x1, y1, y1 + any(0, 20), row, any(1, W));
            surface.set_fill_mask(nullptr);
            break;
        case 3:
            // Rows 28 to 30 are the last three, so the line feed in the longer string can push
            // past the bottom and scroll the screen.
            surface.set_text_position(any(28, 30), any(1, 80));
            surface.set_text_color(any(0, 15) | (step % 2 ? DisplaySurface::kXorText : 0));
            surface.output_text(step % 4 == 1 ? "ab\n\xB0\xA1" : "xyz");
            break;
        case 4:
            surface.set_text_position(any(1, 30), any(1, 80));
            // From column 79 or 80 the three columns do not fit the band and nothing is drawn; a
            // watch still reported as unwritten is right then.
            surface.output_text_on_band("A\xB0\xA1", any(0, 15), 80);
            break;
        default:
            if (step % 60 == 5) surface.clear_screen();
        }
        ASSERT_TRUE(noted("write", step));
        start_watch();
    }
}

// A watch sees no write that falls outside it, and lasts until the
// surface has begun as many others as it keeps.
TEST_F(SurfaceModel, WatchKeepsWhatIsWrittenElsewhereAndEndsWithTheNext) {
    const uint64_t panel = surface.watch(0, 144, 119, 159);
    surface.set_color(3);
    // The fills stop right at the panel's edges, x = 120 against 119 and y = 160 against 159, and
    // text row 9 covers y 128 to 143, just above 144. None of them may count as a write in the
    // watch.
    surface.rectangle(RectStyle::kFill, 120, 0, 639, 479);
    surface.rectangle(RectStyle::kFill, 0, 160, 119, 479);
    surface.set_text_position(9, 1);
    surface.output_text_n("ABC", 3);
    EXPECT_TRUE(surface.unwritten_since(panel));
    surface.plot_pixel(119, 159, 1);
    EXPECT_FALSE(surface.unwritten_since(panel));
    const uint64_t again = surface.watch(0, 144, 119, 159);
    EXPECT_TRUE(surface.unwritten_since(again));
    const uint64_t other = surface.watch(0, 0, 0, 0);  // a watch elsewhere keeps this one
    EXPECT_TRUE(surface.unwritten_since(again));
    EXPECT_TRUE(surface.unwritten_since(other));
    // Taking over the place of `other` ends that handle at once, though nothing was drawn, and
    // spares the older watch.
    const uint64_t renewed = surface.watch(0, 0, 0, 0, other);  // in place of `other`
    EXPECT_TRUE(surface.unwritten_since(again));
    EXPECT_FALSE(surface.unwritten_since(other));
    // `again` is now followed by `renewed` and kWatches - 1 more, kWatches in all, so it is
    // dropped; `renewed` has only kWatches - 1 after it.
    for (int k = 1; k < DisplaySurface::kWatches; ++k) surface.watch(0, 0, 0, 0);
    EXPECT_FALSE(surface.unwritten_since(again)) << "the oldest watch ends";
    EXPECT_TRUE(surface.unwritten_since(renewed));
}

}  // namespace
}  // namespace fonedit
