// The LVGL exports read back. The C font compiles against a stand-in for
// LVGL's headers (LVGL is packaged neither by Debian nor on npm), written
// here from LVGL's documented fmt_txt structures for its versions 8 and 9;
// a program looks every character up through the maps as LVGL describes
// them and prints each glyph's box of dots. The binary font is read table
// by table. Both are compared with the library's glyphs and, where LVGL's
// own converter lv_font_conv is installed, with what it writes at 1 bit a
// dot from a TrueType font that holds the same glyphs exactly (Unifont's
// hex2otf of fonlib's .hex export).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fonlib/exports/lvgl_font.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/font_decoders.h"
#include "fonlib/fonlib_support.h"
#include "fonlib/lvgl_stand_in.h"
#include "fonlib/library/characters.h"
#include "fonlib/library/library_file.h"
#include "format/utf8.h"

namespace fonedit::fonlib::testing {
namespace {

// Looks up every character through the font's maps and prints each glyph
// found: its advance, and where it has ink its box, offsets and dots.
const char kPrinter[] = R"(#include <stdio.h>
#include "lvgl/lvgl.h"
LV_FONT_DECLARE(FONT)

bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *glyph, uint32_t letter, uint32_t next)
{
    (void)font, (void)glyph, (void)letter, (void)next;
    return false;
}
#if LVGL_VERSION_MAJOR == 8
const uint8_t *lv_font_get_bitmap_fmt_txt(const lv_font_t *font, uint32_t letter)
{
    (void)font, (void)letter;
    return NULL;
}
#else
const void *lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t *glyph, lv_draw_buf_t *buf)
{
    (void)glyph, (void)buf;
    return NULL;
}
#endif

/* The first map whose range holds the character decides, as in LVGL. */
static unsigned glyph_id(const lv_font_fmt_txt_dsc_t *d, uint32_t cp, int *kind)
{
    unsigned i;
    for (i = 0; i < d->cmap_num; ++i) {
        const lv_font_fmt_txt_cmap_t *m = &d->cmaps[i];
        uint32_t rcp = cp - m->range_start;
        if (cp < m->range_start || rcp >= m->range_length) continue;
        *kind = m->type;
        if (m->type == LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY) return m->glyph_id_start + rcp;
        /* The converter's kinds too: a glyph offset a character, 0 for none but the first. */
        if (m->type == LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL) {
            unsigned ofs = ((const uint8_t *)m->glyph_id_ofs_list)[rcp];
            return ofs || rcp == 0 ? m->glyph_id_start + ofs : 0;
        }
        {
            unsigned low = 0, high = m->list_length;
            while (low < high) {
                unsigned mid = (low + high) / 2;
                if (m->unicode_list[mid] == rcp) {
                    if (m->type == LV_FONT_FMT_TXT_CMAP_SPARSE_TINY) return m->glyph_id_start + mid;
                    return m->glyph_id_start + ((const uint16_t *)m->glyph_id_ofs_list)[mid];
                }
                if (m->unicode_list[mid] < rcp) low = mid + 1; else high = mid;
            }
            return 0;
        }
    }
    return 0;
}

int main(void)
{
    const lv_font_fmt_txt_dsc_t *d = (const lv_font_fmt_txt_dsc_t *)FONT.dsc;
    uint32_t cp;
    int kinds[4] = {0, 0, 0, 0};
    printf("line %d base %d bpp %d\n", (int)FONT.line_height, (int)FONT.base_line, (int)d->bpp);
    for (cp = 1; cp <= 0x10FFFF; ++cp) {
        int kind = 0, x, y, inked = 0;
        unsigned id = glyph_id(d, cp, &kind);
        const lv_font_fmt_txt_glyph_dsc_t *g;
        if (id == 0) continue;
        ++kinds[kind];
        g = &d->glyph_dsc[id];
        for (x = 0; x < g->box_w * g->box_h; ++x) inked |= d->glyph_bitmap[g->bitmap_index + x / 8] >> (7 - x % 8) & 1;
        printf("U+%04lX advance %u", (unsigned long)cp, (unsigned)g->adv_w);
        if (!inked) { printf("\n"); continue; }
        printf(" box %ux%u at %d,%d\n", (unsigned)g->box_w, (unsigned)g->box_h, (int)g->ofs_x, (int)g->ofs_y);
        for (y = 0; y < g->box_h; ++y) {
            for (x = 0; x < g->box_w; ++x) {
                unsigned bit = (unsigned)(y * g->box_w + x);
                putchar(d->glyph_bitmap[g->bitmap_index + bit / 8] >> (7 - bit % 8) & 1 ? '#' : '.');
            }
            putchar('\n');
        }
    }
    printf("maps: %d ranges, %d sparse lists\n", kinds[LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY], kinds[LV_FONT_FMT_TXT_CMAP_SPARSE_TINY]);
    return 0;
}
)";

