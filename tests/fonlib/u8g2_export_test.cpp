// The U8g2 export read back by a decoder of U8g2's published font format:
// every glyph of each kind of library found by its character, below and
// above 0xFF, and compared dot for dot; the header's fields; fonts split by
// --max-array, with the C function naming each character's font compiled
// and run; and, where avr-gcc is installed, the split fonts built for an
// ATmega2560.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "fonlib/font_decoders.h"
#include "fonlib/exports/c_export.h"
#include "fonlib/exports/u8g2_font.h"
#include "fonlib/fonlib_support.h"
#include "fonlib/library/characters.h"
#include "fonlib/library/library_file.h"
#include "format/utf8.h"

namespace fonedit::fonlib::testing {
namespace {

struct Exported {
    std::string source;
    ToolRun run;
};

Exported export_u8g2(const TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> all = {"export", "--format", "u8g2", "-o", "font.c"};
    all.insert(all.end(), args.begin(), args.end());
    Exported e;
    e.run = run_fonlib(all, dir.path());
    EXPECT_EQ(e.run.status, 0) << e.run.err;
    e.source = read_file(dir.file("font.c"));
    return e;
}

int bits_for(int high) {
    int bits = 1;
    while ((high >> bits) != 0) ++bits;
    return bits;
}

int signed_bits_for(int low, int high) {
    int bits = 1;
    while (low < -(1 << (bits - 1)) || high >= (1 << (bits - 1))) ++bits;
    return bits;
}

// The header against the glyphs: the narrowest fields that hold them, the
// cell as the font's box, and 'A' and 'a' found where their offsets say.
void expect_header_fits(const U8g2Reader& font, const GlyphSet& set, const std::string& what) {
    const U8g2Header& h = font.header();
    int w = 0, hh = 0, x_low = 0, x_high = 0, y_low = 0, y_high = 0, d = 0;
    for (const SetGlyph& g : set.glyphs) {
        const InkBox box = ink_box(g.dots);
        d = std::max(d, g.dots.width);
        if (!box.found) continue;
        w = std::max(w, box.right - box.left + 1), hh = std::max(hh, box.bottom - box.top + 1);
        x_low = std::min(x_low, box.left), x_high = std::max(x_high, box.left);
        const int y = set.ascent - 1 - box.bottom;
        y_low = std::min(y_low, y), y_high = std::max(y_high, y);
    }
    EXPECT_EQ(h.bits_w, bits_for(w)) << what;
    EXPECT_EQ(h.bits_h, bits_for(hh)) << what;
    EXPECT_EQ(h.bits_x, signed_bits_for(x_low, x_high)) << what;
    EXPECT_EQ(h.bits_y, signed_bits_for(y_low, y_high)) << what;
    EXPECT_EQ(h.bits_d, signed_bits_for(0, d)) << what;
    EXPECT_TRUE(h.m0 >= 1 && h.m0 <= 8 && h.m1 >= 1 && h.m1 <= 8) << what;
    EXPECT_EQ(h.font_w, d) << what;
    EXPECT_EQ(h.font_h, set.height) << what;
    EXPECT_EQ(h.font_y, set.ascent - set.height) << what;
    EXPECT_EQ(h.ascent_a, set.ascent) << what;
    EXPECT_EQ(h.descent_g, set.ascent - set.height) << what;
    EXPECT_EQ(h.glyphs, static_cast<int>(std::min<size_t>(set.glyphs.size(), 255))) << what;
}

// Every character of `set` found and drawn as the library has it, in order
// on the font's lists; every other one of the plane found in none.
void expect_font_holds(const U8g2Reader& font, const GlyphSet& set, const std::string& what) {
    std::vector<uint32_t> want;
    for (const SetGlyph& g : set.glyphs) want.push_back(static_cast<uint32_t>(g.cp));
    ASSERT_EQ(font.codes(), want) << what;
    for (const SetGlyph& g : set.glyphs) {
        const DecodedGlyph got = font.glyph(static_cast<uint32_t>(g.cp));
        ASSERT_TRUE(got == expected_glyph(g)) << what << " " << character_name(g.cp) << "\n"
                                              << dots_text(got.cell) << "\n" << dots_text(g.dots);
    }
    for (uint32_t cp = 1; cp < 0xFFFF; ++cp) {
        if (set.find(cp) == nullptr) {
            ASSERT_FALSE(font.has(cp)) << what << " U+" << std::hex << cp;
        }
    }
}

TEST(U8g2Export, EveryGlyphOfEachKindOfLibraryIsFoundByItsCharacterAndDecodesDotForDot) {
    for (const char* kind : {"CHS16", "ASC12x24", "CHS24"}) {
        TempDir dir;
        const Exported e = export_u8g2(dir, {sample(kind)});
        const Library library = read_library(sample(kind), "");
        const U8g2Reader font(c_array(e.source, default_c_name(library.kind)));
        const GlyphSet set = glyphs_of_library(library, ZoneRange{});
        expect_header_fits(font, set, kind);
        expect_font_holds(font, set, kind);
        // Past 0xFF the font is a jump table's blocks, each searched alone.
        if (set.glyphs.size() > 1000) {
            EXPECT_GT(font.jump_blocks(), 10u) << kind;
        }
        EXPECT_NE(e.run.out.find("a U8g2 font of"), std::string::npos) << e.run.out;
    }
}

TEST(U8g2Export, ASubsetFindsAsciiFromTheOffsetsOfAAndAAndTheRestPastThem) {
    struct Case {
        const char* kind;
        const char* chars;
    } cases[] = {
        {"ASC12x24", "Aa ~0@Zz\xE2\x98\xBA\xE2\x94\x80"},  // ☺ and ─ lie past 0xFF
        {"ASC12x24", "z"},                                // no 'A' to start from: the offset of 'A' finds 'z'
        {"ASC12x24", "!"},                                // nothing from 'A' on
        {"CHS16", "\xE5\x95\x8A\xE5\x9B\xBD\xE3\x80\x81\xC2\xA4"},  // 啊国、¤
    };
    for (const Case& c : cases) {
        TempDir dir;
        const Exported e = export_u8g2(dir, {sample(c.kind), "--chars", c.chars, "--name", "ui"});
        const U8g2Reader font(c_array(e.source, "ui"));
        const Library library = read_library(sample(c.kind), "");
        const GlyphSet set = glyphs_of_library(library, ZoneRange{}, characters_of(c.chars, "test"));
        expect_header_fits(font, set, c.chars);
        expect_font_holds(font, set, c.chars);
    }
}

// A line of UI text from merged sources: Hanzi of the library, punctuation
// of CHA24, half-width ASCII of ASC12x24 (12 dots) or of Unifont (8), each
// glyph its own width and in the low list or past 0xFF as its code falls.
TEST(U8g2Export, MergedSourcesGiveEachCharacterItsOwnGlyphAndWidth) {
    for (const MergedText& text : merged_ui_texts()) {
        TempDir dir;
        std::vector<std::string> args = text.export_args();
        args.insert(args.end(), {"--name", "ui"});
        const Exported e = export_u8g2(dir, args);
        const GlyphSet set = text.glyph_set();
        ASSERT_TRUE(set.lacking.empty()) << set.lacking.front();
        std::set<int> widths;
        for (const SetGlyph& g : set.glyphs) widths.insert(g.dots.width);
        EXPECT_GE(widths.size(), 2u) << text.kind;  // half-width beside full-width
        const U8g2Reader font(c_array(e.source, "ui"));
        expect_header_fits(font, set, text.kind);
        expect_font_holds(font, set, text.kind);
    }
}

std::string compile_and_run(const TempDir& dir, const std::string& program) {
    write_file(dir.file("main.c"), program);
    const ToolRun gcc = run_tool("gcc", {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "main", "main.c"},
                                 dir.path());
    EXPECT_EQ(gcc.status, 0) << gcc.err;
    const ToolRun run = run_tool(dir.file("main"), {}, dir.path());
    EXPECT_EQ(run.status, 0);
    return run.out;
}

TEST(U8g2Export, ALimitSplitsTheFontIntoFontsWithinItAndNamesTheFontOfEachCharacter) {
    if (!have_tool("gcc")) GTEST_SKIP() << "gcc is not installed";
    TempDir dir;
    const long long limit = 32767;
    const Exported e = export_u8g2(dir, {sample("CHS16"), "--max-array", std::to_string(limit), "--name", "song"});
    const Library library = read_library(sample("CHS16"), "");
    const GlyphSet set = glyphs_of_library(library, ZoneRange{});

    std::vector<SetGlyph> seen;
    std::string fonts, lookups, want;
    int parts = 0;
    for (;; ++parts) {
        const std::string name = "song_" + std::to_string(parts);
        const std::vector<uint8_t> bytes = c_array(e.source, name);
        if (bytes.empty()) break;
        EXPECT_LE(static_cast<long long>(bytes.size()), limit) << name;
        EXPECT_NE(e.run.out.find(name + ": "), std::string::npos) << e.run.out;  // the export says how it split
        GlyphSet part;
        part.height = set.height, part.ascent = set.ascent;
        const U8g2Reader font(bytes);
        for (uint32_t cp : font.codes()) part.glyphs.push_back(*set.find(cp));
        expect_font_holds(font, part, name);
        fonts += (parts ? ", " : "") + name;
        // Its first and last characters, and one it lacks past its last.
        for (uint32_t cp : {font.codes().front(), font.codes().back(), font.codes().back() + 1}) {
            if (cp == font.codes().back() + 1 && set.find(cp)) continue;
            lookups += "    show(" + std::to_string(cp) + "UL);\n";
            want += std::to_string(cp) + " " + std::to_string(parts) + "\n";
        }
        seen.insert(seen.end(), part.glyphs.begin(), part.glyphs.end());
    }
    EXPECT_GT(parts, 5);
    ASSERT_EQ(seen.size(), set.glyphs.size());
    const std::string program = "#include <stdio.h>\n#include \"font.c\"\n"
                                "static const uint8_t *const fonts[] = {" + fonts + "};\n"
                                "static void show(unsigned long cp)\n{\n    int i = 0;\n"
                                "    while (fonts[i] != song_font_for(cp)) ++i;\n    printf(\"%lu %d\\n\", cp, i);\n}\n"
                                "int main(void)\n{\n" + lookups + "    return 0;\n}\n";
    EXPECT_EQ(compile_and_run(dir, program), want);
}

TEST(U8g2Export, RefusesALimitTooSmallForOneGlyphAndOptionsOfOtherFormats) {
    TempDir dir;
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--format", "u8g2", "--max-array", "64"}, "too small for a U8g2 font of"},
        {{"--format", "u8g2", "--max-array", "ten"}, "--max-array"},
        {{"--format", "lvgl", "--max-array", "32767"}, "--max-array applies to --format c and u8g2 only"},
        {{"--format", "u8g2", "--scan", "row"}, "--scan applies to --format c only"},
        {{"--format", "u8g2", "--name", "9lives"}, "--name wants a C identifier"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"export", sample("CHS24"), "-o", "out.c"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = run_fonlib(args, dir.path());
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(::access(dir.file("out.c").c_str(), F_OK), 0) << c.says;
    }
}

TEST(FirmwareFontExport, WritesBesideTheLibraryUnderItsNameByDefault) {
    TempDir dir;
    const std::string library = copy_sample(dir, "CHS16");
    for (const auto& [format, file] : {std::pair<const char*, const char*>{"u8g2", "CHS16.u8g2.c"},
                                       {"lvgl", "CHS16.lvgl.c"},
                                       {"lvgl-bin", "CHS16.bin"}}) {
        const ToolRun run = run_fonlib({"export", library, "--format", format, "--chars", "\xE5\x95\x8A"}, dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(::access(dir.file(file).c_str(), F_OK), 0) << format;
    }
}

// A merged font may hold characters past the 16 bits U8g2 codes: they are
// named and left out, and the others kept.
TEST(U8g2Export, LeavesOutCharactersPastUffffNamingThem) {
    GlyphSet set;
    set.height = 16, set.ascent = 14;
    for (char32_t cp : {U'A', U'\U0001F600'}) {
        SetGlyph g;
        g.cp = cp;
        g.dots = MonoBitmap(8, 16);
        g.dots.set(3, 5, true);
        set.glyphs.push_back(g);
    }
    U8g2Options o;
    o.name = "f";
    o.source_name = "test";
    const U8g2Export e = export_u8g2(set, o);
    ASSERT_EQ(e.left_out.size(), 1u);
    EXPECT_NE(e.left_out[0].find("U+1F600"), std::string::npos) << e.left_out[0];
    ASSERT_EQ(e.parts.size(), 1u);
    EXPECT_EQ(e.parts[0].glyphs, 1);
    const U8g2Reader font(c_array(e.source, "f"));
    EXPECT_TRUE(font.glyph(U'A') == expected_glyph(set.glyphs[0]));
}

// 2,000 glyphs of 16 dots take more than two arrays that avr-gcc accepts;
// split at its limit, every font is defined in the object within it.
TEST(U8g2Export, SplitFontsOfTwoThousandGlyphsBuildForAnAtmega2560WithinTheArrayLimit) {
    if (!have_tool("avr-gcc") || !have_tool("avr-nm")) GTEST_SKIP() << "avr-gcc is not installed (Debian gcc-avr)";
    TempDir dir;
    const Library library = read_library(sample("CHS16"), "");
    const GlyphSet whole = glyphs_of_library(library, ZoneRange{16, 55});
    std::string chars;
    for (size_t i = 0; i < 2000; ++i) chars += utf8_of(whole.glyphs[i].cp);
    write_file(dir.file("chars.txt"), chars);
    const Exported e = export_u8g2(dir, {sample("CHS16"), "--chars-file", "chars.txt", "--max-array", "32767",
                                         "--name", "hz"});
    write_file(dir.file("main.c"),
               "#include <stdint.h>\n#include \"font.c\"\n"
               "volatile const uint8_t *chosen;\n"
               "int main(void)\n{\n    chosen = hz_font_for(0x554A);\n    return 0;\n}\n");
    const ToolRun gcc = run_tool("avr-gcc", {"-mmcu=atmega2560", "-Os", "-Wall", "-Wextra", "-o", "font.elf", "main.c"},
                                 dir.path());
    ASSERT_EQ(gcc.status, 0) << gcc.err;
    const ToolRun nm = run_tool("avr-nm", {"-S", "font.elf"}, dir.path());
    ASSERT_EQ(nm.status, 0) << nm.err;
    int parts = 0;
    for (;; ++parts) {
        const std::string name = "hz_" + std::to_string(parts);
        const std::vector<uint8_t> bytes = c_array(e.source, name);
        if (bytes.empty()) break;
        // "ADDRESS SIZE T NAME": defined, with the size the export wrote.
        std::istringstream lines(nm.out);
        std::string line;
        long long size = -1;
        while (std::getline(lines, line)) {
            std::istringstream f(line);
            std::string address, size_hex, type, symbol;
            if (f >> address >> size_hex >> type >> symbol && symbol == name && type != "U") size = std::stoll(size_hex, nullptr, 16);
        }
        EXPECT_EQ(size, static_cast<long long>(bytes.size())) << name << "\n" << nm.out;
        EXPECT_LE(size, 32767) << name;
    }
    EXPECT_GE(parts, 2);
}

}  // namespace
}  // namespace fonedit::fonlib::testing
