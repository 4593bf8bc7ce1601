// The cursor's position line and the glyph's code are not drawn again
// where the screen still shows them (LabelBand::draw_unless_shown, over
// the surface's watches of their bands). Long random runs of editing keys, moves between glyphs, dialogs,
// help, questions, pointer moves over the grid and over the line itself
// and switches between the three glyph sizes, on two editors side by side:
// one as the program runs, one whose every key begins with the watch
// taken away, so that the labels are drawn whole at each key. After every
// step the two screens are the same, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/library_editor.h"
#include "support/files.h"

namespace fonedit::testing {
namespace {

uint64_t digest(const uint8_t* bytes, std::size_t count) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (std::size_t i = 0; i < count; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

// The screen after each of `steps`, from a fresh editor on fresh copies
// of the sample libraries in `dir` (the same directory for both runs: the
// font list shows its name). `from_scratch`: each key finds no label it
// could keep, the watch taken away before it.
std::vector<uint64_t> screens_after(const std::string& dir, int font, const std::vector<std::string>& steps,
                                    bool from_scratch) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    for (const char* name : {"CHS16.FON", "ASC12x24.FON", "CHS24.FON"})
        write_file(dir + "/" + name, read_file(std::string(FONEDIT_SAMPLE_DIR) + "/" + name));
    LibraryEditor lib(dir, LibraryEditor::Settings{});
    lib.open(font);
    std::vector<uint64_t> screens;
    for (const std::string& keys : steps) {
        lib.rig().keys(keys);
        while (!lib.rig().input.empty()) {
            if (from_scratch)  // other watches, off the screen
                for (int k = 0; k < DisplaySurface::kWatches; ++k) lib.rig().surface.watch(-1, -1, -1, -1);
            try {
                lib.program().handle_next_key();
            } catch (const InputExhausted&) {
                break;  // the script ran dry in a wait: a pointer step is over
            }
        }
        screens.push_back(digest(lib.rig().surface.pixels(), std::size_t{DisplaySurface::kWidth} * DisplaySurface::kHeight));
    }
    return screens;
}

std::string step(std::mt19937& rng) {
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto mouse = [&](int x, int y, const char* buttons) {
        return "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + buttons + "\n";
    };
    static const char* const kKeys[] = {
        "key Right\n", "key Left\n", "key Up\n", "key Down\n", "key Home\n", "key End\n", "key Space\n",
        "key PgDn\nkey n\n", "key PgUp\nkey n\n", "key Ctrl-PgDn\nkey n\n", "key Ctrl-PgUp\nkey n\n",
        "key F1\nkey Esc\n", "key F1\nkey PgDn\nkey Esc\n", "key F3\nkey Esc\n", "key Esc\nkey n\n",
        "key F2\nkey Esc\n", "key F4\n", "key F5\n", "key F6\n", "key F7\n", "key F8\n", "key Shift-F4\n",
        "key Shift-F5\n", "key Shift-F6\n", "key Shift-F7\n", "key Shift-F8\n", "key Ctrl-Z\n", "key Ctrl-Y\n",
        "key F9\nkey Up\nkey Esc\n", "key Shift-F9\nkey Left\nkey Esc\n", "key Shift+Right\n", "key Shift+Down\n",
        "key Shift-F1\nkey Down\nkey Enter\n", "key Shift-F1\nkey Up\nkey Enter\n", "key Shift-F1\nkey Esc\n",
        "key q\n",
    };
    switch (any(0, 9)) {
    case 0: return mouse(any(0, 639), any(0, 479), "none");              // anywhere, over the panel too
    case 1: return mouse(any(0, 126), any(144, 175), "none");            // over the position line
    case 2: {                                                            // a stroke over the grid
        std::string out;
        const char* button = any(0, 1) ? "left" : "right";
        for (int k = any(1, 4); k > 0; --k) out += mouse(any(191, 575), any(0, 383), button);
        return out + mouse(any(191, 575), any(0, 383), "none");
    }
    default: return kKeys[any(0, static_cast<int>(std::size(kKeys)) - 1)];
    }
}

class KeptLabel : public ::testing::TestWithParam<int> {};

TEST_P(KeptLabel, ScreenAlwaysAsIfDrawnWhole) {
    ASSERT_FALSE(read_file(std::string(FONEDIT_SAMPLE_DIR) + "/CHS24.FON").empty()) << "build the sample fonts first";
    std::mt19937 rng(1000 + GetParam());
    std::vector<std::string> steps;
    for (int i = 0; i < 400; ++i) steps.push_back(step(rng));
    TempDir temp;
    const std::string dir = temp.file("fonts");
    const std::vector<uint64_t> kept = screens_after(dir, GetParam(), steps, false);
    const std::vector<uint64_t> whole = screens_after(dir, GetParam(), steps, true);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (kept[i] == whole[i]) continue;
        std::string history;
        for (std::size_t k = 0; k <= i; ++k) history += steps[k];
        FAIL() << "the screens differ after step " << i << ":\n" << history;
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeSizes, KeptLabel, ::testing::Values(kChs16, kAsc12x24, kChs24),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace fonedit::testing
