// Every editing key through the editor loop on real glyphs of the three
// geometries, with no block, with the anchor alone and with a marked block.
// After each step the whole 640x480 frame, both views, the clipboard, the
// surface's pen, text position and count of drawing operations, the
// cursors, the block, the modified flag and the bells are reduced to one
// line and compared with the lines recorded in command_frames.inc: a
// change to what any of these commands paints, in which order or how
// often, or to what it leaves behind, shows here pixel for pixel.
//
// To record the lines afresh after a change meant to alter the screen,
// remove the file and run this binary on its own:
//   FONEDIT_RECORD_FRAMES=tests/app/command_frames.inc
//   build/fonedit_tests --gtest_filter='*CommandFrames*'
// (both on one line).
// Each test then appends its lines to that file instead of comparing.
// The lines hold for the sample libraries the build makes: a set-up line
// that differs in main= or aux= means other sample glyphs, not other code.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/library_editor.h"
#include "support/files.h"

namespace fonedit::testing {
namespace {

const char* const kRecorded[] = {
#include "app/command_frames.inc"
    nullptr,
};

uint64_t digest(const uint8_t* bytes, std::size_t count) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (std::size_t i = 0; i < count; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

struct FrameLibrary {
    const char* name;
    int font;
    // Key-script lines that fetch the worked glyph with F2 after the aux
    // glyph was parked with F4, which counts as a change: F2's save
    // question is answered N.
    const char* pick_main;
    const char* pick_aux;  // the one parked in the aux view
};

const FrameLibrary kFrameLibraries[] = {
    {"Hanzi16x16", kChs16, "key F2\nkey n\ntext 永\n", "key F2\ntext 字\n"},
    {"Ascii12x24", kAsc12x24, "key F2\nkey n\nkey R\nkey Enter\n", "key F2\nkey g\nkey Enter\n"},
    {"Song24x24", kChs24, "key F2\nkey n\ntext 永\n", "key F2\ntext 字\n"},
};

enum class BlockMode { kNone, kAnchor, kBlock };

struct FrameParam {
    const FrameLibrary* library;
    BlockMode mode;
};

const char* mode_name(BlockMode m) {
    return m == BlockMode::kNone ? "none" : (m == BlockMode::kAnchor ? "anchor" : "block");
}

void PrintTo(const FrameParam& p, std::ostream* out) { *out << p.library->name << " " << mode_name(p.mode); }

// Key-script lines, given the open glyph's geometry.
class Script {
public:
    explicit Script(const EditorState& s) : s_(s), at_(ScreenLayout::for_glyph(s.layout)) {}
    int w() const { return s_.width(); }
    int h() const { return s_.height(); }

    // Arrows from (fx, fy) to (tx, ty).
    std::string move(int fx, int fy, int tx, int ty) const {
        std::string out;
        for (; fx < tx; ++fx) out += "key Right\n";
        for (; fx > tx; --fx) out += "key Left\n";
        for (; fy < ty; ++fy) out += "key Down\n";
        for (; fy > ty; --fy) out += "key Up\n";
        return out;
    }
    std::string mouse_px(int px, int py, const char* buttons) const {
        return "mouse " + std::to_string(px) + " " + std::to_string(py) + " " + buttons + "\n";
    }
    std::string mouse(int x, int y, const char* buttons) const {
        return mouse_px(at_.cell_left(x) + at_.pitch() / 2, at_.cell_top(y) + at_.pitch() / 2, buttons);
    }
    // A stroke over these dots with `button`, released over the last one;
    // the poll that sees the button and the stroke's first read share the
    // first position.
    std::string stroke(const char* button, const std::vector<std::pair<int, int>>& dots) const {
        std::string out = mouse(dots.front().first, dots.front().second, button);
        for (const auto& [x, y] : dots) out += mouse(x, y, button);
        return out + mouse(dots.back().first, dots.back().second, "none");
    }

private:
    const EditorState& s_;
    const ScreenLayout at_;
};

struct FrameCase {
    const char* name;
    std::function<std::vector<std::string>(const Script&)> steps;
};

std::vector<std::string> keys(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(n);
    return out;
}

// The cursor stands on (5, 6) when each case starts.
const std::vector<FrameCase>& frame_cases() {
    static const std::vector<FrameCase> cases = {
        {"space", [](const Script&) { return keys({"key Space\n", "key Space\n"}); }},
        {"shift-arrows",
         [](const Script&) {
             return keys({"key Shift+Right\n", "key Shift+Down\n", "key Shift+Left\n", "key Shift+Up\n",
                          "key Shift+KP6\nkey Shift+KP2\n"});
         }},
        {"shift-arrows-wrap", [](const Script&) { return keys({"key Home\nkey Shift+Left\n", "key Shift+Up\n"}); }},
        {"exchange", [](const Script&) { return keys({"key F4\n", "key Right\nkey F4\n"}); }},
        {"aux-to-main", [](const Script&) { return keys({"key F5\n"}); }},
        {"block-cycle", [](const Script&) { return keys({"key F6\n", "key Down\nkey Right\nkey F6\n", "key F6\n"}); }},
        {"rotate", [](const Script&) { return keys({"key F7\n", "key F7\n"}); }},
        {"paste-empty", [](const Script&) { return keys({"key F8\n"}); }},
        {"copy-paste",
         [](const Script&) {
             return keys({"key Shift-F4\n", "key Home\nkey F8\n", "key End\nkey F8\n",
                          "key End\nkey Left\nkey Left\nkey Left\nkey Up\nkey Up\nkey F8\n"});
         }},
        {"cut-paste", [](const Script&) { return keys({"key Shift-F3\n", "key Home\nkey Down\nkey F8\n"}); }},
        {"restore", [](const Script&) { return keys({"key Shift-F6\n", "key Shift-F2\n"}); }},
        {"invert", [](const Script&) { return keys({"key Shift-F5\n", "key Shift-F5\n"}); }},
        {"fill", [](const Script&) { return keys({"key Shift-F6\n"}); }},
        {"mirror", [](const Script&) { return keys({"key Shift-F7\n", "key Shift-F7\n"}); }},
        {"clear", [](const Script&) { return keys({"key Shift-F8\n"}); }},
        {"insert-up", [](const Script&) { return keys({"key F9\nkey Up\nkey Esc\n", "key F9\nkey Up\nkey Up\nkey F9\n"}); }},
        {"insert-down", [](const Script&) { return keys({"key F9\nkey Down\nkey Esc\n"}); }},
        {"insert-left", [](const Script&) { return keys({"key F9\nkey Left\nkey Esc\n"}); }},
        {"insert-right", [](const Script&) { return keys({"key F9\nkey Right\nkey Esc\n"}); }},
        {"remove-up", [](const Script&) { return keys({"key Shift-F9\nkey Up\nkey Esc\n"}); }},
        {"remove-down",
         [](const Script&) { return keys({"key Shift-F9\nkey Down\nkey Esc\n", "key Shift-F9\nkey Down\nkey Shift-F9\n"}); }},
        {"remove-left", [](const Script&) { return keys({"key Shift-F9\nkey Left\nkey Esc\n"}); }},
        {"remove-right", [](const Script&) { return keys({"key Shift-F9\nkey Right\nkey Esc\n"}); }},
        {"shifts-at-edges",
         [](const Script&) {
             return keys({"key Home\nkey F9\nkey Up\nkey Left\nkey Esc\n", "key End\nkey F9\nkey Down\nkey Right\nkey Esc\n",
                          "key Home\nkey Shift-F9\nkey Down\nkey Right\nkey Esc\n",
                          "key End\nkey Shift-F9\nkey Up\nkey Left\nkey Esc\n"});
         }},
        {"shift-mode-other-keys", [](const Script&) { return keys({"key F9\nkey F1\nkey y\nkey Up\nkey F9\n"}); }},
        {"mouse-draw",
         [](const Script& k) {
             return std::vector<std::string>{k.stroke("left", {{2, 2}, {3, 2}, {3, 3}, {4, 5}, {k.w() - 1, k.h() - 1}}),
                                             k.stroke("left", {{5, 6}})};
         }},
        {"mouse-erase",
         [](const Script& k) {
             return std::vector<std::string>{k.stroke("right", {{5, 6}, {6, 6}, {6, 7}, {0, 0}}),
                                             k.stroke("right", {{9, 9}})};
         }},
        {"mouse-outside-grid",
         [](const Script& k) {
             const int px = k.w();  // far to the left of the grid: the driver's limits hold the pointer
             return std::vector<std::string>{k.mouse_px(px, 200, "left") + k.mouse_px(px, 200, "left") +
                                             k.mouse_px(639, 479, "left") + k.mouse_px(639, 479, "none")};
         }},
        {"undo-redo",
         [](const Script&) {
             return keys({"key Space\nkey Right\nkey Space\n", "key Ctrl-Z\n", "key Ctrl-Z\n", "key Ctrl-Z\n",
                          "key Ctrl-Y\n", "key Shift+Ctrl-Z\n", "key Ctrl-Y\n"});
         }},
        {"undo-exchange-and-stroke",
         [](const Script& k) {
             return std::vector<std::string>{"key F4\n", "key Ctrl-Z\n", k.stroke("left", {{2, 2}, {3, 2}, {7, 8}}),
                                             "key Ctrl-Z\n", "key Ctrl-Y\n"};
         }},
        {"mouse-point-and-other-buttons",
         [](const Script& k) {
             return std::vector<std::string>{k.mouse(8, 9, "none"),
                                             k.mouse(7, 7, "both") + k.mouse(7, 7, "none") + k.mouse(7, 7, "none"),
                                             k.mouse(4, 4, "middle") + k.mouse(4, 4, "none")};
         }},
    };
    return cases;
}

class CommandFrames : public ::testing::TestWithParam<FrameParam> {
protected:
    LibraryEditor lib;
    std::vector<std::string> lines;

    ProgramProbe p() { return lib.program(); }

    void run(const std::string& script) {
        lib.rig().keys(script);
        while (!lib.rig().input.empty()) {
            try {
                p().handle_next_key();
            } catch (const InputExhausted&) {
                break;  // the script ran dry in a wait: a mouse step is over
            }
        }
    }

    void SetUp() override {
        for (const char* name : {"CHS16.FON", "ASC12x24.FON", "CHS24.FON"}) {
            const std::string bytes = read_file(std::string(FONEDIT_SAMPLE_DIR) + "/" + name);
            ASSERT_FALSE(bytes.empty()) << "build the sample fonts first";
            write_file(lib.file(name), bytes);
        }
    }

    // A fresh editor on the library: the glyph and the aux glyph fetched,
    // the cursor on (5, 6), the block set up.
    void open_library() {
        const FrameParam& param = GetParam();
        lib.restart();
        lib.open(param.library->font);
        const Script k(p().state());
        std::string set_up = std::string(param.library->pick_aux) + "key F4\n" + param.library->pick_main;
        switch (param.mode) {
        case BlockMode::kNone: set_up += k.move(0, 0, 5, 6); break;
        case BlockMode::kAnchor: set_up += k.move(0, 0, 5, 6) + "key F6\n"; break;
        case BlockMode::kBlock:
            set_up += k.move(0, 0, 3, 2) + "key F6\n" + k.move(3, 2, k.w() - 1, 9) + "key F6\n" +
                      k.move(k.w() - 1, 9, 5, 6);
            break;
        }
        if (lines.empty())
            record("set-up", [&] { run(set_up); });
        else
            run(set_up);  // the same each time: recorded once
    }

    template <typename Action>
    void record(const std::string& label, Action action) {
        ::testing::internal::CaptureStderr();
        action();
        const std::string err = ::testing::internal::GetCapturedStderr();
        int bells = 0;
        for (char c : err) bells += c == '\a';

        ProgramProbe pr = lib.program();
        const EditorState& s = pr.state();
        const DisplaySurface& screen = lib.rig().surface;
        const BlockClipboard& clip = pr.clipboard();
        char line[512];
        std::snprintf(line, sizeof line,
                      "%s/%s/%s frame=%016llx main=%016llx aux=%016llx clip=%d:%dx%d:%016llx draws=%llu pen=%d "
                      "text=%d,%d,%d cursor=%d,%d aux_cursor=%d,%d block=%d:%d,%d-%d,%d modified=%d bells=%d",
                      GetParam().library->name, mode_name(GetParam().mode), label.c_str(),
                      static_cast<unsigned long long>(
                          digest(screen.pixels(), std::size_t{DisplaySurface::kWidth} * DisplaySurface::kHeight)),
                      static_cast<unsigned long long>(digest(s.main_view.data(), s.main_view.size())),
                      static_cast<unsigned long long>(digest(s.aux_view.data(), s.aux_view.size())), static_cast<int>(clip.clip_valid),
                      clip.clip_width, clip.clip_height,
                      static_cast<unsigned long long>(digest(clip.clip_dots.data(), clip.clip_dots.size())),
                      static_cast<unsigned long long>(screen.generation()), screen.color(), screen.text_row(),
                      screen.text_column(), screen.text_color(), s.cursor_x, s.cursor_y, s.aux_cursor_x,
                      s.aux_cursor_y, static_cast<int>(s.block_mark), s.block_x0, s.block_y0, s.block_x1, s.block_y1, s.modified,
                      bells);
        lines.push_back(line);
    }

    std::vector<std::string> recorded_lines() const {
        const std::string prefix =
            std::string(GetParam().library->name) + "/" + mode_name(GetParam().mode) + "/";
        std::vector<std::string> out;
        for (const char* const* line = kRecorded; *line; ++line)
            if (std::string(*line).compare(0, prefix.size(), prefix) == 0) out.push_back(*line);
        return out;
    }
};

TEST_P(CommandFrames, EveryStepLeavesTheRecordedFrame) {
    for (const FrameCase& c : frame_cases()) {
        open_library();
        const std::vector<std::string> steps = c.steps(Script(p().state()));
        for (std::size_t i = 0; i < steps.size(); ++i)
            record(std::string(c.name) + "#" + std::to_string(i + 1), [&] { run(steps[i]); });
    }

    if (const char* out = std::getenv("FONEDIT_RECORD_FRAMES")) {
        std::ofstream file(out, std::ios::app);
        for (const std::string& line : lines) file << "    \"" << line << "\",\n";
        ASSERT_TRUE(file.good()) << "cannot write " << out;
        GTEST_SKIP() << "recorded " << lines.size() << " lines into " << out;
    }
    const std::vector<std::string> expected = recorded_lines();
    ASSERT_EQ(lines.size(), expected.size()) << "steps run against steps recorded";
    int mismatches = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (lines[i] == expected[i]) continue;
        if (++mismatches <= 20) ADD_FAILURE() << "now:      " << lines[i] << "\nrecorded: " << expected[i];
    }
    EXPECT_EQ(mismatches, 0) << "steps whose frame or state differs from the recorded one";
}

std::vector<FrameParam> frame_params() {
    std::vector<FrameParam> out;
    for (const FrameLibrary& l : kFrameLibraries)
        for (BlockMode m : {BlockMode::kNone, BlockMode::kAnchor, BlockMode::kBlock}) out.push_back({&l, m});
    return out;
}

INSTANTIATE_TEST_SUITE_P(LibrariesAndBlocks, CommandFrames, ::testing::ValuesIn(frame_params()),
                         [](const ::testing::TestParamInfo<FrameParam>& info) {
                             return std::string(info.param.library->name) + "_" + mode_name(info.param.mode);
                         });

}  // namespace
}  // namespace fonedit::testing
