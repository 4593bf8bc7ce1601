// The index of libraries kept whole on a device: the binary table read by
// its documented layout, and the C reader compiled and run, reading the
// library files themselves through a read callback.
#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"
#include "fonlib/library/characters.h"
#include "fonlib/library/library_file.h"
#include "format/utf8.h"

namespace fonedit::fonlib::testing {
namespace {

// Builds the value from the most significant byte down, so the bytes 10 01 give 0x01 and then
// 0x0110. The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended into the
// higher bits. Nothing here checks bounds, so callers compare the table's size first.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

struct Expected {
    std::string file;   // the library's file in the test's folder
    std::string label;  // as the table names it
};

// Reads the binary index and checks each entry against the record the
// character has in the library it names, read from that library's file.
void check_binary(const std::string& table, const std::vector<Expected>& libraries, const std::u32string& characters,
                  const TempDir& dir) {
    // The fixed header takes 16 bytes, and the reads below rely on them being there. A failed
    // ASSERT returns from this helper only; the calling test goes on.
    ASSERT_GE(table.size(), 16u);
    EXPECT_EQ(table.substr(0, 4), "FIDX");
    EXPECT_EQ(le(table, 4, 2), 1u);
    ASSERT_EQ(le(table, 6, 2), libraries.size());
    const uint32_t n = le(table, 8, 4), first = le(table, 12, 4);
    ASSERT_EQ(n, characters.size());
    // The entries start at the offset the header gives and must run exactly to the end of the
    // table, 8 bytes each. The 8ull makes the sum 64 bits wide, so a wrong count cannot wrap round
    // to a matching size.
    ASSERT_EQ(table.size(), first + 8ull * n);
    std::vector<Library> files;
    for (size_t l = 0; l < libraries.size(); ++l) {
        // Each library has a 24-byte row after the header, so library 1 starts at byte 40. The
        // row's position is the number that entries use for the library, which is why `libraries`
        // must be in table order.
        const size_t at = 16 + 24 * l;
        files.push_back(read_library(dir.file(libraries[l].file), ""));
        EXPECT_EQ(le(table, at, 2), static_cast<uint32_t>(files[l].kind.record_bytes()));
        EXPECT_EQ(le(table, at + 2, 1), static_cast<uint32_t>(files[l].kind.font.width));
        EXPECT_EQ(le(table, at + 3, 1), static_cast<uint32_t>(files[l].kind.font.height));
        EXPECT_EQ(le(table, at + 4, 1), files[l].kind.font.print_layout ? 1u : 0u);
        // The label fills a 16-byte field padded with zeros. An expected label longer than 16
        // would make the subtraction wrap.
        EXPECT_EQ(table.substr(at + 8, 16), libraries[l].label + std::string(16 - libraries[l].label.size(), '\0'));
    }
    uint32_t previous = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const size_t at = first + 8ull * i;
        const uint32_t cp = le(table, at, 4), record = le(table, at + 4, 2), library = le(table, at + 6, 1);
        // Strictly rising code points cannot repeat. With n equal to characters.size() and each
        // one found there, every character must have exactly one entry, so a caller's list with a
        // duplicate would fail.
        EXPECT_GT(cp, previous);
        previous = cp;
        ASSERT_LT(library, files.size());
        EXPECT_NE(characters.find(static_cast<char32_t>(cp)), std::u32string::npos) << cp;
        const Library& l = files[library];
        EXPECT_EQ(l.record_of_code_point(static_cast<char32_t>(cp)), static_cast<int>(record)) << cp;
        const std::string bytes = read_file(dir.file(libraries[library].file));
        // An entry may lead to an empty record only if the character itself is blank; otherwise a
        // missing glyph would go unnoticed.
        EXPECT_FALSE(l.record_empty(static_cast<int>(record)) && !is_blank_character(cp)) << cp;
        EXPECT_LE((record + 1ull) * static_cast<unsigned>(l.kind.record_bytes()), bytes.size());
    }
}

class DeviceIndex : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* kind : {"CHS24", "CHA24", "ASC12x24", "CHS16"}) copy_sample(dir, kind);
        // CHS16.AUX beside CHS16: 88-01 (U+E234) holds the sample's 国.
        const Library chs16 = read_library(sample("CHS16"), "");
        const uint8_t* guo = chs16.record(chs16.record_of_code_point(U'国'));
        // One drawn record and 657 zeroed ones make 658, which is 7 zones of 94, at 32 bytes each.
        // The copy is taken while `chs16` still owns the bytes `guo` points to.
        write_file(dir.file("CHS16.AUX"), std::string(guo, guo + 32) + std::string(657 * 32, '\0'));
    }
    TempDir dir;
};

// The characters must be distinct and nonzero: check_binary rejects repeats, and the C program
// stops at a zero code.
const std::u32string kLine = U"国，Ab%：x 字";