// What the printer prints for a glyph set, less its closing line.
std::string expected_print(const GlyphSet& set) {
    std::string s = "line " + std::to_string(set.height) + " base " + std::to_string(set.height - set.ascent) + " bpp 1\n";
    char line[96];
    for (const SetGlyph& g : set.glyphs) {
        std::snprintf(line, sizeof line, "U+%04X advance %d", static_cast<unsigned>(g.cp), g.dots.width * 16);
        s += line;
        const InkBox box = ink_box(g.dots);
        if (!box.found) {
            s += "\n";
            continue;
        }
        std::snprintf(line, sizeof line, " box %dx%d at %d,%d\n", box.right - box.left + 1, box.bottom - box.top + 1,
                      box.left, set.ascent - 1 - box.bottom);
        s += line;
        for (int y = box.top; y <= box.bottom; ++y) {
            for (int x = box.left; x <= box.right; ++x) s += g.dots.get(x, y) ? '#' : '.';
            s += "\n";
        }
    }
    return s;
}

// The printer's lines without the closing count of maps.
std::string without_map_count(const std::string& printed) { return printed.substr(0, printed.rfind("maps: ")); }

ToolRun fonlib_in(const TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), "export");
    ToolRun run = run_fonlib(args, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
}

struct Version {
    int major, minor;
};

// Compiles a font file against the stand-in headers of `version` with the
// printer and runs it.
std::string print_font(const TempDir& dir, const std::string& font_file, const std::string& font, Version version,
                       bool strict = true) {
    std::vector<std::string> args = {"-std=c99", "-Wall", "-Wextra", "-I", "include",
                                     "-DLVGL_VERSION_MAJOR=" + std::to_string(version.major),
                                     "-DLVGL_VERSION_MINOR=" + std::to_string(version.minor),
                                     "-DFONT=" + font, "-o", "printer", "printer.c", font_file};
    if (strict) args.push_back("-Werror");
    const ToolRun gcc = run_tool("gcc", args, dir.path());
    EXPECT_EQ(gcc.status, 0) << gcc.err;
    const ToolRun run = run_tool(dir.file("printer"), {}, dir.path());
    EXPECT_EQ(run.status, 0);
    return run.out;
}

class LvglExport : public ::testing::Test {
protected:
    void SetUp() override {
        ::mkdir(dir.file("include").c_str(), 0700);
        ::mkdir(dir.file("include/lvgl").c_str(), 0700);
        write_file(dir.file("include/lvgl/lvgl.h"), kStandInLvgl);
        write_file(dir.file("printer.c"), kPrinter);
    }
    TempDir dir;
};

