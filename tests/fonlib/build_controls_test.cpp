// build's rendering controls: each changes the glyphs as it says, and
// without them build makes the bytes it made before they existed.
#include <sys/stat.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"
#include "fonlib/library/library_file.h"
#include "fonlib/sources/stroke_check.h"
#include "format/mono_bitmap.h"

namespace fonedit::fonlib::testing {
namespace {

// The digest is the first 64 characters that sha256sum prints. A failed run gives an empty string,
// which matches no recorded digest: a font that cannot be read skips the test, a library that
// cannot be read fails it.
std::string sha256_of(const std::string& path) {
    ToolRun run = run_tool("sha256sum", {path}, "/");
    return run.status == 0 ? run.out.substr(0, 64) : "";
}

// Asks the library that is linked in at run time, not the header's version macros. An empty string
// stands for a failed start and leads to a skip like any other version.
std::string freetype_version() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return "";
    FT_Int major = 0, minor = 0, patch = 0;
    FT_Library_Version(library, &major, &minor, &patch);
    FT_Done_FreeType(library);
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

// The sample libraries as build made them before it had rendering
// controls, from these fonts (Debian 12's packages) and FreeType 2.12.1.
TEST(BuildDefaults, MakeTheSampleLibrariesTheyMadeBeforeTheRenderingControls) {
    const std::map<std::string, std::string> fonts = {
        {FONEDIT_UNIFONT_HEX, ""},  // read as it stands: any version
        {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
         "0f5db4f1749979d961019838b160bec74abdf7f9eca69553fe1aa856bbff49a4"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         "abdc775b21b1bc470d50c97e790d276f2054b7504e56e5bd3e64f48d68582322"},
        {"/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf",
         "705ec2dba81eaee1208e4ed5d3ff23ab259292e8e0e163ea3de297ef1317007a"},
        {"/usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf",
         "61519fb9bdda4a1a3aa02a12cbb76c2ef897ce879775d7ea2265d0a65fe54d16"},
        {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
         "79c18ebe7b811951e8311bad7103ebeae8c337ed9988ea69e8a78a66cfe029b9"},
        {"/usr/share/fonts/truetype/cwtex/cwfs.ttf", "2dfbcf43b14f48eb2d8f955bc4546da620a73dc0cf180882ec286edc0c445e3a"},
    };
    // The inputs are checked before any library is compared, because another font file or FreeType
    // may rightly give other dots. An empty digest leaves its font unchecked.
    for (const auto& [font, digest] : fonts) {
        if (!digest.empty() && sha256_of(font) != digest) GTEST_SKIP() << font << " is not the version measured";
    }
    if (freetype_version() != "2.12.1") GTEST_SKIP() << "FreeType " << freetype_version() << " is not the version measured";
    const std::map<std::string, std::string> libraries = {
        {"ASC12x24", "2ee52faa746b4abee5f8a15865fe1f2b7e42d8133daab12ef75b49233c809531"},
        {"CHA24", "10e25d7ede68e7390b50f4e9ad0fbde83f2ad6121094135b27655a1001175b50"},
        {"CHF24", "87e5c0418b31e7ae90a3a2d9a3b7e8b66ace1ba31b90137af906a493c9524110"},
        {"CHH24", "ac92de90b47bfca60b4ce9f9025432cbcd1a2f14c7803d3a4c587e4852a02dd6"},
        {"CHK24", "7ce7db4826389860b9c5c05a1f8b71f604c37d494cbf56d35c3b23e5c0aea366"},
        {"CHS16", "a27e38289619a437a7070cb9c5a42913c35fe90a5c943dcffeb1047e3ae15750"},
        {"CHS24", "a5ef7dde8450c8ecea3827cd721fbfcae4a03fd6dd455a8216fa33a5eb1c89cc"},
    };
    // Expecting, not asserting, lets the loop go on, so one run names each library that differs.
    for (const auto& [kind, digest] : libraries) EXPECT_EQ(sha256_of(sample(kind)), digest) << kind;
}

using Dots = std::vector<MonoBitmap>;

// The sizes are compared first, since std::equal with three iterators would read past the end of a
// shorter `b`.
bool same(const Dots& a, const Dots& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const MonoBitmap& x, const MonoBitmap& y) { return x.dots == y.dots; });
}

