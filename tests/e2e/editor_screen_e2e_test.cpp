// The editing screen on real libraries, read back from screenshots.
#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "e2e/screen_expect.h"
#include "format/gb2312.h"
#include "support/test_rig.h"
#include "ui/texts.h"

namespace fonedit::e2e {
namespace {

using fonedit::testing::TempDir;

struct Library {
    const char* file;
    int list_rights;  // Right presses from the first entry of the full sample list
    int width, height;
    bool print_layout;
    int record_bytes;
    const char* first_code_text;  // row 9 after PgDn
};

const Library kLibraries[] = {
    {"CHS16.FON", 0, 16, 16, false, 32, "区位码: 01 02 "},
    {"ASC12x24.FON", 1, 12, 24, true, 36, "ASCII : 1   "},
    {"CHS24.FON", 3, 24, 24, false, 72, "区位码: 16 02 "},
};

void PrintTo(const Library& lib, std::ostream* os) { *os << lib.file; }

std::string gb(const char* utf8) { return *utf8_to_gb2312(utf8); }

struct EditorScreen : ::testing::TestWithParam<Library> {
    TempDir work, fonts;
    void SetUp() override {
        for (const char* name : {"CHS16.FON", "ASC12x24.FON", "CHA24.FON", "CHS24.FON"}) copy_sample(name, fonts.path());
    }
    std::string record(int index) const {
        const Library& lib = GetParam();
        return read_file(fonts.file(lib.file)).substr(static_cast<size_t>(index) * lib.record_bytes, lib.record_bytes);
    }
    std::string open_keys() const {
        std::string keys;
        for (int k = 0; k < GetParam().list_rights; ++k) keys += "key Right\n";
        return keys + "key Enter\n";
    }
};

TEST_P(EditorScreen, ShowsTheGlyphPanelAndHints) {
    const Library& lib = GetParam();
    const ScreenGeometry& g = geometry_of(lib.width, lib.height);
    // A mouse line over the cursor dot lets the first wait find no key: the clock is drawn.
    const std::string still = "mouse " + std::to_string(g.grid_left + 2) + " " + std::to_string(g.grid_top + 2) + " none\n";
    const std::string script = open_keys() + still + "key PgDn\nkey PgDn\nkey PgDn\nshot " + work.file("a.png") +
                               "\nkey Right\nkey Right\nkey Down\nshot " + work.file("b.png") + "\nkey Esc\nkey y\n";
    const RunResult r = run_editor({"--font-dir", fonts.path(), "--clock", "12:34:56"}, script, work.path());
    ASSERT_EQ(r.status, 0) << r.err;

    const GlyphLayout layout{lib.width, lib.height, lib.print_layout};
    const std::string glyph = record(3);
    const Screenshot a = read_png(work.file("a.png"));
    ASSERT_EQ(a.width, 640);

    // Grid frame in border colour, every cell against the record, cursor on (0, 0).
    for (int x = g.grid_left; x <= g.grid_left + 16 * lib.width; ++x) {
        EXPECT_EQ(a.at(x, g.grid_top), 6);
        EXPECT_EQ(a.at(x, g.grid_top + 16 * lib.height), 6);
    }
    EXPECT_EQ(grid_mismatches(a, g, layout, glyph, 0, 0), 0);
    const bool corner = layout.get(reinterpret_cast<const uint8_t*>(glyph.data()), 0, 0);
    EXPECT_EQ(a.at(g.grid_left + 8, g.grid_top + 8), corner ? 11 : 13);
    // Grid lines between the cells in grid_fg ^ dots_bg.
    EXPECT_EQ(a.at(g.grid_left + 16, g.grid_top + 8), 7);
    EXPECT_EQ(a.at(g.grid_left + 8, g.grid_top + 16), 7);
    // Actual-size previews: the glyph, and an empty aux view.
    EXPECT_EQ(preview_mismatches(a, g.main_x, g.main_y, layout, glyph), 0);
    EXPECT_EQ(preview_mismatches(a, g.aux_x, g.aux_y, layout, std::string(lib.record_bytes, '\0')), 0);

    // Status panel: glyph code, cursor position, clock; key hints.
    std::string code_text = gb(lib.first_code_text);
    if (lib.print_layout) {
        code_text = "ASCII : 3   ";
    } else {
        code_text.replace(code_text.size() - 3, 2, "04");
    }
    EXPECT_EQ(text_mismatches(a, 9, 1, code_text, 7, 0), 0);
    EXPECT_EQ(text_mismatches(a, 10, 1, gb("光标: 01 01 "), 7, 0), 0);
    EXPECT_EQ(text_mismatches(a, 1, 11, "12:34", 7, 0), 0);
    EXPECT_EQ(text_mismatches(a, 1, 1, texts::kPanelEdit, 7 | 0x0E, 0), 0);
    // A 24-dot-high grid's frame lies on y = 384, the top line of row 25 (checked above).
    EXPECT_EQ(text_mismatches(a, 25, 1, texts::kHintRow25, 15, 1, lib.height == 24 ? 1 : 0), 0);
    EXPECT_EQ(text_mismatches(a, 26, 1, texts::kHintRow26, 15, 1), 0);

    const Screenshot b = read_png(work.file("b.png"));
    EXPECT_EQ(text_mismatches(b, 10, 1, gb("光标: 03 02 "), 7, 0), 0);
    const bool dot = layout.get(reinterpret_cast<const uint8_t*>(glyph.data()), 2, 1);
    EXPECT_EQ(b.at(g.grid_left + 16 * 2 + 8, g.grid_top + 16 + 8), dot ? 11 : 13);
    EXPECT_EQ(grid_mismatches(b, g, layout, glyph, 2, 1), 0);
}

TEST_P(EditorScreen, ShiftArrowsDrawAndEraseLines) {
    const Library& lib = GetParam();
    // Find a set dot in record 3 and draw from it to the right, wrapping.
    const std::string glyph = record(3);
    const GlyphLayout layout{lib.width, lib.height, lib.print_layout};
    const auto* bits = reinterpret_cast<const uint8_t*>(glyph.data());
    int sx = -1, sy = -1;
    for (int y = 0; y < lib.height && sx < 0; ++y)
        for (int x = 0; x < lib.width && sx < 0; ++x)
            if (layout.get(bits, x, y)) sx = x, sy = y;
    ASSERT_GE(sx, 0) << "record 3 is empty";
    std::string script = open_keys() + "key PgDn\nkey PgDn\nkey PgDn\n";
    for (int k = 0; k < sx; ++k) script += "key Right\n";
    for (int k = 0; k < sy; ++k) script += "key Down\n";
    for (int k = 0; k < lib.width; ++k) script += "key Shift+Right\n";  // a whole row, back to the start
    script += "key Down\nkey Down\nshot " + work.file("c.png") + "\nkey Esc\nkey y\nkey n\n";
    const RunResult r = run_editor({"--font-dir", fonts.path()}, script, work.path());
    ASSERT_EQ(r.status, 0) << r.err;

    std::string expected = glyph;
    auto* want = reinterpret_cast<uint8_t*>(expected.data());
    for (int x = 0; x < lib.width; ++x) layout.set(want, x, sy, true);
    const Screenshot c = read_png(work.file("c.png"));
    const ScreenGeometry& g = geometry_of(lib.width, lib.height);
    EXPECT_EQ(grid_mismatches(c, g, layout, expected, sx, (sy + 2) % lib.height), 0);
    EXPECT_EQ(preview_mismatches(c, g.main_x, g.main_y, layout, expected), 0);
    EXPECT_EQ(read_file(fonts.file(lib.file)).substr(3u * lib.record_bytes, lib.record_bytes), glyph)
        << "answered no: nothing written";
}

INSTANTIATE_TEST_SUITE_P(Libraries, EditorScreen, ::testing::ValuesIn(kLibraries),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 5); });

}  // namespace
}  // namespace fonedit::e2e
