/*
 * Checks how ResidentSystem finds the font directory: from the option given to its constructor if
 * there is one, else from a FONTDIR line in NUVA.DEF in the current directory, else not at all.
 * Because the lookup depends on the current directory, the fixture moves the whole process into a
 * temporary one and back again. The later tests use files that are not regular or are very large,
 * which must neither block the lookup nor be read through.
 */
#include "platform/resident_system.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <optional>

#include "support/odd_files.h"
#include "support/test_rig.h"

namespace fonedit {
namespace {

using testing::TempDir;

// Runs each test inside its own temporary directory: NUVA.DEF is looked
// for in the current directory.
class ResidentSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old directory has to be noted before the chdir below, as TearDown returns to it.
        ASSERT_NE(::getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    }
    // Runs before dir_ is destroyed, so the process has left the directory by then.
    void TearDown() override { ASSERT_EQ(::chdir(previous_), 0); }

    TempDir dir_;
    char previous_[4096] = {};
};

// The name matches in either case, blanks around name and value are dropped but inner ones stay,
// and the first line with a value wins. An empty value is passed over, so "FONTDIR=" followed by
// "FONTDIR=named" gives "named". FONTDIRS, DIR and a FONTDIR without an equals sign do not count.
TEST_F(ResidentSystemTest, FontDirectoryComesFromTheFontDirLineOfNuvaDef) {
    struct Case {
        const char* contents;
        std::optional<std::string> expected;
    } cases[] = {
        {"FONTDIR=C:\\NUVA\r\n", "C:\\NUVA"},
        {"[nuva]\r\nMODE=1\r\nFONTDIR=fonts\r\n", "fonts"},
        {"  fontdir = /opt/nuva fonts \t\n", "/opt/nuva fonts"},
        {"FontDir=first\nFONTDIR=second\n", "first"},
        {"FONTDIR=\nFONTDIR=named\n", "named"},
        {"\xEF\xBB\xBF" "FONTDIR=bom", "bom"},
        {"FONTDIRS=x\nDIR=y\nFONTDIR\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        dir_.write_file("NUVA.DEF", c.contents);
        EXPECT_EQ(ResidentSystem(std::nullopt).query_font_directory(), c.expected) << c.contents;
    }
}

TEST_F(ResidentSystemTest, NuvaDefIsFoundWhateverTheCaseOfItsName) {
    dir_.write_file("nuva.Def", "FONTDIR=lower\n");
    EXPECT_EQ(ResidentSystem(std::nullopt).query_font_directory(), "lower");
}

TEST_F(ResidentSystemTest, AbsentWithoutNuvaDefOrFontDirOption) {
    EXPECT_EQ(ResidentSystem(std::nullopt).query_font_directory(), std::nullopt);
}

TEST_F(ResidentSystemTest, FontDirOptionWinsAndIsTakenAsGiven) {
    dir_.write_file("NUVA.DEF", "FONTDIR=from-file\n");
    // The trailing space and backslash survive, unlike the blanks around a value read from the
    // file.
    EXPECT_EQ(ResidentSystem(std::string("Fonts\\ ")).query_font_directory(), "Fonts\\ ");
}

TEST_F(ResidentSystemTest, NuvaDefThatIsNoRegularFileCountsAsAbsent) {
    for (testing::Oddity kind : testing::kOddities) {
        SCOPED_TRACE(testing::oddity_name(kind));
        TempDir other;
        ASSERT_EQ(::chdir(other.path().c_str()), 0);
        if (!testing::make_oddity(kind, other.file("NUVA.DEF"))) continue;  // no device nodes here
        std::optional<testing::FifoWatch> watch;
        // The watch must be in place before the query, or an opening of the FIFO could go unseen.
        if (kind == testing::Oddity::kFifo) watch.emplace(other.file("NUVA.DEF"));
        EXPECT_EQ(ResidentSystem(std::nullopt).query_font_directory(), std::nullopt);
        // For the other kinds watch is empty, and the left side of the && keeps it from being
        // dereferenced.
        EXPECT_FALSE(watch && watch->opened()) << "a FIFO is never opened, so never waited for";
    }
    // The loop leaves the process in the last odd directory, so this goes back to the fixture's
    // own.
    ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
}

// A 4 GiB file of which only the start is data (a sparse file costs no
// disk): the setting is taken from the first lines, and a line far past
// them is never reached, so the file is not read through.
TEST_F(ResidentSystemTest, OnlyTheStartOfAHugeNuvaDefIsRead) {
    // The shift is done in off_t because 4 << 30 does not fit in a 32-bit int.
    constexpr off_t k4GiB = off_t{4} << 30;
    for (const bool at_start : {true, false}) {
        const int fd = ::open("NUVA.DEF", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string line = "FONTDIR=fonts\n";
        // The line is 14 bytes long, so in the second round it starts at 4294967282 and ends
        // exactly at the end of the file.
        const off_t at = at_start ? 0 : k4GiB - static_cast<off_t>(line.size());
        ASSERT_EQ(::pwrite(fd, line.data(), line.size(), at), static_cast<ssize_t>(line.size()));
        // Extends the file to its full size when the line is at the start; in the other round it
        // already has that size.
        ASSERT_EQ(::ftruncate(fd, k4GiB), 0);
        ::close(fd);
        const auto answer = ResidentSystem(std::nullopt).query_font_directory();
        EXPECT_EQ(answer, at_start ? std::optional<std::string>("fonts") : std::nullopt);
    }
}

}  // namespace
}  // namespace fonedit
