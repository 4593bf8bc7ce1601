// fonlib's commands, each as one run of the program.
//
// Timed in turn with a floor, also a whole process (the table at the end
// gives the ratios):
//   floor/diff_chs24_chk24_png    fonlib diff CHS24 CHK24 -o SHEET.png   cmp -l CHS24 CHK24
//   floor/build_<KIND>            fonlib build KIND --threads 1          fonlib_render_floor --unhinted-too KIND FONTS
//   floor/build_<KIND>_hinting_on the same with --hinting on             fonlib_render_floor KIND FONTS
//   floor/build_seven[_hinting_on] the seven of them one after another   their seven floors
//   floor/import_bdf_chs24        fonlib import CHS24 --from CHK24.bdf   bdftopcf CHK24.bdf
// where fonlib_render_floor (bench/render_floor.cpp) renders the same
// characters from the same fonts with FreeType in 1 bit on one thread:
// hinted, and with --unhinted-too a second time without hinting, as the
// default build's stroke check draws them (--hinting on skips the check).
//
// Besides: build of CHS24 on all processors and on one beside FontForge
// rendering the same font at the same size into a BDF,
//   fontforge -lang=ff -c 'Open($1); BitmapsAvail([24]); Generate($2, "bdf")' FONT OUT,
// and the commands that work on a whole library: the C export (as it
// stands, for AVR program memory, merged), the device index, render and
// diff. items_per_second counts glyphs: the library's 6768 records, and
// every glyph of the font for FontForge (which renders them all).
// The firmware fonts (U8g2, LVGL C and binary) of the whole CHS24 and of
// 3,000 of its characters; and LVGL's own converter lv_font_conv (npm)
// beside fonlib for the same glyphs: CHS16's, through a TrueType font that
// Unifont's hex2otf makes of fonlib's .hex export (hex2otf takes 16 rows).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "floor_timing.h"
#include "process_run.h"