TEST_F(DeviceIndex, TheBinaryTableMapsEachCharacterToItsLibraryAndRecord) {
    std::string line;
    for (char32_t cp : kLine) line += utf8_of(cp);
    ToolRun run = run_fonlib({"export", "CHS24.FON", "--with", "CHA24.FON", "--with", "ASC12x24.FON", "--format", "index", "--chars",
                              line, "-o", "ui.c"},
                             dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // No --binary was given, so the table is looked for beside ui.c under the same stem. The
    // exported library comes first, then each --with in the order given.
    check_binary(read_file(dir.file("ui.idx")), {{"CHS24.FON", "CHS24"}, {"CHA24.FON", "CHA24"}, {"ASC12x24.FON", "ASC12x24"}},
                 kLine, dir);

    // Only CHS16.FON is named, yet the table must list CHS16.AUX as a second library, because
    // U+E234 has its record there.
    run = run_fonlib({"export", "CHS16.FON", "--format", "index", "--chars", "啊\uE234", "--binary", "s.idx", "-o", "s.c"},
                     dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    check_binary(read_file(dir.file("s.idx")), {{"CHS16.FON", "CHS16"}, {"CHS16.AUX", "CHS16.AUX"}}, U"啊\uE234", dir);

    // A whole library: every record that stands for a character.
    run = run_fonlib({"export", "ASC12x24.FON", "--format", "index", "-o", "a.c"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const Library asc = read_library(dir.file("ASC12x24.FON"), "");
    std::u32string all;
    for (int r = 0; r < asc.record_count(); ++r) {
        // Code point 0 marks a record without a character. Empty records count only for blank
        // characters, the same rule check_binary applies to each entry.
        if (asc.code_point(r) != 0 && (!asc.record_empty(r) || is_blank_character(asc.code_point(r)))) all += asc.code_point(r);
    }
    check_binary(read_file(dir.file("a.idx")), {{"ASC12x24.FON", "ASC12x24"}}, all, dir);
}

TEST_F(DeviceIndex, TheCReaderFetchesEachRecordThroughTheCallersRead) {
    if (!have_tool("gcc") || !have_tool("g++")) GTEST_SKIP() << "gcc or g++ is not installed";
    std::string line;
    for (char32_t cp : kLine) line += utf8_of(cp);
    ToolRun run = run_fonlib({"export", "CHS24.FON", "--with", "CHA24.FON", "--with", "ASC12x24.FON", "--format", "index", "--chars",
                              line, "--name", "ui", "-o", "ui.c"},
                             dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    std::string codes;
    // The snowman stands for a character the index lacks, and the closing 0 ends the C loop.
    for (char32_t cp : kLine + U"☃") codes += std::to_string(cp) + "ul, ";
    // main.c includes ui.c itself, so both compile as one unit. The `files` array must follow the
    // order of the libraries, since the reader hands file_read the element for the library it
    // found, and file_read uses that as its FILE pointer.
    write_file(dir.file("main.c"), R"(#include <stdio.h>
#include "ui.c"
static int file_read(uint32_t offset, void *buf, uint32_t n, void *ctx)
{
    FILE *f = (FILE *)ctx;
    if (fseek(f, (long)offset, SEEK_SET) != 0) return 1;
    return fread(buf, 1, n, f) == n ? 0 : 1;
}
static int failing_read(uint32_t offset, void *buf, uint32_t n, void *ctx)
{
    (void)offset, (void)buf, (void)n, (void)ctx;
    return 1;
}
static const unsigned long codes[] = {)" + codes + R"(0};
int main(void)
{
    uint8_t buf[UI_MAX_RECORD_BYTES];
    void *files[UI_LIBRARIES];
    size_t i;
    int j, got;
    files[0] = fopen("CHS24.FON", "rb");
    files[1] = fopen("CHA24.FON", "rb");
    files[2] = fopen("ASC12x24.FON", "rb");
    for (i = 0; codes[i]; ++i) {
        got = ui_read_glyph((uint32_t)codes[i], buf, file_read, files);
        printf("%lu %d", codes[i], got);
        for (j = 0; j < got; ++j) printf(" %02X", buf[j]);
        printf("\n");
    }
    printf("%d %d\n", ui_read_glyph(0x56FDu, buf, failing_read, files), ui_find(0x2603u) == NULL);
    return 0;
}
)");
    const Library chs24 = read_library(dir.file("CHS24.FON"), ""), cha24 = read_library(dir.file("CHA24.FON"), "");
    const Library asc = read_library(dir.file("ASC12x24.FON"), "");
    std::string want;
    char byte[8];
    for (char32_t cp : kLine) {
        // Repeats the choice the index should have made: A (0x41) comes from ASC12x24, and a wider
        // character from CHS24 if it has a record there, otherwise from CHA24.
        const Library& l = cp < 0x80 ? asc : chs24.record_of_code_point(cp) >= 0 ? chs24 : cha24;
        const uint8_t* record = l.record(l.record_of_code_point(cp));
        want += std::to_string(cp) + " " + std::to_string(l.kind.record_bytes());
        for (int i = 0; i < l.kind.record_bytes(); ++i) {
            std::snprintf(byte, sizeof byte, " %02X", record[i]);
            want += byte;
        }
        want += "\n";
    }
    // An absent character yields 0 and no bytes, so its line is "9731 0". The last line pairs -1,
    // for a read callback that fails, with 1, for a lookup that returns NULL.
    want += std::to_string(U'☃') + " 0\n-1 1\n";
    EXPECT_TRUE(compile_and_run(dir, {"main.c"}) == want);
}

// A font given by --with cannot be indexed, so the run must end with status 2 and leave no content
// in either the C file or the table.
TEST_F(DeviceIndex, PointsOnlyAtLibraries) {
    ToolRun run = run_fonlib({"export", "CHS16.FON", "--with", FONEDIT_UNIFONT_HEX, "--format", "index", "--chars", "A", "-o", "u.c"},
                             dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--format index points at library records; '" + std::string(FONEDIT_UNIFONT_HEX) + "' is no library"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(read_file(dir.file("u.c")).empty());
    EXPECT_TRUE(read_file(dir.file("u.idx")).empty());
}

}  // namespace
}  // namespace fonedit::fonlib::testing