TEST_F(LvglExport, TheCFontOfEachKindCompilesForLvgl8And9AndHoldsEveryGlyphDotForDot) {
    if (!have_tool("gcc")) GTEST_SKIP() << "gcc is not installed";
    const struct {
        const char* kind;
        const char* chars;  // empty: the whole library
    } cases[] = {
        {"CHS16", ""},
        {"ASC12x24", ""},
        {"CHS24", "\xE5\x95\x8A\xE5\x9B\xBD\xE4\xB8\xAD\xE6\x96\x87"},  // 啊国中文
    };
    for (const auto& c : cases) {
        const Library library = read_library(sample(c.kind), "");
        std::vector<std::string> args = {sample(c.kind), "--format", "lvgl", "--name", "ui_font", "-o", "font.c"};
        if (*c.chars) args.insert(args.end(), {"--chars", c.chars});
        fonlib_in(dir, args);
        const GlyphSet set = glyphs_of_library(library, ZoneRange{}, *c.chars ? characters_of(c.chars, "test") : std::vector<char32_t>{});
        // LVGL 8.0 and 8.1 have no fallback font; 8 has a glyph cache that 9 has not.
        for (Version version : {Version{8, 0}, Version{8, 3}, Version{9, 2}}) {
            const std::string printed = print_font(dir, "font.c", "ui_font", version);
            EXPECT_TRUE(without_map_count(printed) == expected_print(set))
                << c.kind << " LVGL " << version.major << "." << version.minor;
            if (!*c.chars) {
                EXPECT_EQ(printed.find("maps: 0 ranges"), std::string::npos) << c.kind;
                EXPECT_EQ(printed.find(", 0 sparse lists"), std::string::npos) << c.kind;
            }
        }
    }
}

// Hanzi, punctuation and ASCII from three libraries, or Hanzi and
// Unifont's 8-dot ASCII, in both LVGL forms: each glyph its own advance.
TEST_F(LvglExport, MergedSourcesGiveEachCharacterItsOwnGlyphAndAdvanceInBothForms) {
    if (!have_tool("gcc")) GTEST_SKIP() << "gcc is not installed";
    for (const MergedText& text : merged_ui_texts()) {
        std::vector<std::string> to_c = text.export_args(), to_bin = text.export_args();
        to_c.insert(to_c.end(), {"--format", "lvgl", "--name", "ui_font", "-o", "font.c"});
        to_bin.insert(to_bin.end(), {"--format", "lvgl-bin", "-o", "font.bin"});
        fonlib_in(dir, to_c);
        fonlib_in(dir, to_bin);
        const GlyphSet set = text.glyph_set();
        EXPECT_TRUE(without_map_count(print_font(dir, "font.c", "ui_font", Version{9, 2})) == expected_print(set)) << text.kind;
        const std::string bytes = read_file(dir.file("font.bin"));
        const LvglBinFont font = read_lvgl_bin(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        EXPECT_NE(font.head.advance_bits, 0) << text.kind;  // advances of two widths
        ASSERT_EQ(font.glyphs.size(), set.glyphs.size()) << text.kind;
        for (const SetGlyph& g : set.glyphs) {
            ASSERT_TRUE(font.glyphs.at(static_cast<uint32_t>(g.cp)) == expected_glyph(g)) << text.kind << " " << character_name(g.cp);
        }
    }
}

// Runs of 16 characters or more are ranges, the rest sparse lists; past
// the 511 maps LVGL counts, longer runs join the lists.
TEST(LvglCmaps, RunsOfSixteenAreRangesAndTheMapsStayWithinWhatLvglCounts) {
    std::vector<char32_t> chars;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 16; ++cp) chars.push_back(cp);   // a range
    for (char32_t cp = 0x5000; cp < 0x5000 + 15; ++cp) chars.push_back(cp);   // a list
    chars.push_back(0x5100);
    chars.push_back(0x15100);  // past a list's 65,535 code points
    std::vector<LvglCmap> maps = lvgl_cmaps(chars);
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_FALSE(maps[0].sparse);
    EXPECT_EQ(maps[0].range_length, 16u);
    EXPECT_TRUE(maps[1].sparse);
    EXPECT_EQ(maps[1].offsets.size(), 16u);
    EXPECT_EQ(maps[1].glyph_id_start, 17u);
    EXPECT_FALSE(maps[2].sparse);  // a list of one is a range of one
    EXPECT_EQ(maps[2].glyph_id_start, 33u);

    chars.clear();
    for (char32_t run = 0; run < 600; ++run) {
        for (char32_t k = 0; k < 16; ++k) chars.push_back(0x4E00 + run * 20 + k);
    }
    maps = lvgl_cmaps(chars);
    EXPECT_LE(maps.size(), kLvglMaxCmaps);
    size_t covered = 0;
    for (const LvglCmap& m : maps) covered += m.sparse ? m.offsets.size() : m.range_length;
    EXPECT_EQ(covered, chars.size());
}

