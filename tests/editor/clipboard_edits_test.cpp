// The block clipboard's copy, cut and paste on bitmaps alone.
#include <gtest/gtest.h>

#include "editor/clipboard_edits.h"
#include "support/dot_picture.h"
#include "support/geometry.h"

namespace fonedit::testing {
namespace {

const GlyphLayout k16x16{16, 16, false};

// Reads the clip through dot() alone, so the comparisons do not depend on how the clipboard stores
// its dots.
DotPicture clip_picture(const BlockClipboard& clip) {
    DotPicture p(clip.clip_width, clip.clip_height);
    for (int y = 0; y < clip.clip_height; ++y)
        for (int x = 0; x < clip.clip_width; ++x) p.set(x, y, clip.dot(x, y));
    return p;
}

TEST(ClipboardEdits, ABlockAtTheCornerCopiedAndPastedCutOff) {
    const GlyphBitmap corner = bitmap_of(k16x16, sketch(16, 16, {"#.#", ".##"}, 13, 14));
    // The rectangle includes both corners, so columns 13 to 15 and rows 14 to 15 give a clip of 3
    // x 2 dots, touching the right and bottom edges.
    const BlockClipboard clip = edits::copy_block(corner, k16x16, {13, 14, 15, 15});
    EXPECT_TRUE(clip.clip_valid);
    EXPECT_EQ(clip_picture(clip), sketch(3, 2, {"#.#", ".##"}));

    struct Paste {
        GlyphDot at;
        DotPicture onto, want;
        // What paste_block must return: the part of the glyph it wrote, after cutting off at the
        // edges.
        GlyphRect written;
    };
    // At (14, 15) only "#." of the first row fits, so on a full glyph the dot at (15, 15) is
    // cleared and nothing else changes. At (13, 0) the whole clip fits, and its two clear dots
    // make holes at (14, 0) and (13, 1).
    const Paste pastes[] = {
        {{0, 0}, DotPicture(16, 16), sketch(16, 16, {"#.#", ".##"}), {0, 0, 2, 1}},
        // Opaque, and only the first two dots of the first row fit.
        {{14, 15}, solid(16, 16), painted(solid(16, 16), {15, 15, 15, 15}, false), {14, 15, 15, 15}},
        {{15, 15}, DotPicture(16, 16), sketch(16, 16, {"#"}, 15, 15), {15, 15, 15, 15}},
        {{13, 0}, solid(16, 16), painted(painted(solid(16, 16), {14, 0, 14, 0}, false), {13, 1, 13, 1}, false),
         {13, 0, 15, 1}},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(::testing::PrintToString(p.written));
        GlyphBitmap b = bitmap_of(k16x16, p.onto);
        EXPECT_EQ(edits::paste_block(b, k16x16, clip, p.at), p.written);
        EXPECT_EQ(picture_of(k16x16, b), p.want);
    }
}

TEST(ClipboardEdits, OneDotBlockAndEmptyClipboard) {
    const GlyphBitmap b = bitmap_of(k16x16, sketch(16, 16, {"#"}, 4, 4));
    BlockClipboard clip = edits::copy_block(b, k16x16, {4, 4, 4, 4});
    EXPECT_EQ(clip_picture(clip), sketch(1, 1, {"#"}));
    // A clear dot is still a clip of 1 x 1, not an empty clipboard, and it must replace the set
    // dot copied before.
    clip = edits::copy_block(b, k16x16, {5, 4, 5, 4});
    EXPECT_EQ(clip_picture(clip), sketch(1, 1, {"."}));

    GlyphBitmap onto = b;
    // A clipboard that never received a copy gives an empty rectangle, which tells the caller that
    // no dot was written.
    EXPECT_TRUE(edits::paste_block(onto, k16x16, BlockClipboard{}, {0, 0}).empty());
    EXPECT_EQ(onto, b) << "nothing to paste";
}

class RealGlyphClipboard : public ::testing::TestWithParam<ScreenGeometry> {
protected:
    // Must stay the first member: members are initialised in the order they are declared, and the
    // size, the shape test and both pictures are derived from it.
    const GlyphLayout layout = GetParam().layout();
    const int w = layout.width, h = layout.height;
    const bool square = w == h;
    const DotPicture glyph = unifont_picture(square ? U'\u6C49' : U'R', w, h);
    const DotPicture other = unifont_picture(square ? U'\u5B57' : U'g', w, h);
};

TEST_P(RealGlyphClipboard, CopyCutAndPasteMoveTheDotsOfTheBlock) {
    GlyphBitmap b = bitmap_of(layout, glyph);
    // The whole glyph over another at the top left gives the glyph back.
    const BlockClipboard whole = edits::copy_block(b, layout, {0, 0, w - 1, h - 1});
    GlyphBitmap onto = bitmap_of(layout, other);
    EXPECT_EQ(edits::paste_block(onto, layout, whole, {0, 0}), (GlyphRect{0, 0, w - 1, h - 1}));
    EXPECT_EQ(picture_of(layout, onto), glyph);

    // A block taller than the 12x24 glyph is wide, cut out and pasted cut off.
    const GlyphRect block{4, 2, 6, 15};
    BlockClipboard clip;
    // Copying left b unchanged, so the cut still works on the full glyph. The call fills clip and
    // returns the rectangle it cleared.
    EXPECT_EQ(edits::cut_block(b, layout, block, clip), block);
    EXPECT_EQ(picture_of(layout, b), painted(glyph, block, false));
    EXPECT_EQ(clip_picture(clip), cut_out(glyph, 4, 2, 6, 15));
    onto = bitmap_of(layout, other);
    // Two columns and five rows of the 3 x 14 clip fit here. On a 12 x 24 glyph that is (10, 19)
    // to (11, 23).
    EXPECT_EQ(edits::paste_block(onto, layout, clip, {w - 2, h - 5}), (GlyphRect{w - 2, h - 5, w - 1, h - 1}));
    EXPECT_EQ(picture_of(layout, onto), pasted(other, cut_out(glyph, 4, 2, 6, 15), w - 2, h - 5));
}

INSTANTIATE_TEST_SUITE_P(Libraries, RealGlyphClipboard, ::testing::ValuesIn(kGeometries), geometry_name);

// The clipboard outlives a switch of library: a 24x24 glyph pasted into a
// 16x16 one keeps its top left 16x16 dots.
TEST(ClipboardEdits, ABlockOfA24DotGlyphPastesIntoA16DotOneCutOff) {
    const GlyphLayout big{24, 24, false};
    const DotPicture glyph = unifont_picture(U'\u6C38', 24, 24);
    const BlockClipboard clip = edits::copy_block(bitmap_of(big, glyph), big, {0, 0, 23, 23});
    GlyphBitmap small{};
    // The limit comes from the layout of the glyph pasted into, not from the clip: 24 columns and
    // rows are offered, and 0 to 15 are written.
    EXPECT_EQ(edits::paste_block(small, k16x16, clip, {0, 0}), (GlyphRect{0, 0, 15, 15}));
    EXPECT_EQ(picture_of(k16x16, small), cut_out(glyph, 0, 0, 15, 15));
}

}  // namespace
}  // namespace fonedit::testing
