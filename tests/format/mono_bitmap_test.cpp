// The dot bitmaps' row and word operations against a dot-by-dot model:
// packing into bits, copying one bitmap over another at any offset, the
// ink box, and records in both arrangements.
#include <gtest/gtest.h>

#include <random>

#include "format/mono_bitmap.h"

namespace fonedit {
namespace {

// Compares the bitmap routines with plain loops over single dots, on bitmaps filled at random.
// Each test seeds its own generator with a fixed number, so a failure repeats, but adding or
// reordering draws changes the later bitmaps of that test. A percent of 0 gives a blank bitmap and
// 100 a full one. MonoBitmap holds a byte of 0 or 1 for each dot and PackedRows holds rows as
// bits; blit and ink_box have to give the same result for both.
MonoBitmap random_bitmap(int w, int h, std::mt19937& rng, int percent = 40) {
    MonoBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set(x, y, static_cast<int>(rng() % 100) < percent);
    return b;
}

TEST(MonoBitmap, PacksAndUnpacksDotsAsBitsMostSignificantFirst) {
    std::mt19937 rng(7);
    for (int count = 0; count <= 41; ++count) {
        const MonoBitmap dots = random_bitmap(count, 1, rng);
        // Starting from 0xEE shows whether unused bits are really cleared and not just left alone.
        // For 9 dots there are two bytes and the guard, and dot 8 is the top bit of the second
        // byte.
        std::vector<uint8_t> bits((count + 7) / 8 + 1, 0xEE);  // a guard byte past the end
        pack_dots(dots.dots.data(), count, bits.data());
        for (int x = 0; x < count; ++x) {
            ASSERT_EQ((bits[x / 8] >> (7 - x % 8)) & 1, dots.dots[x]) << count << " dots, dot " << x;
        }
        // At a multiple of 8 no byte is part-filled, and bits[count / 8] is already the guard.
        if (count % 8) {
            EXPECT_EQ(bits[count / 8] & (0xFF >> (count % 8)), 0) << "unused bits of " << count;
        }
        EXPECT_EQ(bits[(count + 7) / 8], 0xEE) << count << " dots wrote past their bytes";
        std::vector<uint8_t> back(count + 1, 9);
        unpack_dots(bits.data(), count, back.data());
        EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + count), dots.dots) << count;
        EXPECT_EQ(back[count], 9) << count << " dots unpacked past their end";
    }
}

TEST(MonoBitmap, BlitOrsTheDotsThatFallInsideAtAnyOffset) {
    std::mt19937 rng(11);
    const MonoBitmap src = random_bitmap(9, 7, rng);
    for (int y0 : {-8, -3, 0, 2, 5, 12}) {
        // The source is 9 by 7 dots and the target 8 by 6. At x -10 the source ends at column -2,
        // and at y 12 it starts below the last row, so offsets wholly outside are tried as well as
        // cut edges.
        for (int x0 : {-10, -4, 0, 3, 6, 11}) {
            // want is copied before the blit, with the ink already in dst: a blank source dot has
            // to leave that ink standing.
            MonoBitmap dst = random_bitmap(8, 6, rng, 20), want = dst;
            for (int y = 0; y < src.height; ++y)
                for (int x = 0; x < src.width; ++x)
                    if (src.get(x, y) && want.inside(x0 + x, y0 + y)) want.set(x0 + x, y0 + y, true);
            blit(src, dst, x0, y0);
            EXPECT_EQ(dst.dots, want.dots) << "at " << x0 << "," << y0;
        }
    }
}

TEST(MonoBitmap, InkBoxBoundsEverySetDot) {
    std::mt19937 rng(3);
    EXPECT_FALSE(ink_box(MonoBitmap(5, 4)).found);
    for (int percent : {1, 5, 50}) {
        for (int round = 0; round < 40; ++round) {
            const MonoBitmap b = random_bitmap(round % 2 ? 13 : 37, 11, rng, percent);  // a word and a tail, or several
            InkBox want;
            for (int y = 0; y < b.height; ++y)
                for (int x = 0; x < b.width; ++x) {
                    if (!b.get(x, y)) continue;
                    // The first dot found makes a box of one dot, which later dots widen. Right
                    // and bottom are the last inked column and row, not one past them.
                    if (!want.found) want = InkBox{true, x, y, x, y};
                    want.left = std::min(want.left, x), want.right = std::max(want.right, x);
                    want.top = std::min(want.top, y), want.bottom = std::max(want.bottom, y);
                }
            const InkBox got = ink_box(b);
            ASSERT_EQ(got.found, want.found);
            if (!want.found) continue;
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.right, want.right);
            EXPECT_EQ(got.top, want.top);
            EXPECT_EQ(got.bottom, want.bottom);
        }
    }
}