// CHS24 from the Song font with the controls given, as the glyphs of its records.
class SongWithControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dir_ = new TempDir; }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
        // The cache goes together with the directory, so a repeated run of the suite builds its
        // libraries afresh.
        built_.clear();
    }
    void SetUp() override {
        struct stat st {};
        if (::stat(FONLIB_SUNGTI, &st) != 0) GTEST_SKIP() << "AR PL SungtiL GB is not installed";
    }
    // Builds a library once for each list of controls and keeps its glyphs for the later tests.
    // The key is the list as written, so the same controls in another order count as another
    // build. References stay good while more are built, because a std::map does not move its
    // entries; the tests rely on this when they hold `plain` across further calls.
    static const Dots& built(const std::vector<std::string>& controls) {
        std::string key;
        for (const std::string& c : controls) key += c + " ";
        auto it = built_.find(key);
        if (it != built_.end()) return it->second;
        // Each build adds one entry to the cache, so its size gives a fresh name: song0.FON, then
        // song1.FON.
        const std::string out = dir_->file("song" + std::to_string(built_.size()) + ".FON");
        std::vector<std::string> args = {"build", "CHS24", "--font", FONLIB_SUNGTI, "-o", out, "--quiet"};
        args.insert(args.end(), controls.begin(), controls.end());
        ToolRun run = run_fonlib(args, dir_->path());
        // An ASSERT needs a function returning void, so a failed build is reported here and the
        // work goes on with whatever glyphs can be read.
        EXPECT_EQ(run.status, 0) << key << run.err;
        last_err_ = run.err;
        return built_[key] = glyphs_of(out);
    }
    static Dots glyphs_of(const std::string& path) {
        Dots glyphs;
        // Nothing to read gives an empty list, which the callers catch by its size, and
        // read_library is not called.
        if (read_file(path).empty()) return glyphs;
        const Library library = read_library(path, "CHS24");
        // Unpacking through the kind's layout lets the tests compare dots by x and y, whatever
        // order the record keeps its bytes in.
        for (int r = 0; r < library.record_count(); ++r) glyphs.push_back(unpack_record(library.record(r), library.kind.layout()));
        return glyphs;
    }
    static long long dots_of(const Dots& glyphs) {
        long long n = 0;
        for (const MonoBitmap& g : glyphs) n += std::count(g.dots.begin(), g.dots.end(), 1);
        return n;
    }
    static TempDir* dir_;
    static std::map<std::string, Dots> built_;
    static std::string last_err_;
};
TempDir* SongWithControls::dir_ = nullptr;
std::map<std::string, Dots> SongWithControls::built_;
std::string SongWithControls::last_err_;

TEST_F(SongWithControls, NeutralValuesGiveThePlainRendering) {
    const Dots& plain = built({});
    // Two failed builds would both be empty and so count as the same; this stops that from
    // passing.
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(same(built({"--size", "24", "--offset", "0,0", "--embolden", "0"}), plain));
    EXPECT_TRUE(same(glyphs_of(sample("CHS24")), plain));
}

TEST_F(SongWithControls, AnOffsetMovesEveryGlyphAndCutsWhatLeavesTheCell) {
    const Dots& plain = built({});
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-2, 3}, std::pair{0, -1}}) {
        const Dots& moved = built({"--offset", std::to_string(dx) + "," + std::to_string(dy)});
        ASSERT_EQ(moved.size(), plain.size());
        int cut = 0;
        for (size_t r = 0; r < plain.size(); ++r) {
            // The expected glyph is the plain one drawn into an empty cell at the same offset, so
            // dots pushed over an edge must vanish and not come back on the other side.
            MonoBitmap want(24, 24);
            blit(plain[r], want, dx, dy);
            ASSERT_TRUE(moved[r].dots == want.dots) << "record " << r << " offset " << dx << "," << dy;
            // Counts the glyphs that had ink and lost some of it. The check after the loop needs
            // at least one for each offset, or the cutting would not have been tried.
            cut += ink_box(plain[r]).found && std::count(want.dots.begin(), want.dots.end(), 1) !=
                                                   std::count(plain[r].dots.begin(), plain[r].dots.end(), 1);
        }
        EXPECT_GT(cut, 0);
    }
}

TEST_F(SongWithControls, ALargerSizeSetsMoreDots) {
    const long long plain = dots_of(built({})), larger = dots_of(built({"--size", "28"})),
                    smaller = dots_of(built({"--size", "16"}));
    // The product is taken before the division, as 11 / 10 alone would be 1 in whole numbers. The
    // larger size must add more than a tenth, the smaller must lose more than a fifth.
    EXPECT_GT(larger, plain * 11 / 10);
    EXPECT_LT(smaller, plain * 8 / 10);
}

