// The C export for small targets: glyph data split into arrays within
// --max-array under one lookup, far program memory on an AVR (compiled by
// avr-gcc and run under simavr where they are installed), and
// NAME_draw_utf8() against fonlib render of the same line.
#include <gtest/gtest.h>

#include <regex>

#include "fonlib/exports/c_export.h"
#include "fonlib/exports/index_export.h"
#include "fonlib/fonlib_support.h"
#include "fonlib/library/glyph_set.h"
#include "fonlib/library/library_file.h"
#include "format/utf8.h"
#include "support/png_reader.h"

namespace fonedit::fonlib::testing {
namespace {

// Macro names in an export are the --name in capitals, so the tests derive them from the name they
// passed. The cast keeps std::toupper defined for bytes above 0x7F.
std::string upper_of(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string utf8_text(const std::u32string& text) {
    std::string s;
    for (char32_t cp : text) s += utf8_of(cp);
    return s;
}

// Characters of a library, the first `count` records that hold one.
std::u32string characters_of_library(const Library& library, size_t count, size_t skip = 0) {
    std::u32string s;
    for (const SetGlyph& g : glyphs_of_library(library, ZoneRange{}).glyphs) {
        // ASCII is passed over before skip is counted, so both skip and count refer to characters
        // from U+0080 up. A library with fewer of them gives a shorter string.
        if (g.cp < 0x80 || s.size() == count) continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        s += g.cp;
    }
    return s;
}

// The glyph arrays an export defines, by name, with their sizes in bytes.
std::vector<std::pair<std::string, long>> glyph_arrays(const std::string& source, const std::string& name) {
    std::vector<std::pair<std::string, long>> arrays;
    // Group 1 is the whole array name, group 2 its number when the data is split, group 3 the
    // count of rows. The pattern runs on to an equals sign with no semicolon between, so a mere
    // declaration of an array does not match.
    const std::regex array("const uint8_t (" + name + "_glyphs(_[0-9]+)?)\\[([0-9A-Z_]+)\\]\\[" + upper_of(name) +
                           "_GLYPH_BYTES\\][^=;]*=");
    std::smatch m;
    const std::regex bytes("#define " + upper_of(name) + "_GLYPH_BYTES ([0-9]+)"), glyphs("#define " + upper_of(name) + "_GLYPHS ([0-9]+)");
    std::smatch b, g;
    std::regex_search(source, b, bytes);
    std::regex_search(source, g, glyphs);
    for (auto it = std::sregex_iterator(source.begin(), source.end(), array); it != std::sregex_iterator(); ++it) {
        const std::string count = (*it)[3];
        // The row count is either a number or the NAME_GLYPHS macro. A first character that is no
        // digit means the macro, whose value was read above. The size is then rows times bytes a
        // glyph: 455 rows of 72 bytes give 32,760.
        const long n = std::isdigit(static_cast<unsigned char>(count[0])) ? std::stol(count) : std::stol(g[1]);
        arrays.emplace_back((*it)[1], n * std::stol(b[1]));
    }
    return arrays;
}

// A C program printing, for each code, the glyph the lookup gives: its
// dots read as the export's order says (rows, columns or pages; bit order;
// inversion), `width` of them a line.
std::string printing_program(const std::string& include, const std::string& name, const std::string& lookup,
                             const std::vector<unsigned long>& codes, const std::string& width) {
    const std::string m = upper_of(name);
    // The list of codes ends in a 0 that main never looks up, as its loop stops one short of the
    // end. It also keeps the array from being empty when there are no codes.
    std::string c = "#include <stdio.h>\n#include \"" + include + "\"\nstatic const unsigned long codes[] = {";
    for (unsigned long code : codes) c += std::to_string(code) + "ul, ";
    c += "0};\n";
    // The dot reader is written out here, from the export's macros alone, so it checks that they
    // describe the data truly. In page order with a width of 12, the dot at x 3, y 10 is in byte 1
    // * 12 + 3 = 15 with k = 2: mask 0x04 when the least significant bit comes first, 0x20
    // otherwise.
    c += "static int dot(" + name + "_ref g, int x, int y)\n{\n    unsigned byte, k, on;\n"
         "    if (" + m + "_SCAN == 0) { byte = y * " + m + "_LINE_BYTES + x / 8; k = x % 8; }\n"
         "    else if (" + m + "_SCAN == 1) { byte = x * " + m + "_LINE_BYTES + y / 8; k = y % 8; }\n"
         "    else { byte = (y / 8) * " + m + "_WIDTH + x; k = y % 8; }\n"
         "    on = (" + m + "_READ_BYTE(g + byte) & (" + m + "_LSB_FIRST ? 1u << k : 0x80u >> k)) != 0;\n"
         "    return " + m + "_INVERTED ? !on : (int)on;\n}\n";
    // The width is pasted in as a C expression inside the loop, so it may use codes[i] to give
    // each glyph a width of its own. A lookup that finds nothing prints "none", which the expected
    // text has to contain at the same place.
    c += "int main(void)\n{\n    size_t i;\n    for (i = 0; i + 1 < sizeof codes / sizeof codes[0]; ++i) {\n"
         "        " + name + "_ref g = " + name + "_" + lookup + "(codes[i]);\n        int x, y, w = " + width + ";\n"
         "        if (!g) { printf(\"none\\n\"); continue; }\n"
         "        for (y = 0; y < " + m + "_HEIGHT; ++y) {\n            for (x = 0; x < w; ++x) putchar(dot(g, x, y) ? '#' : '.');\n"
         "            putchar('\\n');\n        }\n    }\n    return 0;\n}\n";
    return c;
}

// Expected dots are unpacked from the library's own record, not taken from the exported source.
MonoBitmap glyph_of(const Library& library, int record) { return unpack_record(library.record(record), library.kind.layout()); }

// Gives each test a fresh directory, in which it exports, compiles and runs. A skip in SetUp keeps
// the test body from running where a compiler is missing.
class SmallTargets : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_tool("gcc") || !have_tool("g++")) GTEST_SKIP() << "gcc or g++ is not installed";
    }
    // ASSERT_EQ needs a function returning void and leaves only this helper: after a failed run
    // the test is marked as failed, but its body goes on.
    void fonlib(const std::vector<std::string>& args) {
        ToolRun run = run_fonlib(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
    }
    TempDir dir;
};

// Each case pairs a list of codes with the text their glyphs must print, in the same order. The
// source is exported under a limit, its arrays are measured, and a compiled program prints the
// glyph of each code through the lookup, so a glyph read from the wrong array or offset changes
// the output.
TEST_F(SmallTargets, SplitArraysKeepWithinTheLimitAndOneLookupFindsEveryGlyph) {
    const Library chs16 = read_library(sample("CHS16"), ""), asc = read_library(sample("ASC12x24"), "");
    const Library chs24 = read_library(sample("CHS24"), ""), cha24 = read_library(sample("CHA24"), "");
    const std::u32string hanzi = characters_of_library(chs24, 300);
    const std::u32string line = U"国，Ab%：x";
    write_file(dir.file("hanzi.txt"), utf8_text(hanzi));
    write_file(dir.file("merged.txt"), utf8_text(line + hanzi));
    // lookup is what follows NAME_ in the function to call, and width is a C expression for
    // printing_program. max_array is what the arrays are checked against, so it has to agree with
    // the limit in args, or with the export's default where args give none.
    struct Case {
        std::string name;
        std::vector<std::string> args;
        long max_array;
        std::string lookup, width;
        std::vector<unsigned long> codes;
        std::string want;
    };
    std::vector<Case> cases;
    {  // every record of CHS16, by GB2312 code, in the default limit of program memory
        Case c{"w16", {sample("CHS16"), "--progmem"}, 32767, "glyph_gb2312", "W16_WIDTH", {}, ""};
        for (int r = 0; r < chs16.record_count(); ++r) {
            const QuWei q = quwei_of(chs16.code_of(r));
            // A GB2312 code holds the zone and the position, each raised by 0xA0: zone 16,
            // position 1 gives 0xB0A1.
            c.codes.push_back(static_cast<unsigned long>((0xA0 + q.zone) << 8 | (0xA0 + q.pos)));
            c.want += dots_text(glyph_of(chs16, r));
        }
        cases.push_back(c);
    }
    {  // every record of ASC12x24, by byte, in pages
        // A glyph of 12 by 24 dots takes three pages of 12 bytes, 36 in all. So 27 fit in 1000
        // bytes, and 256 glyphs need at least ten arrays.
        Case c{"a24", {sample("ASC12x24"), "--scan", "page", "--max-array", "1000"}, 1000, "glyph_cp437", "A24_WIDTH", {}, ""};
        for (int r = 0; r < 256; ++r) {
            c.codes.push_back(static_cast<unsigned long>(r));
            c.want += dots_text(glyph_of(asc, r));
        }
        cases.push_back(c);
    }
    {  // a subset by Unicode, in columns, least significant bit first, inverted
        // At 72 bytes a glyph, 69 fit in 5000 bytes, so 300 characters need at least five arrays.
        // Column order, reversed bits and inversion are combined here to run those branches of the
        // dot reader.
        Case c{"s24", {sample("CHS24"), "--chars-file", "hanzi.txt", "--scan", "column", "--bit", "lsb", "--invert",
                       "--max-array", "5000"},
               5000, "glyph", "S24_WIDTH", {}, ""};
        // The snowman is added to the codes asked for but not to hanzi.txt, so the lookup has to
        // answer with a null reference for it.
        for (char32_t cp : hanzi + U"☃") {
            c.codes.push_back(cp);
            c.want += cp == U'☃' ? "none\n" : dots_text(glyph_of(chs24, chs24.record_of_code_point(cp)));
        }
        c.args.push_back("--allow-missing");
        cases.push_back(c);
    }
    {  // a merge, each glyph its own width
        // The width is asked of the export for each code, while the expected text uses the width
        // of the source library's bitmap. A narrow glyph reported at the full width of the merge
        // would therefore fail.
        Case c{"m24", {sample("CHS24"), "--with", sample("CHA24"), "--with", sample("ASC12x24"), "--chars-file", "merged.txt",
                       "--max-array", "3000"},
               3000, "glyph", "m24_glyph_width(codes[i])", {}, ""};
        for (char32_t cp : line + hanzi) {
            c.codes.push_back(cp);
            // Follows the order of the sources on the command line for characters beyond ASCII:
            // CHS24 first, then CHA24 for what it lacks. ASCII is expected from ASC12x24.
            const Library& from = cp < 0x80 ? asc : chs24.record_of_code_point(cp) >= 0 ? chs24 : cha24;
            c.want += dots_text(glyph_of(from, from.record_of_code_point(cp)));
        }
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        std::vector<std::string> args = {"export", "--format", "c", "--name", c.name, "-o", c.name + ".c"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        fonlib(args);
        const std::string source = read_file(dir.file(c.name + ".c"));
        const auto arrays = glyph_arrays(source, c.name);
        // The limit has to force a split, or the case would say nothing about a lookup across
        // arrays.
        EXPECT_GT(arrays.size(), 1u) << c.name;
        for (const auto& [array, bytes] : arrays) EXPECT_LE(bytes, c.max_array) << array;
        write_file(dir.file("main.c"), printing_program(c.name + ".c", c.name, c.lookup, c.codes, c.width));
        // Comparing inside EXPECT_TRUE keeps a failure to the case name; EXPECT_EQ would print the
        // dots of all the glyphs.
        EXPECT_TRUE(compile_and_run(dir, {"main.c"}) == c.want) << c.name;
    }
}

// The line drawn by NAME_draw_utf8 into a bitmap, printed as rows of '#'
// and '.' as wide as the x it returned; then what it returns for text
// with bytes that are no UTF-8 and a character the export lacks.
std::string drawing_program(const std::string& name, const std::string& line) {
    // Each byte is written as a hex escape, so 国 becomes \xE5\x9B\xBD. A C hex escape runs on as
    // long as hex digits follow; here the next character is a backslash or the closing quote, so
    // each escape ends after two digits.
    std::string literal;
    char byte[8];
    for (unsigned char ch : line) {
        std::snprintf(byte, sizeof byte, "\\x%02X", ch);
        literal += byte;
    }
    // plot does not check its range, so a line must stay within 24 rows and 1000 columns. "A" is a
    // separate literal because it is a hex digit and would otherwise be read as part of \x80. The
    // three probing calls also plot into dots, but only after the rows are printed.
    return "#include <stdio.h>\n#include <string.h>\n#include \"" + name + ".c\"\n"
           "static unsigned char dots[24][1000];\n"
           "static void plot(int x, int y, void *ctx)\n{\n    (void)ctx;\n    dots[y][x] = 1;\n}\n"
           "int main(void)\n{\n    int x, y, end = " + name + "_draw_utf8(\"" + literal + "\", 0, 0, plot, NULL);\n"
           "    for (y = 0; y < " + upper_of(name) + "_HEIGHT; ++y) {\n        for (x = 0; x < end; ++x) putchar(dots[y][x] ? '#' : '.');\n"
           "        putchar('\\n');\n    }\n"
           "    printf(\"%d %d %d\\n\", " + name + "_draw_utf8(\"\\xFF\\x80\" \"A\", 0, 0, plot, NULL), " + name +
           "_draw_utf8(\"\\xE2\\x98\\x83\", 5, 0, plot, NULL), " + name + "_draw_utf8(\"\\xE5\\x9B\", 0, 0, plot, NULL));\n"
           "    return 0;\n}\n";
}

TEST_F(SmallTargets, DrawUtf8SetsALineAsRenderDoesFromTheSameSources) {
    // In mix the stray bytes move x by nothing and A by its own 12, while the missing snowman
    // moves it by the full width: 5 + 24 = 29. In han A is missing too, so it counts 16, and the
    // snowman ends at 5 + 16 = 21. A cut sequence leaves x at 0.
    const struct {
        std::string name;
        std::vector<std::string> sources;
        std::string line, chars;
        const char* returns;  // for "\xFF\x80A", a snowman from x 5, and a cut sequence
    } cases[] = {
        {"mix", {sample("CHS24"), "--with", sample("CHA24"), "--with", sample("ASC12x24")}, "国，Ab%：x 字", "国，Ab%：x 字",
         "12 29 0\n"},
        {"han", {sample("CHS16")}, "啊国啊", "啊国", "16 21 0\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"export", "--format", "c", "--name", c.name, "--chars", c.chars, "-o", c.name + ".c"};
        args.insert(args.begin() + 1, c.sources.begin(), c.sources.end());
        fonlib(args);
        std::vector<std::string> render = {"render", c.line, "-o", c.name + ".png", "--scale", "1"};
        // The sources go right after the subcommand, since render takes the library before the
        // line of text.
        render.insert(render.begin() + 1, c.sources.begin(), c.sources.end());
        fonlib(render);
        const auto png = fonedit::testing::read_png_file(dir.file(c.name + ".png"));
        ASSERT_TRUE(png && png->palette_image);
        std::string want;
        for (int y = 0; y < png->height; ++y) {
            // At scale 1 a pixel is a dot. The pixels are compared as palette indices, with 1 as
            // ink, which is why the image must be a palette image.
            for (int x = 0; x < png->width; ++x) want += png->pixels[static_cast<size_t>(y * png->width + x)] == 1 ? '#' : '.';
            want += '\n';
        }
        write_file(dir.file("draw.c"), drawing_program(c.name, c.line));
        const std::string drawn = compile_and_run(dir, {"draw.c"});
        // The program prints rows as wide as the x it ended at, so this also checks that width
        // against the width of the PNG.
        EXPECT_TRUE(drawn == want + c.returns) << c.name << "\n" << drawn << "\n" << want;
    }
}

// avr-gcc and simavr: an ATmega2560 program reads a glyph that lies past
// the first 64 KiB of program memory and prints it on its UART.
TEST(AvrTarget, FarProgramMemoryBuildsWithinTheLimitAndReadsBackUnderSimulation) {
    if (!have_tool("avr-gcc") || !have_tool("avr-nm")) GTEST_SKIP() << "avr-gcc is not installed (scripts/install-deps.sh)";
    TempDir dir;
    const Library chs24 = read_library(sample("CHS24"), "");
    // 2000 glyphs of 72 bytes make 144,000 bytes, more than twice 64 KiB, so some of them must lie
    // beyond what a 16-bit address reaches.
    write_file(dir.file("chars.txt"), utf8_text(characters_of_library(chs24, 2000)));
    ToolRun run = run_fonlib({"export", sample("CHS24"), "--format", "c", "--progmem", "--chars-file", "chars.txt", "--name", "big",
                              "-o", "big.c"},
                             dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // The program walks the index from its end to the first glyph with an address above 0xFFFF and
    // prints its code point and dots. Empty dots are '-', because simavr shows a line break as a
    // dot. Sleeping with interrupts off is what makes simavr stop.
    write_file(dir.file("main.c"), R"(#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <stdio.h>
#include "big.c"
static int put(char c, FILE *f)
{
    (void)f;
    while (!(UCSR0A & (1 << UDRE0))) {}
    UDR0 = c;
    return 0;
}
static FILE uart = FDEV_SETUP_STREAM(put, NULL, _FDEV_SETUP_WRITE);
int main(void)
{
    size_t n;
    int x, y;
    UCSR0B = 1 << TXEN0;
    stdout = &uart;
    for (n = BIG_GLYPHS; n-- > 0;) {
        uint16_t glyph = BIG_GET16(big_index, n, glyph);
        big_ref g = big_glyph_at(glyph);
        if (g <= 0xFFFFul) continue;
        printf("U+%04X\n", BIG_GET16(big_index, n, unicode));
        for (y = 0; y < BIG_HEIGHT; ++y) {
            for (x = 0; x < BIG_WIDTH; ++x) putchar(big_dot(g, x, y) ? '#' : '-');
            putchar('\n');
        }
        break;
    }
    printf("end\n");
    set_sleep_mode(SLEEP_MODE_PWR_DOWN);
    sleep_enable();
    cli();
    sleep_cpu();
    return 0;
}
)");
    run = run_tool("avr-gcc", {"-mmcu=atmega2560", "-Os", "-std=gnu99", "-Wall", "-Wextra", "-Werror", "-o", "main.elf", "main.c"},
                   dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    run = run_tool("avr-nm", {"-S", "main.elf"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // With -S, avr-nm gives address, size, type letter and name, the first two in hex.
    const std::regex symbol("([0-9a-f]+) ([0-9a-f]+) [tTrRdD] (big_glyphs_[0-9]+)");
    long bytes = 0, arrays = 0, highest = 0;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), symbol); it != std::sregex_iterator(); ++it) {
        const long size = std::stol((*it)[2], nullptr, 16);
        EXPECT_LE(size, 32767) << (*it)[3];
        bytes += size;
        ++arrays;
        // Keeps the end of the array that reaches furthest, not its start.
        highest = std::max(highest, std::stol((*it)[1], nullptr, 16) + size);
    }
    // Adding 454 rounds the division up: 2454 / 455 is 5, four full arrays and one with the
    // remaining 180 glyphs.
    EXPECT_EQ(arrays, (2000 + 454) / 455);  // 455 glyphs of 72 bytes in 32,767
    EXPECT_EQ(bytes, 2000 * 72);
    EXPECT_GT(highest, 0xFFFF);

    // Looked for only now, so that the build and the array sizes are checked even where there is
    // no simulator.
    if (!have_tool("simavr")) GTEST_SKIP() << "simavr is not installed (scripts/install-deps.sh): not run";
    // The timeout ends a program that never goes to sleep. The exit status is not looked at: the
    // output must hold a whole glyph followed by "end".
    run = run_tool("timeout", {"60", "simavr", "-m", "atmega2560", "-f", "16000000", "main.elf"}, dir.path());
    // simavr shows each line of the UART in colour, its line break as a dot.
    const std::string said = std::regex_replace(run.out + run.err, std::regex("\x1b\\[[0-9;]*m|\\.\n"), "\n");
    std::smatch m;
    // Replacing colour codes by line breaks can leave several in a row, so the pattern accepts any
    // number of them, and the last comparison folds them into one.
    ASSERT_TRUE(std::regex_search(said, m, std::regex("U\\+([0-9A-F]{4})\n+((?:[#-]{24}\n+){24})end\n"))) << said;
    // The program chose the glyph, so the code point it printed decides which record to compare
    // with.
    const int record = chs24.record_of_code_point(static_cast<char32_t>(std::stoul(m[1], nullptr, 16)));
    std::string want = dots_text(glyph_of(chs24, record));
    std::replace(want.begin(), want.end(), '.', '-');
    EXPECT_EQ(std::regex_replace(m[2].str(), std::regex("\n+"), "\n"), want);
}

// Every name an export writes is --name with a suffix from the lists a
// check of names against what they may collide with reads.
TEST(ExportNames, AreTheNameWithASuffixOfTheirLists) {
    TempDir dir;
    // The options are varied because some names may appear only with them: a subset, far memory,
    // split arrays, merged sources, a separate header and the index format.
    const std::vector<std::vector<std::string>> exports = {
        {sample("CHS16"), "--format", "c", "-o", "a.c"},
        {sample("CHS16"), "--format", "c", "--chars", "啊国", "--header", "a.h", "-o", "b.c"},
        {sample("CHS24"), "--format", "c", "--progmem", "--zones", "16-30", "-o", "c.c"},
        {sample("ASC12x24"), "--format", "c", "--chars", "Ab", "--progmem", "--max-array", "40", "-o", "d.c"},
        {sample("CHS24"), "--with", sample("ASC12x24"), "--format", "c", "--progmem", "--chars", "国A", "--max-array", "100",
         "--header", "e.h", "-o", "e.c"},
        {sample("CHS24"), "--with", sample("ASC12x24"), "--format", "index", "-o", "f.c"},
    };
    for (const auto& args : exports) {
        std::vector<std::string> all = {"export", "--name", "nm"};
        all.insert(all.end(), args.begin(), args.end());
        ToolRun run = run_fonlib(all, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const bool index = true;
    for (const auto& [file, is_index] : std::vector<std::pair<std::string, bool>>{
             {"a.c", !index}, {"b.c", !index}, {"a.h", !index}, {"c.c", !index}, {"d.c", !index}, {"e.c", !index},
             {"e.h", !index}, {"f.c", index}}) {
        const std::string text = read_file(dir.file(file));
        const auto& ids = is_index ? kIndexIdentifierSuffixes : kCIdentifierSuffixes;
        const auto& macros = is_index ? kIndexMacroSuffixes : kCMacroSuffixes;
        const std::regex name("\\b(nm|NM)(_[A-Za-z0-9_]+)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it) {
            // A trailing number becomes _#, so _glyphs_3 is looked up as _glyphs_#, and one entry
            // covers however many arrays there are.
            const std::string suffix = std::regex_replace((*it)[2].str(), std::regex("_[0-9]+$"), "_#");
            // The case of the prefix decides the list: nm starts an identifier, NM a macro.
            const auto& list = (*it)[1] == "nm" ? ids : macros;
            EXPECT_NE(std::find(list.begin(), list.end(), suffix), list.end()) << file << ": " << (*it)[0];
        }
    }
}

// A refusal means exit status 2 and the reason on standard error. The limit of 71 is one byte
// short of a CHS24 glyph, the nearest value under which no array could hold even one.
TEST(SmallTargetOptions, AreRefusedWhereTheyCannotHold) {
    TempDir dir;
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"export", sample("CHS24"), "--format", "c", "--max-array", "71"}, "--max-array 71 is smaller than one glyph of 72 bytes"},
        {{"export", sample("CHS24"), "--format", "c", "--max-array", "-1"}, "--max-array wants a whole number from 0"},
        {{"export", sample("CHS24"), "--format", "hex", "--max-array", "100"}, "--max-array applies to --format c and u8g2 only"},
        {{"export", sample("CHS24"), "--format", "c", "--binary", "x.idx"}, "--binary applies to --format index only"},
        {{"render", sample("CHS24"), "A", "--ascii", sample("ASC12x24"), "--with", sample("ASC12x24"), "-o", "x.png"},
         "give --ascii or --with, not both"},
    };
    for (const auto& c : cases) {
        ToolRun run = run_fonlib(c.args, dir.path());
        EXPECT_EQ(run.status, 2) << c.said;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace fonedit::fonlib::testing
