#include "platform/resident_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/test_rig.h"

namespace fonedit {
namespace {

using testing::TempDir;

// Runs each test inside its own temporary directory: NUVA.DEF is looked
// for in the current directory.
class ResidentSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(::getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(::chdir(previous_), 0); }

    TempDir dir_;
    char previous_[4096] = {};
};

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
    EXPECT_EQ(ResidentSystem(std::string("Fonts\\ ")).query_font_directory(), "Fonts\\ ");
}

}  // namespace
}  // namespace fonedit