namespace {

constexpr int kChs24Records = 6768;

struct Scratch {
    std::string dir;
    Scratch() {
        char pattern[] = "/tmp/fonlib-bench-XXXXXX";
        dir = ::mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~Scratch() { std::system(("rm -rf '" + dir + "'").c_str()); }
};

using fonedit::bench::ProcessCost;
using fonedit::bench::run;
using CpuTimes = fonedit::bench::PairCost;

int count_bdf_glyphs(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind("STARTCHAR", 0) == 0;
    return n;
}

void fonlib_build(benchmark::State& state, const std::string& threads) {
    Scratch scratch;
    const std::string out = scratch.dir + "/CHS24.FON";
    std::vector<std::string> cmd = {FONLIB_BINARY, "build", "CHS24", "--font", FONLIB_BENCH_FONT, "-o", out, "--quiet"};
    if (!threads.empty()) cmd.insert(cmd.end(), {"--threads", threads});
    for (auto _ : state) {
        ::unlink(out.c_str());  // build keeps an existing file; each run makes a new one
        if (!run(cmd)) {
            state.SkipWithError("fonlib build failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kChs24Records);
}

void BM_FonlibBuildChs24(benchmark::State& state) { fonlib_build(state, ""); }
void BM_FonlibBuildChs24OneThread(benchmark::State& state) { fonlib_build(state, "1"); }

void BM_FontForgeBdf24(benchmark::State& state) {
    Scratch scratch;
    const std::string out = scratch.dir + "/font.";
    const std::vector<std::string> cmd = {"fontforge", "-quiet", "-lang=ff", "-c",
                                          "Open($1); BitmapsAvail([24]); Generate($2, \"bdf\")", FONLIB_BENCH_FONT,
                                          out};
    for (auto _ : state) {
        if (!run(cmd)) {
            state.SkipWithError("fontforge is not installed or failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count_bdf_glyphs(scratch.dir + "/font-24.bdf"));
}

// One run of fonlib with the arguments, its output in a scratch directory
// ("OUT" in the arguments stands for it, "OUT.png" for a file of that
// name there); items are the glyphs it handles.
void fonlib_run(benchmark::State& state, std::vector<std::string> args, int glyphs, int status = 0) {
    Scratch scratch;
    for (std::string& a : args) {
        if (a.compare(0, 3, "OUT") == 0) a = scratch.dir + "/out" + a.substr(3);
    }
    args.insert(args.begin(), FONLIB_BINARY);
    for (auto _ : state) {
        if (!run(args, status)) {
            state.SkipWithError("fonlib failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * glyphs);
}

const std::string kSong = std::string(FONEDIT_SAMPLE_DIR) + "/CHS24.FON";
const std::string kKai = std::string(FONEDIT_SAMPLE_DIR) + "/CHK24.FON";

// The whole Song library as C in pages, each glyph with its picture.
void BM_FonlibExportCChs24(benchmark::State& state) {
    fonlib_run(state, {"export", kSong, "--format", "c", "--scan", "page", "--comment-dots", "-o", "OUT"}, kChs24Records);
}

// A character of the Basic Multilingual Plane as UTF-8.
std::string utf8(char32_t cp) {
    if (cp < 0x80) return std::string(1, static_cast<char>(cp));
    if (cp < 0x800) return {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    return {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
}

// 3000 characters from U+4E00 on (those GB2312 lacks left out), in UTF-8.
std::string three_thousand_characters() {
    std::string chars;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 3000; ++cp) chars += utf8(cp);
    return chars;
}

const std::string kSymbols = std::string(FONEDIT_SAMPLE_DIR) + "/CHA24.FON";
const std::string kAscii = std::string(FONEDIT_SAMPLE_DIR) + "/ASC12x24.FON";

// A subset of 3000 characters, with its index.
void BM_FonlibExportCSubset(benchmark::State& state) {
    fonlib_run(state, {"export", kSong, "--format", "c", "--chars", three_thousand_characters(), "--allow-missing", "-o", "OUT"},
               3000);
}

// The whole Song library in AVR program memory: arrays of 32,767 bytes, read far.
void BM_FonlibExportCProgmemChs24(benchmark::State& state) {
    fonlib_run(state, {"export", kSong, "--format", "c", "--progmem", "-o", "OUT"}, kChs24Records);
}

// 3000 characters merged with the symbols and ASCII, in program memory, with draw_utf8.
void BM_FonlibExportCMergedSubset(benchmark::State& state) {
    fonlib_run(state, {"export", kSong, "--with", kSymbols, "--with", kAscii, "--format", "c", "--progmem", "--chars",
                       three_thousand_characters(), "--allow-missing", "-o", "OUT"},
               3000);
}

// The device index of the whole Song library, as C and binary.
void BM_FonlibExportIndexChs24(benchmark::State& state) {
    fonlib_run(state, {"export", kSong, "--format", "index", "-o", "OUT"}, kChs24Records);
}

// The device index of 3000 characters over the three 24-dot libraries.
void BM_FonlibExportIndexSubset(benchmark::State& state) {
    fonlib_run(state, {"export", kSong, "--with", kSymbols, "--with", kAscii, "--format", "index", "--chars",
                       three_thousand_characters(), "--allow-missing", "-o", "OUT"},
               3000);
}

// A whole library, or 3,000 characters of it, in a firmware font format.
void firmware_export(benchmark::State& state, const std::string& format, bool subset) {
    std::vector<std::string> args = {"export", kSong, "--format", format, "-o", "OUT"};
    if (subset) args.insert(args.end(), {"--chars", three_thousand_characters(), "--allow-missing"});
    fonlib_run(state, args, subset ? 3000 : kChs24Records);
}

void BM_FonlibExportU8g2Chs24(benchmark::State& state) { firmware_export(state, "u8g2", false); }
void BM_FonlibExportU8g2Subset(benchmark::State& state) { firmware_export(state, "u8g2", true); }
void BM_FonlibExportLvglChs24(benchmark::State& state) { firmware_export(state, "lvgl", false); }
void BM_FonlibExportLvglSubset(benchmark::State& state) { firmware_export(state, "lvgl", true); }
void BM_FonlibExportLvglBinChs24(benchmark::State& state) { firmware_export(state, "lvgl-bin", false); }
void BM_FonlibExportLvglBinSubset(benchmark::State& state) { firmware_export(state, "lvgl-bin", true); }

// CHS16 as a TrueType font holding its glyphs exactly, made once, and the
// characters it holds as lv_font_conv's ranges ("0x3000,0x3001,...").
struct Chs16Font {
    Scratch scratch;
    std::string ttf, ranges, subset_ranges;
    int glyphs = 0;
    bool ok = false;
    Chs16Font() {
        const std::string hex = scratch.dir + "/chs16.hex";
        ttf = scratch.dir + "/chs16.ttf";
        ok = run({FONLIB_BINARY, "export", std::string(FONEDIT_SAMPLE_DIR) + "/CHS16.FON", "--format", "hex", "-o", hex}) &&
             run({"hex2otf", "hex=" + hex, "out=" + ttf, "format=truetype"});
        std::ifstream in(hex);
        for (std::string line; std::getline(in, line); ++glyphs) {
            const std::string code = "0x" + line.substr(0, line.find(':'));
            ranges += (glyphs ? "," : "") + code;
            if (glyphs < 3000) subset_ranges += (glyphs ? "," : "") + code;
        }
    }
};

const Chs16Font& chs16_font() {
    static const Chs16Font font;
    return font;
}

// The same glyphs from fonlib, as its subset of characters.
std::string chs16_chars(bool subset) {
    std::string chars;
    const std::string& ranges = subset ? chs16_font().subset_ranges : chs16_font().ranges;
    for (size_t at = 0; at < ranges.size();) {
        const size_t end = std::min(ranges.find(',', at), ranges.size());
        chars += utf8(static_cast<char32_t>(std::stoul(ranges.substr(at, end - at), nullptr, 16)));
        at = end + 1;
    }
    return chars;
}

void lvgl_of_chs16(benchmark::State& state, const std::string& format, bool subset) {
    const std::string chs16 = std::string(FONEDIT_SAMPLE_DIR) + "/CHS16.FON";
    std::vector<std::string> args = {"export", chs16, "--format", format, "-o", "OUT"};
    if (subset) args.insert(args.end(), {"--chars", chs16_chars(true)});
    fonlib_run(state, args, subset ? 3000 : chs16_font().glyphs);
}

void converter(benchmark::State& state, const std::string& format, bool subset) {
    const Chs16Font& font = chs16_font();
    const std::string program = FONLIB_LV_FONT_CONV;
    if (!font.ok || program.empty()) {
        state.SkipWithError("lv_font_conv (npm) or hex2otf (unifont-bin) is not installed");
        return;
    }
    Scratch scratch;
    const std::vector<std::string> args = {program, "--font", font.ttf, "--autohint-off", "-r",
                                           subset ? font.subset_ranges : font.ranges, "--size", "16", "--bpp", "1",
                                           "--no-compress", "--no-kerning", "--format", format, "-o",
                                           scratch.dir + "/out"};
    for (auto _ : state) {
        if (!run(args)) {
            state.SkipWithError("lv_font_conv failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * (subset ? 3000 : font.glyphs));
}

void BM_FonlibExportLvglChs16(benchmark::State& state) { lvgl_of_chs16(state, "lvgl", false); }
void BM_LvFontConvLvglChs16(benchmark::State& state) { converter(state, "lvgl", false); }
void BM_FonlibExportLvglChs16Subset(benchmark::State& state) { lvgl_of_chs16(state, "lvgl", true); }
void BM_LvFontConvLvglChs16Subset(benchmark::State& state) { converter(state, "lvgl", true); }
void BM_FonlibExportLvglBinChs16(benchmark::State& state) { lvgl_of_chs16(state, "lvgl-bin", false); }
void BM_LvFontConvBinChs16(benchmark::State& state) { converter(state, "bin", false); }

// Ten lines of 40 Hanzi at 2 pixels a dot.
void BM_FonlibRender(benchmark::State& state) {
    std::string line;
    for (int i = 0; i < 40; ++i) line += "\xE5\x9B\xBD";  // 国
    std::string text;
    for (int i = 0; i < 10; ++i) text += line + "\\n";
    fonlib_run(state, {"render", kSong, text, "--scale", "2", "-o", "OUT.png"}, 400);
}

// Song against Kai: every record differs, each drawn on the sheet.
void BM_FonlibDiffChs24(benchmark::State& state) {
    fonlib_run(state, {"diff", kSong, kKai, "--kind", "CHS24", "-o", "OUT.png"}, kChs24Records, 1);
}

// ---- pairs with their floors

using fonedit::bench::measure_against_floor;

// The sample libraries and the fonts each is built from, as the build makes them.
struct SampleRecipe {
    std::string kind;
    std::vector<std::string> fonts;
};

// FONLIB_SAMPLE_RECIPES: "KIND|FONT|FONT@KIND|FONT..." from cmake/sample_fonts.cmake.
std::vector<SampleRecipe> sample_specs() {
    std::vector<SampleRecipe> recipes;
    std::stringstream all(FONLIB_SAMPLE_RECIPES);
    for (std::string entry; std::getline(all, entry, '@');) {
        std::stringstream parts(entry);
        SampleRecipe recipe;
        std::getline(parts, recipe.kind, '|');
        for (std::string font; std::getline(parts, font, '|');) recipe.fonts.push_back(font);
        if (!recipe.kind.empty()) recipes.push_back(recipe);
    }
    return recipes;
}

// The default build, which checks every hinted glyph's strokes against its
// unhinted form, or the one that takes the hinted forms as they stand.
enum class Hinting { kChecked, kOn };

std::vector<std::string> build_command(const SampleRecipe& recipe, const std::string& out, Hinting hinting) {
    std::vector<std::string> cmd = {FONLIB_BINARY, "build", recipe.kind, "-o", out, "--quiet", "--threads", "1"};
    if (hinting == Hinting::kOn) cmd.insert(cmd.end(), {"--hinting", "on"});
    for (const std::string& f : recipe.fonts) cmd.insert(cmd.end(), {"--font", f});
    return cmd;
}

// What FreeType alone must do for that build: every glyph rendered once, or twice for the check.
std::vector<std::string> floor_command(const SampleRecipe& recipe, Hinting hinting) {
    std::vector<std::string> cmd = {FONLIB_RENDER_FLOOR};
    if (hinting == Hinting::kChecked) cmd.push_back("--unhinted-too");
    cmd.push_back(recipe.kind);
    cmd.insert(cmd.end(), recipe.fonts.begin(), recipe.fonts.end());
    return cmd;
}

// Stops the benchmark with `why` when a run fails.
void must(benchmark::State& state, bool ok, const char* why) {
    if (!ok) state.SkipWithError(why);
}

void builds_against_floor(benchmark::State& state, const std::vector<SampleRecipe>& recipes, Hinting hinting) {
    Scratch scratch;
    const std::string out = scratch.dir + "/out.fon";
    CpuTimes cpu;
    measure_against_floor(
        state, [&] { ::unlink(out.c_str()); },
        [&] {
            for (const SampleRecipe& recipe : recipes) {
                ::unlink(out.c_str());
                must(state, run(build_command(recipe, out, hinting), 0, &cpu.work), "fonlib build failed");
            }
        },
        [&] {
            for (const SampleRecipe& recipe : recipes) {
                must(state, run(floor_command(recipe, hinting), 0, &cpu.floor), "the render floor failed");
            }
        });
    cpu.report(state);
}

void BM_DiffAgainstCmp(benchmark::State& state) {
    Scratch scratch;
    const std::string sheet = scratch.dir + "/sheet.png";
    CpuTimes cpu;
    measure_against_floor(
        state,
        [&] {
            must(state, run({FONLIB_BINARY, "diff", kSong, kKai, "--kind", "CHS24", "-o", sheet}, 1, &cpu.work),
                 "fonlib diff failed");
        },
        [&] { must(state, run({"cmp", "-l", kSong, kKai}, 1, &cpu.floor), "cmp failed"); });
    cpu.report(state);
}

// Kai's glyphs as a BDF, imported over a fresh copy of Song each time: every record changes.
void BM_ImportAgainstBdftopcf(benchmark::State& state) {
    Scratch scratch;
    const std::string bdf = scratch.dir + "/CHK24.bdf", library = scratch.dir + "/CHS24.FON";
    if (!run({FONLIB_BINARY, "export", kKai, "--format", "bdf", "-o", bdf})) {
        state.SkipWithError("fonlib export failed");
        return;
    }
    std::ifstream in(kSong, std::ios::binary);
    const std::string song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CpuTimes cpu;
    measure_against_floor(
        state, [&] { std::ofstream(library, std::ios::binary | std::ios::trunc) << song; },
        [&] { must(state, run({FONLIB_BINARY, "import", library, "--from", bdf}, 0, &cpu.work), "fonlib import failed"); },
        [&] {
            must(state, run({"bdftopcf", "-o", "/dev/null", bdf}, 0, &cpu.floor), "bdftopcf failed (xfonts-utils)");
        });
    cpu.report(state);
}

const bool registered = [] {
    const std::vector<SampleRecipe> recipes = sample_specs();
    const auto register_build = [](const std::string& name, const std::vector<SampleRecipe>& of) {
        for (Hinting hinting : {Hinting::kChecked, Hinting::kOn}) {
            benchmark::RegisterBenchmark(("floor/build_" + name + (hinting == Hinting::kOn ? "_hinting_on" : "")).c_str(),
                                         builds_against_floor, of, hinting)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    };
    for (const SampleRecipe& recipe : recipes) register_build(recipe.kind, {recipe});
    register_build("seven", recipes);
    benchmark::RegisterBenchmark("floor/diff_chs24_chk24_png", BM_DiffAgainstCmp)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("floor/import_bdf_chs24", BM_ImportAgainstBdftopcf)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK(BM_FonlibExportCChs24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportCSubset)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportCProgmemChs24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportCMergedSubset)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportIndexChs24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportIndexSubset)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportU8g2Chs24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportU8g2Subset)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportLvglChs24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportLvglSubset)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportLvglBinChs24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportLvglBinSubset)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibExportLvglChs16)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_LvFontConvLvglChs16)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FonlibExportLvglChs16Subset)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_LvFontConvLvglChs16Subset)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FonlibExportLvglBinChs16)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_LvFontConvBinChs16)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FonlibRender)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibDiffChs24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FonlibBuildChs24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FonlibBuildChs24OneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FontForgeBdf24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);
