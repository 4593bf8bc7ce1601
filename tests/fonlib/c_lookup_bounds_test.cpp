// The bounds of the C export: the generated lookup answers NULL for every
// code just past the edges of the GB2312 grid and of the library (a
// position of 95 must not run on into the next zone), and the name given
// with --name is held to its 40 characters.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fonlib/fonlib_support.h"

namespace fonedit::fonlib::testing {
namespace {

struct Lookup {
    unsigned code;
    long record;  // -1: NULL
};

// A program that includes the exported source and prints, for each code,
// the record its lookup returns (its index in the glyph table) or -1.
std::string lookup_program(const std::string& source, const std::string& function,
                           const std::vector<Lookup>& lookups) {
    std::string s = "#include <stdio.h>\n#include \"" + source + "\"\nstatic void show(unsigned code, const uint8_t *g)\n"
                    "{\n    printf(\"%04X %ld\\n\", code, g ? (long)((g - lib_glyphs[0]) / LIB_GLYPH_BYTES) : -1L);\n}\n"
                    "int main(void)\n{\n";
    for (const Lookup& l : lookups) {
        char line[96];
        std::snprintf(line, sizeof line, "    show(0x%04Xu, %s(0x%04Xu));\n", l.code, function.c_str(), l.code);
        s += line;
    }
    return s + "    return 0;\n}\n";
}

std::string expected_lines(const std::vector<Lookup>& lookups) {
    std::string s;
    for (const Lookup& l : lookups) {
        char line[32];
        std::snprintf(line, sizeof line, "%04X %ld\n", l.code, l.record);
        s += line;
    }
    return s;
}

class CLookupBounds : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_tool("gcc")) GTEST_SKIP() << "gcc is not installed";
    }
    // Exports the whole library as lib.c, compiles the lookups against it
    // and returns what they printed.
    std::string run_lookups(const std::string& kind, const std::string& function, const std::vector<Lookup>& lookups) {
        const ToolRun exported = run_fonlib({"export", sample(kind), "--format", "c", "--name", "lib", "-o", "lib.c"},
                                            dir.path());
        EXPECT_EQ(exported.status, 0) << exported.err;
        write_file(dir.file("main.c"), lookup_program("lib.c", function, lookups));
        const ToolRun cc =
            run_tool("gcc", {"-std=c99", "-Wall", "-Wextra", "-Werror", "-o", "lookup", "main.c"}, dir.path());
        EXPECT_EQ(cc.status, 0) << cc.err;
        const ToolRun run = run_tool(dir.file("lookup"), {}, dir.path());
        EXPECT_EQ(run.status, 0);
        return run.out;
    }
    TempDir dir;
};

// CHS24 starts at zone 16 and ends with zone 87.
TEST_F(CLookupBounds, GbCodesPastTheGridOrTheLibraryFindNothing) {
    const std::vector<Lookup> lookups = {
        {0xB0A1, 0},     {0xB0FE, 93},  // 16-01 and 16-94: the first zone's ends
        {0xB0FF, -1},    {0xB0A0, -1},  // positions 95 and 0 of it
        {0xB1A1, 94},    {0xAFFE, -1},  // 17-01; 15-94, before the library
        {0xF7FE, 6767},  {0xF8A1, -1},  // 87-94, the last record; 88-01, past it
        {0xFEFE, -1},    {0xFFA1, -1},  // 94-94, past the library; zone 95
        {0xA0A1, -1},    {0x0000, -1},
    };
    EXPECT_EQ(run_lookups("CHS24", "lib_glyph_gb2312", lookups), expected_lines(lookups));
}

// CHS16 starts at zone 1: position 95 of zone 1 would be record 94 (2-01).
TEST_F(CLookupBounds, PositionNinetyFiveOfTheFirstZoneIsNoRecord) {
    const std::vector<Lookup> lookups = {{0xA1A1, 0}, {0xA1FE, 93}, {0xA1FF, -1}, {0xA2A1, 94}, {0xA1A0, -1}};
    EXPECT_EQ(run_lookups("CHS16", "lib_glyph_gb2312", lookups), expected_lines(lookups));
}

TEST(CExportName, HoldsAtMostFortyCharacters) {
    TempDir dir;
    const std::string forty = "n" + std::string(39, 'x');
    const ToolRun fits =
        run_fonlib({"export", sample("CHS16"), "--format", "c", "--name", forty, "-o", "a.c"}, dir.path());
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_NE(read_file(dir.file("a.c")).find(forty + "_glyph_gb2312("), std::string::npos);

    const ToolRun too_long =
        run_fonlib({"export", sample("CHS16"), "--format", "c", "--name", forty + "x", "-o", "b.c"}, dir.path());
    EXPECT_EQ(too_long.status, 2);
    EXPECT_NE(too_long.err.find("at most 40"), std::string::npos) << too_long.err;
    EXPECT_TRUE(read_file(dir.file("b.c")).empty()) << "nothing written";
}

}  // namespace
}  // namespace fonedit::fonlib::testing