// Whole words and a tail, sparse to full (every byte of a word set).
TEST(MonoBitmap, DotCountCountsEverySetDot) {
    std::mt19937 rng(5);
    for (int percent : {0, 30, 100}) {
        for (int w = 1; w <= 25; w += 3) {
            const MonoBitmap b = random_bitmap(w, 3, rng, percent);
            int want = 0;
            for (uint8_t d : b.dots) want += d;
            EXPECT_EQ(dot_count(b), want) << w << " wide, " << percent << "%";
        }
    }
}

// Rows as files hold them: a window of up to 32 columns starting anywhere,
// inside the row, across its ends or outside it, and the ink box.
TEST(PackedRows, WindowsAndInkBoxAgreeWithTheDotsOfTheRows) {
    std::mt19937 rng(9);
    for (int width : {1, 7, 12, 24, 37}) {
        const MonoBitmap dots = random_bitmap(width, 5, rng, 30);
        PackedRows rows(width, dots.height);
        for (int y = 0; y < dots.height; ++y) pack_dots(dots.dots.data() + static_cast<size_t>(y) * width, width, rows.row(y));
        for (int from : {-40, -9, -8, -1, 0, 3, 8, 13, width - 1, width, width + 5}) {
            for (int count : {1, 12, 24, 32}) {
                uint32_t want = 0;
                for (int i = 0; i < count; ++i) {
                    // Dot i of the window is bit 31 - i, and columns outside the row read as 0:
                    // from -1, column 0 comes out as 0x40000000. Row 2 has rows on both sides, so
                    // a read that strays past an end can pick up a neighbour's dots.
                    const int x = from + i;
                    if (x >= 0 && x < width && dots.get(x, 2)) want |= 0x80000000u >> i;
                }
                ASSERT_EQ(rows.window(2, from, count), want) << width << " wide, from " << from << ", " << count;
            }
        }
        EXPECT_EQ(unpack_rows(rows).dots, dots.dots) << width;
        MonoBitmap from_rows(9, 6), from_dots(9, 6);
        blit(rows, from_rows, -2, 3);
        blit(dots, from_dots, -2, 3);
        EXPECT_EQ(from_rows.dots, from_dots.dots) << width;
        const InkBox got = ink_box(rows), want = ink_box(dots);
        ASSERT_EQ(got.found, want.found) << width;
        if (!want.found) continue;
        EXPECT_EQ(got.left, want.left) << width;
        EXPECT_EQ(got.right, want.right) << width;
        EXPECT_EQ(got.top, want.top) << width;
        EXPECT_EQ(got.bottom, want.bottom) << width;
    }
    EXPECT_FALSE(ink_box(PackedRows(9, 3)).found);
}

// Rows of whole bytes and the print arrangement's columns alike, and a
// bitmap smaller or larger than the record.
TEST(MonoBitmap, RecordsHoldEachDotWhereTheLayoutPutsIt) {
    std::mt19937 rng(5);
    const GlyphLayout layouts[] = {{16, 16, false}, {24, 24, false}, {12, 24, true}};
    for (const GlyphLayout& layout : layouts) {
        // The bitmap is smaller than the record, equal to it or larger: for 12x24 it is 9x21,
        // 12x24 or 14x26. Dots it lacks stay 0 in the record, and surplus ones are dropped.
        for (int extra : {-3, 0, 2}) {
            const MonoBitmap b = random_bitmap(layout.width + extra, layout.height + extra, rng);
            const std::vector<uint8_t> record = pack_record(b, layout);
            std::vector<uint8_t> want(static_cast<size_t>(layout.bitmap_bytes()), 0);
            // The loops run over the record's dots, so inside has to come before get when the
            // bitmap is the smaller one.
            for (int y = 0; y < layout.height; ++y)
                for (int x = 0; x < layout.width; ++x)
                    if (b.inside(x, y) && b.get(x, y)) layout.set(want.data(), x, y, true);
            EXPECT_EQ(record, want) << layout.width << "x" << layout.height << " from " << b.width << "x" << b.height;
            const MonoBitmap back = unpack_record(record.data(), layout);
            // The comparison is with the record and not with b, because dots of b beyond the
            // layout are lost in packing.
            for (int y = 0; y < layout.height; ++y)
                for (int x = 0; x < layout.width; ++x)
                    ASSERT_EQ(back.get(x, y), layout.get(record.data(), x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace fonedit
