// fonlib info on the sample libraries and on files that are not whole.
#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"

namespace fonedit::fonlib::testing {
namespace {

// Compares the whole output, so any change of wording or spacing fails. The figures agree with
// each other: 72 zones of 94 make 6768 records, and 72 bytes each make 487296.
TEST(Info, DescribesTheSongLibrary) {
    TempDir dir;
    const std::string lib = copy_sample(dir, "CHS24");
    ToolRun run = run_fonlib({"info", "CHS24.FON"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // Zone 55 ends at position 89: its last five positions hold no character.
    EXPECT_EQ(run.out,
              "file:     CHS24.FON\n"
              "kind:     CHS24 (Song, 24x24 dots, 72 bytes a record, rows of dots)\n"
              "size:     487296 bytes\n"
              "records:  6768, codes 16-01 to 87-94\n"
              "zones:    16-87 (72 zones)\n"
              "empty:    5 records\n");
}

// An ASCII library is addressed by plain byte codes, so a zones line must not appear at all. Its
// 36 bytes a record are 12 columns of 24 dots, 3 bytes each.
TEST(Info, DescribesTheAsciiLibraryWithoutZones) {
    ToolRun run = run_fonlib({"info", sample("ASC12x24")}, FONEDIT_SAMPLE_DIR);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("kind:     ASC12x24 (ASCII, 12x24 dots, 36 bytes a record, columns of dots)\n"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("records:  256, codes 0x00 to 0xFF\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("zones:"), std::string::npos) << run.out;
}

TEST(Info, CountsEmptyRecordsAtCharactersAndNamesTheContinuationFile) {
    TempDir dir;
    std::string chs16 = read_file(sample("CHS16"));
    // Fifteen zones of 94 records come before zone 16 in this library, so 16-01 is record 1410, at
    // byte 45120.
    const size_t ah = (15 * 94) * 32;  // 16-01
    chs16.replace(ah, 32, std::string(32, '\0'));
    write_file(dir.file("CHS16.FON"), chs16);
    write_file(dir.file("CHS16.AUX"), std::string(658 * 32, '\0'));

    ToolRun run = run_fonlib({"info", "CHS16.FON"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // The total takes in empty records at codes without a character too; the part in brackets
    // counts only the glyph blanked above.
    EXPECT_NE(run.out.find("empty:    735 records (1 at codes of characters)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("continued in CHS16.AUX: 658 records (zones 88-94)\n"), std::string::npos) << run.out;

    // Given by itself, the continuation file must still be numbered from zone 88, not from the
    // first zone of CHS16.FON.
    run = run_fonlib({"info", "CHS16.AUX"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("zones:    88-94 (7 zones)\n"), std::string::npos) << run.out;
}

// Zones 88-94 give 7 x 94 = 658 codes, so 42 of the 700 records have none. The zone range must
// stay the same, with the surplus reported after it.
TEST(Info, SaysWhenTheContinuationFileHoldsMoreThanItsCodes) {
    TempDir dir;
    copy_sample(dir, "CHS16");
    write_file(dir.file("CHS16.AUX"), std::string(700 * 32, '\0'));
    ToolRun run = run_fonlib({"info", "CHS16.FON"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("continued in CHS16.AUX: 700 records (zones 88-94), only the first 658 of which have codes\n"),
              std::string::npos) << run.out;
}

TEST(Info, ReportsAPartZoneAndBytesBeyondTheLastRecord) {
    TempDir dir;
    // A hundred whole records and 10 stray bytes make 7210. Zone 16 takes the first 94 records and
    // the other 6 reach 17-06, which is where the part zone in the output comes from. The kind is
    // passed in lower case and must still be accepted.
    write_file(dir.file("mine.bin"), read_file(sample("CHK24")).substr(0, 100 * 72 + 10));
    ToolRun run = run_fonlib({"info", "mine.bin", "--kind", "chk24"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("size:     7210 bytes (the last 10 are no whole record and are ignored)\n"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("records:  100, codes 16-01 to 17-06\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("zones:    16-17 (2 zones; zone 17 to position 6)\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace fonedit::fonlib::testing