// The C form's glyph descriptors reach 1 MiB of bitmaps with 20 bits.
TEST(LvglC, RefusesBitmapsPastWhatBitmapIndexReaches) {
    GlyphSet set;
    set.height = 24, set.ascent = 21;
    MonoBitmap full(24, 24);
    std::fill(full.dots.begin(), full.dots.end(), 1);
    for (char32_t cp = 0x10000; cp < 0x10000 + 14600; ++cp) set.glyphs.push_back(SetGlyph{cp, full, nullptr, -1, 0});
    LvglOptions o;
    o.name = "big";
    try {
        lvgl_c_source(lvgl_font(set), o);
        ADD_FAILURE() << "no error";
    } catch (const FonlibError& e) {
        EXPECT_NE(std::string(e.what()).find("1 MiB"), std::string::npos) << e.what();
    }
    set.glyphs.resize(14000);
    EXPECT_FALSE(lvgl_c_source(lvgl_font(set), o).empty());
}

std::string ink_description(const DecodedGlyph& g, int ascent) {
    const InkBox box = ink_box(g.cell);
    std::string s = "advance " + std::to_string(g.cell.width);
    if (!box.found) return s;
    s += " at " + std::to_string(box.left) + "," + std::to_string(ascent - 1 - box.bottom) + "\n";
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) s += g.cell.get(x, y) ? '#' : '.';
        s += "\n";
    }
    return s;
}

