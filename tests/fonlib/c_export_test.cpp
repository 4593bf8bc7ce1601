// The C export: the byte orders against a reading of each dot of its own,
// and the source compiled as C (C99 to C2x) and as C++, its lookup functions asked
// for characters and the dots they give printed and compared with the
// library's, for every order, a subset and the whole library.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "fonlib/fonlib_support.h"
#include "fonlib/exports/c_export.h"
#include "fonlib/exports/glyph_scan.h"
#include "fonlib/library/library_file.h"
#include "format/utf8.h"

namespace fonedit::fonlib::testing {
namespace {

// All twelve combinations of three scans, two bit orders and two polarities; the fields are the
// scan, lsb first, inverted. Tests that loop over this table cover a new scan only once it has its
// four rows here.
const ScanOrder kOrders[] = {
    {Scan::kRow, false, false},    {Scan::kRow, true, false},    {Scan::kRow, false, true},    {Scan::kRow, true, true},
    {Scan::kColumn, false, false}, {Scan::kColumn, true, false}, {Scan::kColumn, false, true}, {Scan::kColumn, true, true},
    {Scan::kPage, false, false},   {Scan::kPage, true, false},   {Scan::kPage, false, true},   {Scan::kPage, true, true},
};

// Byte and bit of dot (x, y), read from what each order says and nothing else.
std::pair<int, int> place_of_dot(const ScanOrder& o, int width, int height, int x, int y) {
    // k counts the dot's place along its byte in scan direction, from 0; only the return turns it
    // into a bit number.
    int byte = 0, k = 0;
    switch (o.scan) {
        // A row is padded to whole bytes: 12 dots take 2, so dot (9, 2) is in byte 2 * 2 + 1 = 5
        // with k = 1.
        case Scan::kRow: byte = y * ((width + 7) / 8) + x / 8, k = x % 8; break;
        // The same with the axes exchanged: at height 24 a column takes 3 bytes, so dot (2, 10) is
        // in byte 2 * 3 + 1 = 7 with k = 2.
        case Scan::kColumn: byte = x * ((height + 7) / 8) + y / 8, k = y % 8; break;
        // Column c of page p holds rows 8p to 8p+7, row 8p in bit 0 (lsb first).
        case Scan::kPage: byte = y / 8 * width + x, k = y % 8; break;
    }
    // With lsb first, k is the bit number itself; otherwise the first dot is bit 7, so k = 1 gives
    // bit 6.
    return {byte, o.lsb_first ? k : 7 - k};
}

TEST(ScanOrders, PutEveryDotOfRealGlyphsWhereTheOrderSays) {
    for (const char* kind : {"CHS16", "ASC12x24", "CHS24"}) {
        const Library library = read_library(sample(kind), "");
        const GlyphLayout layout = library.kind.layout();
        // The ASCII library is indexed by character code, so 'g' is already its record number,
        // while a Chinese library has to look the character up.
        const int record = library.kind.chinese() ? library.record_of_code_point(U'啊') : 'g';
        for (const ScanOrder& o : kOrders) {
            const std::vector<uint8_t> bytes = scan_glyph(library.record(record), layout, o);
            // An inverted glyph starts from all ones, and its padding bits stay ones, since no dot
            // maps to them.
            std::vector<uint8_t> want(bytes.size(), o.inverted ? 0xFF : 0x00);
            for (int y = 0; y < layout.height; ++y) {
                for (int x = 0; x < layout.width; ++x) {
                    auto [byte, bit] = place_of_dot(o, layout.width, layout.height, x, y);
                    // The exclusive or serves both polarities: it sets the bit of an inked dot on
                    // a zero background and clears it on an inverted one.
                    if (layout.get(library.record(record), x, y)) want[static_cast<size_t>(byte)] ^= static_cast<uint8_t>(1 << bit);
                }
            }
            EXPECT_EQ(bytes, want) << kind << " " << scan_name(o.scan) << (o.lsb_first ? " lsb" : " msb")
                                   << (o.inverted ? " inverted" : "");
        }
    }
}

TEST(ScanOrders, PadLinesToWholeBytesWithBlankBits) {
    const GlyphLayout ascii{12, 24, true};
    // 12 x 24 dots are 36 bytes. With every dot inked, a blank bit in the result can only be
    // padding.
    std::vector<uint8_t> full(36, 0xFF);
    // A row of 12 dots needs 2 bytes, so 24 rows take 48. The second byte holds dots 8 to 11 and
    // four blanks: 0xF0 msb first, 0x0F lsb first, and 0x0F again when the msb form is inverted.
    // Columns and pages divide 24 rows by 8 without a rest, so those orders need no padding and
    // stay at 36 bytes.
    const struct {
        ScanOrder order;
        size_t bytes;
        uint8_t second;  // the second byte: the rest of the top row, or of the left column
    } cases[] = {
        {{Scan::kRow, false, false}, 48, 0xF0}, {{Scan::kRow, true, false}, 48, 0x0F},
        {{Scan::kRow, false, true}, 48, 0x0F},  {{Scan::kColumn, false, false}, 36, 0xFF},
        {{Scan::kPage, true, false}, 36, 0xFF},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = scan_glyph(full.data(), ascii, c.order);
        ASSERT_EQ(bytes.size(), c.bytes);
        EXPECT_EQ(bytes[1], c.second) << scan_name(c.order.scan);
    }
}

// The bytes of a record as the C export writes its initialiser: "{0x00,0x1F,...}".
std::string initialiser(const Library& library, int record) {
    std::string s = "{";
    // Room for the longest piece, a comma and four characters with the closing null.
    char byte[8];
    for (int i = 0; i < library.kind.record_bytes(); ++i) {
        // The comma leads each byte but the first, so none trails before the closing brace.
        std::snprintf(byte, sizeof byte, i ? ",0x%02X" : "0x%02X", library.record(record)[i]);
        s += byte;
    }
    return s + "}";
}

TEST(CExport, WithoutAnOrderWritesTheRecordsAsTheyLieInTheFile) {
    TempDir dir;
    for (const char* kind : {"ASC12x24", "CHS24"}) {  // columns, rows
        const Library library = read_library(sample(kind), "");
        // Each library lacks one of the two characters, so both are asked for and --allow-missing
        // lets the export go on with the other. The two kinds store their dots by columns and by
        // rows, and neither may be rearranged when no order is given.
        ToolRun run = run_fonlib({"export", sample(kind), "--format", "c", "--chars", "g国", "--allow-missing", "-o", "x.c"},
                                 dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const int record = library.kind.chinese() ? library.record_of_code_point(U'国') : 'g';
        EXPECT_NE(read_file(dir.file("x.c")).find(initialiser(library, record)), std::string::npos) << kind;
    }
}

TEST(CExport, EachGlyphsCommentNamesItsCodesAndWithCommentDotsItsDots) {
    TempDir dir;
    const Library library = read_library(sample("CHS16"), "");
    const int record = library.record_of_code_point(U'啊');
    ToolRun run = run_fonlib({"export", sample("CHS16"), "--format", "c", "--chars", "啊", "-o", "plain.c"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // The search text spans the comment and the line after it, so the codes must stand directly
    // above the bytes they describe.
    EXPECT_NE(read_file(dir.file("plain.c")).find("    /* 16-01 GB2312 B0A1 U+554A 啊 */\n    " + initialiser(library, record)),
              std::string::npos);
    run = run_fonlib({"export", sample("CHS16"), "--format", "c", "--chars", "啊", "--comment-dots", "-o", "dots.c"},
                     dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    std::string picture = "    /* 16-01 GB2312 B0A1 U+554A 啊\n";
    // Draws the expected picture from the library's own dots, one comment line for each of the 16
    // rows.
    for (int y = 0; y < 16; ++y) {
        picture += "     * ";
        for (int x = 0; x < 16; ++x) picture += library.kind.layout().get(library.record(record), x, y) ? '#' : '.';
        picture += "\n";
    }
    // With the picture present, the comment closes on a line of its own after the last row instead
    // of behind the codes.
    EXPECT_NE(read_file(dir.file("dots.c")).find(picture + "     */\n"), std::string::npos);
}

TEST(CharactersAsked, ComeOnceEachWithoutLineBreaksOrAByteOrderMarkFromAFileOfAtMostOneMebibyte) {
    TempDir dir;
    // 啊 comes twice, a byte order mark stands at the start and again in the middle, and both kinds
    // of line ending occur.
    write_file(dir.file("asked.txt"), "\xEF\xBB\xBF啊\r\n国\n\xEF\xBB\xBF啊\n");  // two files joined
    std::string full;  // 1 MiB: 349,525 Hanzi and a line break
    // 349,525 times 3 bytes is 1,048,575; one line break brings it to exactly 1 MiB, the largest
    // size accepted, and the second break in over.txt goes one byte past it.
    for (int i = 0; i < 349525; ++i) full += "啊";
    write_file(dir.file("full.txt"), full + "\n");
    write_file(dir.file("over.txt"), full + "\n\n");
    ToolRun run = run_fonlib({"export", sample("CHS16"), "--format", "c", "--chars-file", "asked.txt", "-o", "x.c"}, dir.path());
    // No --allow-missing is given, so a line break or mark taken for a character without a glyph
    // would already fail here.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string source = read_file(dir.file("x.c"));
    EXPECT_NE(source.find("#define CHS16_GLYPHS 2\n"), std::string::npos);
    EXPECT_LT(source.find("/* 16-01 GB2312"), source.find("/* 25-90 GB2312"));  // in their order: 啊, 国

    run = run_fonlib({"export", sample("CHS16"), "--format", "c", "--chars-file", "full.txt", "-o", "full.c"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    run = run_fonlib({"export", sample("CHS16"), "--format", "c", "--chars-file", "over.txt", "-o", "over.c"}, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("'over.txt' is larger than the 1 MiB fonlib reads of a --chars-file"), std::string::npos)
        << run.err;
    // The size is refused without any source written under the output name.
    EXPECT_TRUE(read_file(dir.file("over.c")).empty());
}

TEST(CharactersLacking, AreNamedWithWhereTheirGlyphsWouldBe) {
    TempDir dir;
    std::string chs16 = read_file(sample("CHS16"));
    // Blanks the record of 啊 in place; the file keeps its length, so the character is still within
    // the library but has nothing drawn.
    chs16.replace(static_cast<size_t>(position_of(16, 1)) * 32, 32, std::string(32, '\0'));
    write_file(dir.file("CHS16.FON"), chs16);
    // Keeps the first 100 records of 72 bytes. CHS24 starts at zone 16, so 国 at 25-90 would be
    // record 9 * 94 + 89 = 935, past the end.
    write_file(dir.file("CHS24.FON"), read_file(sample("CHS24")).substr(0, 100 * 72));
    // Each case has a different reason for the missing glyph: a blank record, no GB2312 code, a
    // truncated file, a zone outside the kind, a half-width character with a full-width
    // counterpart, and a user-defined character whose continuation file was not created in this
    // directory.
    const struct {
        const char* library;
        const char* chars;
        const char* said;
    } cases[] = {
        {"CHS16.FON", "啊", "'啊' U+554A: 16-01, an empty record"},
        {"CHS16.FON", "\t", "U+0009: no GB2312 code"},
        {"CHS24.FON", "国", "'国' U+56FD: 25-90, past the end of the file"},
        {"CHS24.FON", "、", "'、' U+3001: 01-02, which CHS24 has no record for"},
        {"CHS16.FON", " ", "U+0020: no GB2312 code (its full-width form U+3000 is at 01-01)"},
        {"CHS16.FON", "\uE234", "U+E234: 88-01, kept in CHS16.AUX, and there is none beside the library"},
    };
    for (const auto& c : cases) {
        // Without --allow-missing one lacking character refuses the whole export, so x.c must stay
        // unwritten through all the cases.
        ToolRun run = run_fonlib({"export", c.library, "--format", "c", "--chars", c.chars, "-o", "x.c"}, dir.path());
        EXPECT_EQ(run.status, 2) << c.chars;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_TRUE(read_file(dir.file("x.c")).empty());
    }
}

// Built of letters and underscores, as in page_lsb_inv, because the result serves both as a file
// name and as part of the C identifiers.
std::string order_args_name(const ScanOrder& o) {
    return std::string(scan_name(o.scan)) + (o.lsb_first ? "_lsb" : "_msb") + (o.inverted ? "_inv" : "");
}

// The same order spelled as command-line options. The bit order is always passed; inversion is a
// bare switch, present only when wanted.
std::vector<std::string> order_args(const ScanOrder& o) {
    std::vector<std::string> args = {"--scan", scan_name(o.scan), "--bit", o.lsb_first ? "lsb" : "msb"};
    if (o.inverted) args.push_back("--invert");
    return args;
}

// The C that prints the dots of each character's glyph, found through an
// export's lookup function; `exports` names each export (its identifiers
// NAME_*), `lookups` the calls, as "name:function:code".
std::string printing_program(const std::vector<std::string>& includes, const std::vector<std::string>& lookups) {
    // Only stdio.h is included here, so uint8_t has to come from the exports, which therefore must
    // include what they use.
    std::string c = "#include <stdio.h>\n";
    for (const std::string& i : includes) c += "#include \"" + i + "\"\n";
    // dot() reads the bits on its own, by the scan, bit order, polarity and line length that the
    // export publishes as macros, so wrong macros show up as a wrong picture. SHOW pastes the
    // names together: SHOW(chs24, CHS24, glyph_gb2312, 0xB0A1) calls chs24_glyph_gb2312(0xB0A1)
    // and prints the label "chs24 0xB0A1". A null pointer from the lookup prints "none".
    c += R"(
static int dot(const uint8_t *g, int w, int scan, int lsb, int inv, int line_bytes, int x, int y)
{
    int byte, k, on;
    if (scan == 0) { byte = y * line_bytes + x / 8; k = x % 8; }
    else if (scan == 1) { byte = x * line_bytes + y / 8; k = y % 8; }
    else { byte = (y / 8) * w + x; k = y % 8; }
    on = (g[byte] & (lsb ? 1 << k : 0x80 >> k)) != 0;
    return inv ? !on : on;
}

static void show(const char *what, const uint8_t *g, int w, int h, int scan, int lsb, int inv, int line_bytes)
{
    int x, y;
    printf("%s\n", what);
    if (!g) { printf("none\n"); return; }
    for (y = 0; y < h; ++y) {
        for (x = 0; x < w; ++x) putchar(dot(g, w, scan, lsb, inv, line_bytes, x, y) ? '#' : '.');
        putchar('\n');
    }
}
#define SHOW(n, N, f, code) show(#n " " #code, n##_##f(code), N##_WIDTH, N##_HEIGHT, N##_SCAN, N##_LSB_FIRST, \
                                 N##_INVERTED, N##_LINE_BYTES)
int main(void)
{
)";
    // The calls run in the order given, so the expected text has to be put together in the same
    // order.
    for (const std::string& l : lookups) c += "    " + l + ";\n";
    return c + "    return 0;\n}\n";
}

std::string upper_of(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// What the program must print for the lookup of a character: its glyph in
// the library, or "none".
std::string expected(const std::string& what, const Library& library, int record) {
    // Must match show() of the printing program character by character: the label, then either
    // "none" or one line for each row.
    std::string s = what + "\n";
    // A negative record stands for a lookup that must return null. A blank record is different: it
    // is expected as a picture of dots.
    if (record < 0) return s + "none\n";
    const GlyphLayout layout = library.kind.layout();
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) s += layout.get(library.record(record), x, y) ? '#' : '.';
        s += "\n";
    }
    return s;
}

// The standards the export is compiled under, each with every warning an error.
const char* const kCxxStandards[] = {"-std=c++11", "-std=c++17"};

// Each test gets a temporary directory of its own, where the exports, the main program and the
// compilation meet.
class CompiledExport : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests need no check for the
        // compilers themselves.
        if (!have_tool("gcc") || !have_tool("g++")) GTEST_SKIP() << "gcc or g++ is not installed";
    }
    // Takes the library and the options of one export and runs it in the test's directory. A
    // failed assertion leaves only this helper: the calling test is marked as failed but
    // continues.
    void export_c(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"export", "--format", "c"};
        all.insert(all.end(), args.begin(), args.end());
        ToolRun run = run_fonlib(all, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
    }
    TempDir dir;
};

TEST_F(CompiledExport, ASubsetInEveryOrderFindsItsCharactersOnceAndNotTheMissingOne) {
    // looked_up mixes characters that were asked for with ones that were not. 字 and B have glyphs
    // in their libraries but were not asked for, so the lookup must not find them.
    struct Case {
        const char* kind;
        std::u32string asked;  // 'A' is no GB2312 character
        std::vector<char32_t> looked_up;
    } cases[] = {
        {"CHS16", U"啊A啊国、", {U'国', U'啊', U'A', U'、', U'字'}},
        {"ASC12x24", U"gA☺g", {U'A', U'g', U'☺', U'B'}},
    };
    for (const Case& k : cases) {
        const Library library = read_library(sample(k.kind), "");
        std::string asked;
        for (char32_t cp : k.asked) asked += utf8_of(cp);
        std::vector<std::string> includes, lookups;
        std::string want;
        // All twelve exports of a kind are included in one main.c, so this also shows that several
        // exports can share a translation unit when their names differ.
        for (const ScanOrder& o : kOrders) {
            const std::string name = "f_" + order_args_name(o);
            std::vector<std::string> args = {sample(k.kind), "--chars", asked, "--name", name, "-o", name + ".c"};
            for (const std::string& a : order_args(o)) args.push_back(a);
            // Only the Chinese case asks for a character its library cannot have, the A; the ASCII
            // library has all of its own, ☺ among them, and must export without the switch.
            if (library.kind.chinese()) args.push_back("--allow-missing");
            export_c(args);
            const std::string source = read_file(dir.file(name + ".c"));
            // Three in both cases: 啊, 国 and 、 once the A and the second 啊 are gone, and g, A and ☺
            // once the second g is gone.
            EXPECT_NE(source.find("#define " + upper_of(name) + "_GLYPHS 3\n"), std::string::npos);  // each once
            includes.push_back(name + ".c");
            for (char32_t cp : k.looked_up) {
                char code[16];
                // SHOW prints the code as it is spelled in the call, so this one string goes into
                // both the call and the expected label.
                std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(cp));
                lookups.push_back("SHOW(" + name + ", " + upper_of(name) + ", glyph, " + code + ")");
                // Being in the library is not enough: a character outside the subset is expected
                // as "none" whatever its record number.
                const bool asked_for = k.asked.find(cp) != std::u32string::npos;
                const int record = library.record_of_code_point(cp);
                want += expected(name + " " + code, library, asked_for ? record : -1);
            }
        }
        write_file(dir.file("main.c"), printing_program(includes, lookups));
        EXPECT_TRUE(compile_and_run(dir, {"main.c"}) == want) << k.kind;
    }
}

TEST_F(CompiledExport, AHeaderApartDeclaresWhatTheSourceDefinesAndProgramMemoryCompilesOnAHost) {
    const Library library = read_library(sample("CHS24"), "");
    // With a header of its own the source is compiled as a separate unit, and main.c sees only the
    // declarations. --progmem is passed although the program runs on the host, so the source must
    // also build where there is no AVR program memory.
    export_c({sample("CHS24"), "--zones", "16-17", "--scan", "page", "--progmem", "--header", dir.file("song.h"), "-o",
              "song.c", "--comment-dots"});
    // Found by GB2312 code: 16-01, 17-94, and 18-01 and 15-94 beyond the zones.
    std::vector<std::string> lookups;
    std::string want;
    // Subtracting 0xA0 from each byte gives zone and position: 0xB1FE is 17-94, the last of two
    // zones, so record 2 * 94 - 1 = 187. The two codes with -1 lie directly after and before the
    // exported range, where an index off by one would return a neighbour's glyph.
    for (auto [code, record] : {std::pair<const char*, int>{"0xB0A1", 0}, {"0xB1FE", 187}, {"0xB2A1", -1}, {"0xAFFE", -1}}) {
        lookups.push_back(std::string("SHOW(chs24, CHS24, glyph_gb2312, ") + code + ")");
        want += expected(std::string("chs24 ") + code, library, record);
    }
    write_file(dir.file("main.c"), printing_program({"song.h"}, lookups));
    // The two files are linked together, so a declaration that disagreed with its definition would
    // show here.
    EXPECT_TRUE(compile_and_run(dir, {"main.c", "song.c"}) == want);
}

TEST_F(CompiledExport, TheWholeAsciiLibraryIsFoundByItsBytes) {
    const Library library = read_library(sample("ASC12x24"), "");
    // No characters are named, so all records are exported and the lookup goes by the code page
    // 437 byte, not by code point.
    export_c({sample("ASC12x24"), "--name", "asc24", "-o", "asc24.h"});
    std::vector<std::string> lookups;
    std::string want;
    // 0x00 and 0xFF are the ends of the range. The record of 0xFF is blank, yet it exists, so a
    // blank picture is expected and not "none".
    for (const char* code : {"0x41", "0xDB", "0x00", "0xFF"}) {
        lookups.push_back(std::string("SHOW(asc24, ASC24, glyph_cp437, ") + code + ")");
        // Base 16 lets stoi accept the 0x prefix: "0xDB" gives record 219.
        want += expected(std::string("asc24 ") + code, library, static_cast<int>(std::stoi(code, nullptr, 16)));
    }
    write_file(dir.file("main.c"), printing_program({"asc24.h"}, lookups));
    EXPECT_TRUE(compile_and_run(dir, {"main.c"}) == want);
}

TEST_F(CompiledExport, ASubsetTakesTheUserZonesOfChs16FromTheContinuationBesideIt) {
    // 88-01 (U+E234) holds the sample's 国 in CHS16.AUX; 88-02 is empty there.
    copy_sample(dir, "CHS16");
    const Library chs16 = read_library(sample("CHS16"), "");
    const uint8_t* guo = chs16.record(chs16.record_of_code_point(U'国'));
    // 658 records of 32 bytes, the seven zones 88 to 94: the first is a copy of 国, the other 657
    // are blank.
    write_file(dir.file("CHS16.AUX"), std::string(guo, guo + 32) + std::string(657 * 32, '\0'));
    const Library aux = read_library(dir.file("CHS16.AUX"), "");
    // Asks for one character from the library itself, one drawn in the continuation and one blank
    // there. With --allow-missing the blank one is reported on the error stream and the export
    // still succeeds.
    ToolRun run = run_fonlib({"export", "CHS16.FON", "--format", "c", "--chars", "啊\uE234\uE235", "--allow-missing",
                              "--scan", "page", "-o", "user.c"},
                             dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("U+E235: 88-02, an empty record of CHS16.AUX"), std::string::npos) << run.err;
    const std::string source = read_file(dir.file("user.c"));
    // rfind from position 0 matches only at the very start of the source. Two glyphs are counted,
    // since the blank U+E235 is left out.
    EXPECT_EQ(source.rfind("/* CHS16 from CHS16.FON and CHS16.AUX: 2 glyphs", 0), 0u) << source.substr(0, 80);
    EXPECT_NE(source.find("/* 88-01 GB2312 F8A1 U+E234, user-defined */"), std::string::npos);

    std::vector<std::string> lookups;
    std::string want;
    // Each row names the library its glyph must come from. 88-01 is looked up by code point and by
    // GB2312 code, 0xF8A1, and must give the same dots both ways; 啊 shows that the main library
    // still serves its own characters.
    for (auto [function, code, library, record] :
         {std::tuple<const char*, const char*, const Library*, int>{"glyph", "0xE234", &aux, 0},
          {"glyph_gb2312", "0xF8A1", &aux, 0},
          {"glyph", "0x554A", &chs16, chs16.record_of_code_point(U'啊')},
          {"glyph", "0xE235", &aux, -1}}) {
        // The label holds the name and the code but not the function, so the two ways of looking
        // up 88-01 differ in their labels only by the code.
        lookups.push_back(std::string("SHOW(chs16, CHS16, ") + function + ", " + code + ")");
        want += expected(std::string("chs16 ") + code, *library, record);
    }
    write_file(dir.file("main.c"), printing_program({"user.c"}, lookups));
    EXPECT_TRUE(compile_and_run(dir, {"main.c"}) == want);
}

// The identifiers of a C source that begin with `name` or with it in capitals.
std::set<std::string> identifiers_made_of(const std::string& source, const std::string& name) {
    std::set<std::string> found;
    // Matches whole words wherever they stand in the text, in comments and macro definitions too,
    // so nothing the export spells with its name escapes.
    const std::regex word("[A-Za-z_][A-Za-z0-9_]*");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), word); it != std::sregex_iterator(); ++it) {
        const std::string id = it->str();
        // The underscore must follow the name, which keeps out longer words that merely begin with
        // the same letters.
        if (id.rfind(name + "_", 0) == 0 || id.rfind(upper_of(name) + "_", 0) == 0) found.insert(id);
    }
    return found;
}

// Every identifier an export makes is one that its name is checked for.
TEST(ExportNames, EveryIdentifierTheExportMakesIsInTheTableItsNameIsCheckedWith) {
    TempDir dir;
    // Between them these cover a range of zones, a whole library, and subsets of both kinds, with
    // and without a header or program memory, since each form brings identifiers of its own.
    const std::vector<std::vector<std::string>> exports = {
        {sample("CHS16"), "--zones", "16", "-o", "w.c"},
        {sample("ASC12x24"), "-o", "w.c"},
        {sample("CHS16"), "--chars", "啊国", "--progmem", "--header", "w.h", "-o", "w.c"},
        {sample("ASC12x24"), "--chars", "Ag", "--header", "w.h", "-o", "w.c"},
    };
    for (const std::vector<std::string>& e : exports) {
        std::vector<std::string> args = {"export", "--format", "c", "--name", "zq"};
        args.insert(args.end(), e.begin(), e.end());
        ToolRun run = run_fonlib(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        std::string text = read_file(dir.file("w.c"));
        // Only the exports with --header have more than 6 arguments, 8 and 7 against 5 and 3. A
        // change to the lists above must keep that, or the header would go unread.
        if (e.size() > 6) text += read_file(dir.file("w.h"));
        const std::vector<std::string> table = c_identifiers_of("zq");
        for (const std::string& id : identifiers_made_of(text, "zq")) {
            // Checked in one direction: a table entry that these exports do not use is no failure,
            // but an identifier outside the table is.
            EXPECT_NE(std::find(table.begin(), table.end(), id), table.end()) << id << " is not in the table";
        }
    }
}

// The macros the headers of an export define, as the compilers here see them.
std::set<std::string> header_macros() {
    TempDir dir;
    write_file(dir.file("h.c"), "#include <stdint.h>\n#include <stddef.h>\n#include <limits.h>\n");
    write_file(dir.file("avr.c"), "#include <avr/pgmspace.h>\n");
    std::vector<std::pair<std::string, std::vector<std::string>>> runs;
    // -dM -E makes the compiler print every macro defined after preprocessing as "#define NAME
    // value". Several standards are asked because the set depends on them: the width macros of C23
    // appear only in the newer modes.
    for (const char* s : {"-std=c99", "-std=c11", "-std=c2x", "-std=gnu11"}) runs.push_back({"gcc", {s, "-dM", "-E", "h.c"}});
    // The file name ends in .c, so -x c++ states the language outright.
    for (const char* s : kCxxStandards) runs.push_back({"g++", {"-x", "c++", s, "-dM", "-E", "h.c"}});
    // The AVR headers add macros of their own, but only where that compiler is installed, so the
    // set depends on the machine.
    if (have_tool("avr-gcc")) runs.push_back({"avr-gcc", {"-mmcu=atmega328p", "-dM", "-E", "avr.c"}});
    std::set<std::string> macros;
    for (const auto& [compiler, args] : runs) {
        ToolRun run = run_tool(compiler, args, dir.path());
        EXPECT_EQ(run.status, 0) << compiler << ": " << run.err;
        std::istringstream lines(run.out);
        // Reads "#define" and the name, then drops the rest of the line into define, which is free
        // for reuse by then.
        for (std::string define, name; lines >> define >> name; std::getline(lines, define)) {
            // Cuts a macro with parameters at its parenthesis; one without has none, and the whole
            // name is kept.
            macros.insert(name.substr(0, name.find('(')));
        }
    }
    return macros;
}

TEST(ExportNames, ThatMakeASystemMacroOrAKeywordOrAReservedNameAreRefusedWithTheReason) {
    if (!have_tool("gcc") || !have_tool("g++")) GTEST_SKIP() << "gcc or g++ is not installed";
    // Every macro of the headers that one of the export's identifiers could spell.
    const std::vector<std::string> parts = c_identifiers_of("");
    int refused = 0;
    for (const std::string& macro : header_macros()) {
        for (const std::string& part : parts) {
            // Goes on only if the macro ends in the part and something is left in front of it to
            // be the name.
            if (macro.size() <= part.size() || macro.compare(macro.size() - part.size(), part.size(), part) != 0) continue;
            // SIZE_WIDTH with the part _WIDTH leaves SIZE, which is then tried as it stands and in
            // lower case.
            const std::string name = macro.substr(0, macro.size() - part.size());
            if (!is_c_name(name)) continue;
            std::string lower = name;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (const std::string& n : {name, lower}) {
                // The export makes some identifiers from the name in capitals and others from the
                // name as given. size gives SIZE_WIDTH through the first form; a spelling that
                // yields the macro through neither is no clash.
                if (upper_of(n) + part != macro && n + part != macro) continue;  // the case does not give it
                const std::string why = c_name_problem(n);  // "bool": a keyword before it gives BOOL_WIDTH
                // Either reason will do, because a name can be both a keyword and the start of a
                // macro, and then the keyword may be what is reported.
                EXPECT_TRUE(why.find(macro) != std::string::npos || why.find("a keyword") != std::string::npos)
                    << n << " gives " << macro;
                ++refused;
            }
        }
    }
    // Guards the loops above: with no macros read or no parts matched, they would pass without
    // having checked anything.
    EXPECT_GT(refused, 40);  // the C23 widths: SIZE_WIDTH, INT_WIDTH, ...
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"size", "gives SIZE_WIDTH, a macro that the system's headers define"},
        {"class", "a keyword of C or C++"},
        {"typeof", "a keyword of C or C++"},
        {"font_", "gives font__glyphs, and names with a double underscore are reserved in C++"},
        {"a__b", "double underscore"},
        {"9lives", "--name wants a C identifier"},
    };
    for (const auto& c : cases) EXPECT_NE(c_name_problem(c.name).find(c.reason), std::string::npos) << c.name;
    // Near misses that must be accepted: sizes gives SIZES_WIDTH, not SIZE_WIDTH, and a single
    // underscore inside a name is allowed. An empty answer means there is no objection.
    for (const char* good : {"chs16", "chs16_aux", "Font", "sizes", "int8x"}) EXPECT_EQ(c_name_problem(good), "") << good;
}

}  // namespace
}  // namespace fonedit::fonlib::testing
