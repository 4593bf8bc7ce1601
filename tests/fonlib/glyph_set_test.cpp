// The glyphs the firmware formats encode, taken from a library: by
// character, with the records' own dots, and the characters it lacks named.
#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"
#include "fonlib/library/glyph_set.h"
#include "fonlib/library/library_file.h"

namespace fonedit::fonlib::testing {
namespace {

TEST(GlyphSet, AskedCharactersComeInOrderWithTheirRecordsDotsAndTheLackingNamed) {
    const Library chs24 = read_library(sample("CHS24"), "");
    const GlyphSet set = glyphs_of_library(chs24, ZoneRange{}, {U'国', U'啊', U'😀', U'啊'});
    ASSERT_EQ(set.glyphs.size(), 2u);
    EXPECT_EQ(set.glyphs[0].cp, U'啊');  // U+554A before U+56FD
    EXPECT_EQ(set.glyphs[1].cp, U'国');
    const int record = chs24.record_of_code_point(U'国');
    EXPECT_EQ(set.glyphs[1].record, record);
    EXPECT_EQ(set.glyphs[1].dots.dots, unpack_record(chs24.record(record), chs24.kind.layout()).dots);
    EXPECT_EQ(set.height, 24);
    ASSERT_EQ(set.lacking.size(), 1u);
    EXPECT_NE(set.lacking[0].find("U+1F600"), std::string::npos) << set.lacking[0];
    EXPECT_EQ(set.find(U'国'), &set.glyphs[1]);
    EXPECT_EQ(set.find(U'中'), nullptr);
}

TEST(GlyphSet, AWholeLibraryKeepsOnlyRecordsWithACharacter) {
    const Library ascii = read_library(sample("ASC12x24"), "");
    const GlyphSet set = glyphs_of_library(ascii, ZoneRange{});
    ASSERT_FALSE(set.glyphs.empty());
    for (const SetGlyph& g : set.glyphs) EXPECT_EQ(ascii.code_point(g.record), g.cp);
    EXPECT_NE(set.find(U'A'), nullptr);
    EXPECT_NE(set.find(U'é'), nullptr);  // code page 437's 130
    EXPECT_EQ(set.find(U'A')->dots.width, 12);
}

}  // namespace
}  // namespace fonedit::fonlib::testing