TEST_F(LvglExport, TheBinaryFontOfEachKindHoldsEveryGlyphDotForDotInItsTables) {
    const struct {
        const char* kind;
        const char* chars;
        int loca_format;  // 32-bit offsets for a glyf table past 64 KiB
    } cases[] = {
        {"CHS16", "", 1},
        {"ASC12x24", "", 0},
        {"CHS24", "\xE5\x95\x8A\xE5\x9B\xBD\xE4\xB8\xAD\xE6\x96\x87", 0},  // 啊国中文
    };
    for (const auto& c : cases) {
        const Library library = read_library(sample(c.kind), "");
        std::vector<std::string> args = {sample(c.kind), "--format", "lvgl-bin", "-o", "font.bin"};
        if (*c.chars) args.insert(args.end(), {"--chars", c.chars});
        fonlib_in(dir, args);
        const GlyphSet set = glyphs_of_library(library, ZoneRange{}, *c.chars ? characters_of(c.chars, "test") : std::vector<char32_t>{});
        const std::string bytes = read_file(dir.file("font.bin"));
        const LvglBinFont font = read_lvgl_bin(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        const LvglBinHead& h = font.head;
        EXPECT_EQ(h.version, 1u);
        EXPECT_EQ(h.tables, 3);
        EXPECT_EQ(h.font_size, set.height);
        EXPECT_EQ(h.max_y, set.ascent) << c.kind;  // LVGL's line_height is max_y - min_y, base_line -min_y
        EXPECT_EQ(h.min_y, set.ascent - set.height) << c.kind;
        EXPECT_EQ(h.bpp, 1);
        EXPECT_EQ(h.compression, 0);
        EXPECT_EQ(h.loca_format, c.loca_format) << c.kind;
        EXPECT_EQ(font.loca.size(), set.glyphs.size() + 1);
        ASSERT_EQ(font.glyphs.size(), set.glyphs.size()) << c.kind;
        for (const SetGlyph& g : set.glyphs) {
            const auto it = font.glyphs.find(static_cast<uint32_t>(g.cp));
            ASSERT_NE(it, font.glyphs.end()) << character_name(g.cp);
            ASSERT_TRUE(it->second == expected_glyph(g)) << c.kind << " " << character_name(g.cp) << "\n"
                                                         << dots_text(it->second.cell) << "\n" << dots_text(g.dots);
        }
        if (!*c.chars) {
            bool range = false, sparse = false;
            for (const LvglCmapEntry& e : font.cmaps) (e.type == 2 ? range : sparse) = true;
            EXPECT_TRUE(range && sparse) << c.kind;
        }
    }
}

std::string lv_font_conv() {
    const std::string installed = FONLIB_LV_FONT_CONV;
    if (!installed.empty() && ::access(installed.c_str(), X_OK) == 0) return installed;
    return have_tool("lv_font_conv") ? "lv_font_conv" : "";
}

// The converter at 1 bit a dot, without hinting, kerning or compression,
// from hex2otf's TrueType font of fonlib's .hex export: its C font and its
// binary font give each character the glyph fonlib's give it.
TEST_F(LvglExport, LvglsOwnConverterWritesTheSameGlyphsFromAFontHoldingThemExactly) {
    const std::string converter = lv_font_conv();
    if (converter.empty() || !have_tool("hex2otf") || !have_tool("gcc")) {
        GTEST_SKIP() << "lv_font_conv (npm), hex2otf (Debian unifont-bin) or gcc is not installed";
    }
    fonlib_in(dir, {sample("CHS16"), "--format", "hex", "-o", "chs16.hex"});
    const ToolRun otf = run_tool("hex2otf", {"hex=chs16.hex", "out=chs16.ttf", "format=truetype"}, dir.path());
    ASSERT_EQ(otf.status, 0) << otf.err;
    const Library library = read_library(sample("CHS16"), "");
    const GlyphSet set = glyphs_of_library(library, ZoneRange{});
    std::string ranges;
    char code[16];
    for (const SetGlyph& g : set.glyphs) {
        std::snprintf(code, sizeof code, "%s0x%X", ranges.empty() ? "" : ",", static_cast<unsigned>(g.cp));
        ranges += code;
    }
    const std::vector<std::string> common = {"--font", "chs16.ttf", "--autohint-off", "-r", ranges, "--size", "16",
                                             "--bpp", "1", "--no-compress", "--no-kerning"};
    std::vector<std::string> to_c = common, to_bin = common;
    to_c.insert(to_c.end(), {"--format", "lvgl", "--lv-font-name", "theirs", "-o", "theirs.c"});
    to_bin.insert(to_bin.end(), {"--format", "bin", "-o", "theirs.bin"});
    for (const auto& args : {to_c, to_bin}) {
        const ToolRun run = run_tool(converter, args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
    }
    fonlib_in(dir, {sample("CHS16"), "--format", "lvgl", "--name", "ours", "-o", "ours.c"});
    fonlib_in(dir, {sample("CHS16"), "--format", "lvgl-bin", "-o", "ours.bin"});

    // The C fonts: every glyph's advance, box, offsets and dots. The line
    // differs: the converter measures the glyphs' ink, fonlib keeps the cell.
    auto glyph_lines = [](const std::string& printed) {
        const std::string glyphs = without_map_count(printed);
        return glyphs.substr(glyphs.find('\n') + 1);
    };
    const std::string ours = print_font(dir, "ours.c", "ours", Version{9, 2});
    const std::string theirs = print_font(dir, "theirs.c", "theirs", Version{9, 2}, false);
    EXPECT_TRUE(glyph_lines(ours) == glyph_lines(theirs));

    // The binary fonts: the same glyphs, and the same head but for the line's measures.
    const std::string our_bytes = read_file(dir.file("ours.bin")), their_bytes = read_file(dir.file("theirs.bin"));
    const LvglBinFont a = read_lvgl_bin(std::vector<uint8_t>(our_bytes.begin(), our_bytes.end()));
    const LvglBinFont b = read_lvgl_bin(std::vector<uint8_t>(their_bytes.begin(), their_bytes.end()));
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (const auto& [cp, glyph] : a.glyphs) {
        const auto theirs_glyph = b.glyphs.find(cp);
        ASSERT_NE(theirs_glyph, b.glyphs.end()) << character_name(cp);
        ASSERT_EQ(ink_description(glyph, a.head.max_y), ink_description(theirs_glyph->second, b.head.max_y))
            << character_name(cp);
    }
    LvglBinHead ha = a.head, hb = b.head;
    for (LvglBinHead* h : {&ha, &hb}) h->ascent = h->descent = h->min_y = h->max_y = 0;
    EXPECT_EQ(std::memcmp(&ha, &hb, sizeof ha), 0);
}

}  // namespace
}  // namespace fonedit::fonlib::testing