TEST_F(SongWithControls, EmboldeningKeepsEveryDotAndGrowsTheStrokesRightAndUp) {
    const Dots& plain = built({});
    const Dots& bold = built({"--embolden", "64"});
    ASSERT_EQ(bold.size(), plain.size());
    long long added = 0, beside = 0;
    for (size_t r = 0; r < plain.size(); ++r) {
        const MonoBitmap& p = plain[r];
        const MonoBitmap& b = bold[r];
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                if (p.get(x, y)) {
                    ASSERT_TRUE(b.get(x, y)) << "record " << r << " lost " << x << "," << y;
                }
                // From here on the dot is one that emboldening added.
                if (!b.get(x, y) || p.get(x, y)) continue;
                ++added;
                // y grows downwards, so the plain dot is looked for to the left, below, and below
                // left: an added dot at (5, 5) counts if (4, 5), (5, 6) or (4, 6) was set. It adds
                // one at most, however many of them were.
                beside += (x > 0 && p.get(x - 1, y)) || (y < 23 && p.get(x, y + 1)) || (x > 0 && y < 23 && p.get(x - 1, y + 1));
            }
        }
    }
    EXPECT_GT(added, dots_of(plain) / 2);
    EXPECT_GT(beside, added * 9 / 10);  // right of or above a dot of the plain glyph
}

TEST_F(SongWithControls, AGreyThresholdSetsTheDotsCoveredMoreThanIt) {
    const Dots& light = built({"--threshold", "200"});
    const Dots& dark = built({"--threshold", "32"});
    ASSERT_EQ(light.size(), dark.size());
    for (size_t r = 0; r < light.size(); ++r) {
        for (size_t i = 0; i < light[r].dots.size(); ++i) {
            // A dot covered more than 200 is also covered more than 32, so the light glyph's dots
            // must all be in the dark one; the reverse need not hold.
            if (light[r].dots[i]) {
                ASSERT_TRUE(dark[r].dots[i]) << "record " << r;
            }
        }
    }
    EXPECT_GT(dots_of(dark), dots_of(light) * 2);
    // Even a threshold near the middle of the grey range differs from the plain build, so leaving
    // the control out is not the same as giving 127.
    EXPECT_FALSE(same(built({"--threshold", "127"}), built({})));
}

TEST_F(SongWithControls, WithoutHintingTheSameGlyphsComeOutOtherwise) {
    const Dots& plain = built({});
    const Dots& unhinted = built({"--no-hinting"});
    ASSERT_EQ(unhinted.size(), plain.size());
    int differ = 0;
    for (size_t r = 0; r < plain.size(); ++r) differ += unhinted[r].dots != plain[r].dots;
    // Many glyphs must differ while the total ink stays within 15 percent: other shapes of the
    // same glyphs, not missing or wrong ones.
    EXPECT_GT(differ, 1000);
    EXPECT_NEAR(static_cast<double>(dots_of(unhinted)), static_cast<double>(dots_of(plain)), dots_of(plain) * 0.15);
}

