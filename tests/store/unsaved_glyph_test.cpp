// The file a modified glyph is kept in when a signal ends the run: its BDF
// rows dot for dot for both arrangements of the records, and its creation,
// which never writes over a file or through a symlink.
#include "store/unsaved_glyph.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/test_rig.h"

namespace fonedit {
namespace {

using testing::TempDir;

struct DotCase {
    const char* what;
    GlyphLayout layout;
    bool chinese;
    int code;
    int x, y;                  // the one dot set
    const char* encoding_line;
    std::string rows;          // the BITMAP rows
};

std::string rows_with(int count, int row, const std::string& set, const std::string& clear) {
    std::string rows;
    for (int y = 0; y < count; ++y) rows += (y == row ? set : clear) + "\n";
    return rows;
}

TEST(UnsavedGlyph, BdfRowsHoldTheDotsWhereverTheRecordKeepsThem) {
    const DotCase cases[] = {
        {"16x16 rows", GlyphLayout{16, 16, false}, true, 100, 9, 3, "ENCODING 8743", rows_with(16, 3, "0040", "0000")},
        {"24x24 rows", GlyphLayout{24, 24, false}, true, 1410, 0, 23, "ENCODING 12321",
         rows_with(24, 23, "800000", "000000")},
        {"12x24 columns", GlyphLayout{12, 24, true}, false, 65, 11, 7, "ENCODING 65", rows_with(24, 7, "0010", "0000")},
    };
    for (const DotCase& c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t record[72] = {};
        c.layout.set(record, c.x, c.y, true);
        UnsavedGlyph glyph{"KIND", c.chinese, c.layout, c.code, record};
        const std::string bdf = unsaved_glyph_bdf(glyph);
        EXPECT_NE(bdf.find(std::string(c.encoding_line) + "\n"), std::string::npos) << bdf;
        const std::size_t bitmap = bdf.find("BITMAP\n");
        ASSERT_NE(bitmap, std::string::npos);
        EXPECT_EQ(bdf.substr(bitmap + 7, c.rows.size()), c.rows);
        EXPECT_EQ(bdf.substr(bitmap + 7 + c.rows.size()), "ENDCHAR\nENDFONT\n");
    }
}

TEST(UnsavedGlyph, NewFileNeverOverwritesNorFollowsASymlink) {
    TempDir first, second;
    const uint8_t record[32] = {0xFF};
    const UnsavedGlyph glyph{"CHS16", true, GlyphLayout{16, 16, false}, 0, record};
    std::string error;
    // A directory that is not there is passed over.
    const std::vector<std::string> dirs{first.file("missing"), second.path()};
    EXPECT_EQ(keep_in_new_file(dirs, glyph, "one", &error), second.file("fonedit-unsaved-CHS16-01-01.bdf"));
    // The name in use, and the next one a symlink to a file of the user's.
    second.write_file("victim", "mine");
    ASSERT_EQ(::symlink(second.file("victim").c_str(), second.file("fonedit-unsaved-CHS16-01-01.2.bdf").c_str()), 0);
    EXPECT_EQ(keep_in_new_file(dirs, glyph, "two", &error), second.file("fonedit-unsaved-CHS16-01-01.3.bdf"));
    EXPECT_EQ(second.read_file("victim"), "mine");
    EXPECT_EQ(second.read_file("fonedit-unsaved-CHS16-01-01.bdf"), "one");
    EXPECT_EQ(second.read_file("fonedit-unsaved-CHS16-01-01.3.bdf"), "two");
    // No directory takes it: the reason comes back.
    EXPECT_EQ(keep_in_new_file({first.file("missing")}, glyph, "three", &error), "");
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace fonedit