TEST(BuildControlsOnBitmapFonts, AreNamedAsNotApplyingAndLeaveTheGlyphs) {
    TempDir dir;
    ToolRun run = run_fonlib({"build", "CHS16", "--font", FONEDIT_UNIFONT_HEX, "-o", "bold.FON", "--quiet", "--embolden",
                              "64", "--threshold", "9"},
                             dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // The controls are named in the message's own order, not that of the command line, where
    // --embolden came first. They are a remark and no error, so the status is still 0.
    EXPECT_NE(run.err.find("is a bitmap font, drawn as its dots stand: --threshold, --embolden do not apply"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(read_file(dir.file("bold.FON")) == read_file(sample("CHS16")));
}

// Glyphs drawn from rows of '#' and '.'.
MonoBitmap picture(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and none shorter than it.
    MonoBitmap b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) b.set(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
    return b;
}

TEST(StrokeCheck, TellsAStrokeHintingDroppedFromOneItMoved) {
    // The outline form has 6 + 1 + 1 + 6 = 14 dots. Ink alone does not decide a case: with the
    // bottom stroke gone 8 dots are left, and with both strokes at half their dots 3 + 1 + 1 + 3 =
    // 8 as well, yet just the first counts as lost. The bolder case has 16 dots, more than the
    // outline form, and is not counted although its lower stroke is gone.
    const MonoBitmap unhinted = picture({"......", "######", "..#...", "..#...", "######", "......"});
    const struct {
        const char* what;
        std::vector<std::string> hinted;
        bool lost;
    } cases[] = {
        {"the same", {"......", "######", "..#...", "..#...", "######", "......"}, false},
        {"a stroke a row up", {"######", "......", "..#...", "..#...", "######", "......"}, false},
        {"the bottom stroke gone", {"......", "######", "..#...", "..#...", "......", "......"}, true},
        {"the stem gone, less ink", {"......", "######", "......", "......", "######", "......"}, false},  // a run of 2: no stroke
        {"the strokes cut to their ends", {"......", "#....#", "..#...", "..#...", "#....#", "......"}, true},
        {"the strokes at half their dots", {"......", "#.#.#.", "..#...", "..#...", "#.#.#.", "......"}, false},
        {"a stroke gone but bolder elsewhere", {"######", "######", "..##..", "..##..", "......", "......"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(hinting_lost_strokes(picture(c.hinted), unhinted), c.lost) << c.what;
}

// WenQuanYi Zen Hei's hinting breaks many of its glyphs at 16 dots (置, 单,
// 字, 湿 and 确 among them); --hinting auto draws those, and those alone,
// from the outlines. The default build checks the strokes and names the
// broken glyphs; an explicit --hinting on takes the hinted forms as they
// stand, unchecked.
TEST(HintingThatLosesStrokes, IsNamedAndAutoDrawsThoseGlyphsWithoutIt) {
    const std::string font = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    struct stat st {};
    if (::stat(font.c_str(), &st) != 0) GTEST_SKIP() << "WenQuanYi Zen Hei is not installed";
    TempDir dir;
    std::map<std::string, std::string> built;
    std::map<std::string, ToolRun> runs;
    for (const char* hinting : {"default", "on", "off", "auto"}) {
        // There is no --quiet here, as the tests below read what build prints. Each output file is
        // named after its hinting mode.
        std::vector<std::string> args = {"build", "CHS16", "--font", font, "-o", hinting};
        if (std::string(hinting) != "default") args.insert(args.end(), {"--hinting", hinting});
        runs[hinting] = run_fonlib(args, dir.path());
        ASSERT_EQ(runs[hinting].status, 0) << runs[hinting].err;
        built[hinting] = read_file(dir.file(hinting));
    }
    // Hinted by default: the bytes of --hinting on, which names no glyph.
    EXPECT_TRUE(built["default"] == built["on"]);
    EXPECT_EQ(runs["on"].out.find("lose strokes"), std::string::npos) << runs["on"].out;

    const std::string& plain = runs["default"].out;
    const std::string said = font + ": ";
    const size_t at = plain.find(" glyphs lose strokes to its hinting: ");
    ASSERT_NE(at, std::string::npos) << plain;
    // The count stands between the font's path and the message. Searching backwards from the
    // message finds the nearest path, even if the output names the font earlier too.
    const size_t from = plain.rfind(said, at) + said.size();
    const int named = std::stoi(plain.substr(from, at - from));
    EXPECT_GT(named, 1000);
    EXPECT_NE(plain.find("give --hinting auto to draw those without hinting, or --no-hinting"), std::string::npos)
        << plain;
    // Auto must report the very number that the default build named, now as glyphs already drawn
    // the other way.
    EXPECT_NE(runs["auto"].out.find(std::to_string(named) + " glyphs lose strokes to its hinting, drawn without it"),
              std::string::npos)
        << runs["auto"].out;
    EXPECT_EQ(runs["off"].out.find("lose strokes"), std::string::npos) << runs["off"].out;

    int from_outlines = 0;
    // A 16x16 record takes 16 * 16 / 8 = 32 bytes, so each step compares one glyph in its three
    // renderings.
    for (size_t r = 0; r * 32 < built["on"].size(); ++r) {
        const std::string a = built["auto"].substr(r * 32, 32), h = built["on"].substr(r * 32, 32),
                          u = built["off"].substr(r * 32, 32);
        ASSERT_TRUE(a == h || a == u) << "record " << r;
        // Counts the records that auto took from the outlines. A glyph whose two forms are equal
        // has lost no stroke, so none is missed here and the sum must match the number named.
        from_outlines += a != h;
    }
    EXPECT_EQ(from_outlines, named);
    const Library library = read_library(dir.file("on"), "CHS16");
    for (char32_t cp : std::u32string(U"置单字湿确")) {
        // The library is read just to find where a character's record lies; record 5, say, starts
        // at byte 160.
        const size_t r = static_cast<size_t>(library.record_of_code_point(cp)) * 32;
        // The two forms must differ first, or the next check would hold whichever one auto had
        // chosen.
        EXPECT_NE(built["on"].substr(r, 32), built["off"].substr(r, 32)) << static_cast<unsigned>(cp);
        EXPECT_EQ(built["auto"].substr(r, 32), built["off"].substr(r, 32)) << static_cast<unsigned>(cp);
    }
}

TEST(HintingThatLosesStrokes, AFontWhoseHintingKeepsItsStrokesGetsNoWord) {
    struct stat st {};
    if (::stat(FONLIB_SUNGTI, &st) != 0) GTEST_SKIP() << "AR PL SungtiL GB is not installed";
    TempDir dir;
    const ToolRun run = run_fonlib({"build", "CHS24", "--font", FONLIB_SUNGTI, "-o", "CHS24.FON"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("hinting"), std::string::npos) << run.out;
    // Giving both options is refused with status 2, so neither quietly wins over the other.
    const ToolRun both = run_fonlib({"build", "CHS24", "--font", FONLIB_SUNGTI, "-o", "x", "--no-hinting", "--hinting", "on"},
                                    dir.path());
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("disagree"), std::string::npos) << both.err;
}

}  // namespace
}  // namespace fonedit::fonlib::testing
