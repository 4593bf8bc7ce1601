// The window's title: what it says of the library, the glyph and its
// changes, and that the program gives it to the video output after every
// key (the headless output keeps it where a window would show it).
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_video.h"
#include "support/library_editor.h"
#include "ui/window_title.h"

namespace fonedit::testing {
namespace {

// One editor state and its exact title. The test copies glyph_index, zone and pos as given, so a
// case must keep them in step: kChs24 counts from zone 16, hence 54 48 is (54 - 16) * 94 + 48 - 1
// = 3619.
struct TitleCase {
    const char* what;
    int font;
    int32_t glyph_index;
    int zone, pos;
    bool modified;
    const char* title;
};

TEST(WindowTitle, NamesTheLibraryTheCodeAndTheCharacter) {
    // kCha24 counts from zone 1, so index 93 is 01 94 and 94 is 02 01, while zone 11 in kChs24
    // gives (11 - 16) * 94 = -470. Where there is no character to show, the title ends after the
    // code.
    const TitleCase cases[] = {
        {"first Hanzi in CHS16", kChs16, 1410, 16, 1, false, "fonedit - CHS16.FON - 16 01 啊"},
        {"modified", kChs16, 1410, 16, 1, true, "* fonedit - CHS16.FON - 16 01 啊"},
        {"a 24-dot library", kChs24, 3619, 54, 48, false, "fonedit - CHS24.FON - 54 48 中"},
        {"a symbol", kCha24, 93, 1, 94, false, "fonedit - CHA24.FON - 01 94 〓"},
        {"a position GB2312 leaves empty", kCha24, 94, 2, 1, false, "fonedit - CHA24.FON - 02 01"},
        {"a zone left to the user", kChs24, -470, 11, 1, false, "fonedit - CHS24.FON - 11 01"},
        {"an ASCII letter", kAsc12x24, 65, 1, 66, true, "* fonedit - ASC12x24.FON - 65 A"},
        {"an ASCII control code as the PC shows it", kAsc12x24, 1, 1, 2, false, "fonedit - ASC12x24.FON - 1 ☺"},
        {"the blank", kAsc12x24, 32, 1, 33, false, "fonedit - ASC12x24.FON - 32"},
        {"code 0", kAsc12x24, 0, 1, 1, false, "fonedit - ASC12x24.FON - 0"},
        {"past the codes", kAsc12x24, 300, 4, 19, false, "fonedit - ASC12x24.FON - 300"},
    };
    const FontTable table = default_font_table();
    for (const TitleCase& c : cases) {
        // A new state for each case, so no field carries over from the one before.
        EditorState s;
        s.current_font = static_cast<uint8_t>(c.font);
        s.glyph_index = c.glyph_index;
        s.current_qu = static_cast<int16_t>(c.zone);
        s.current_wei = static_cast<int16_t>(c.pos);
        s.modified = c.modified ? 1 : 0;
        EXPECT_EQ(window_title(s, table[c.font]), c.title) << c.what;
    }
}

// The title the window would show, after each key of a short session.
TEST(WindowTitle, FollowsTheGlyphAndItsChangesAfterEveryKey) {
    LibraryEditor lib;
    ProgramProbe p = lib.open_new(kChs16, 8178);
    // The cast gives null if the rig's video output is of another class; the assertion then ends
    // the test before video is used.
    const auto* video = dynamic_cast<const HeadlessVideo*>(lib.rig().platform.video.get());
    ASSERT_NE(video, nullptr);
    struct Step {
        const char* keys;
        const char* title;
    };
    // The steps share one session, so their order matters: Ctrl-Z and Ctrl-Y act on the change
    // made by Space, and PgDn starts from a title whose star F3 and Enter have removed.
    const Step steps[] = {
        {"key F2\ntext 啊\n", "fonedit - CHS16.FON - 16 01 啊"},
        {"key Space\n", "* fonedit - CHS16.FON - 16 01 啊"},
        {"key Ctrl-Z\n", "fonedit - CHS16.FON - 16 01 啊"},
        {"key Ctrl-Y\n", "* fonedit - CHS16.FON - 16 01 啊"},
        {"key F3\nkey Enter\n", "fonedit - CHS16.FON - 16 01 啊"},
        {"key PgDn\n", "fonedit - CHS16.FON - 16 02 阿"},
        {"key F4\n", "* fonedit - CHS16.FON - 16 02 阿"},
    };
    for (const Step& step : steps) {
        lib.rig().keys(step.keys);
        while (!lib.rig().input.empty()) p.handle_next_key();
        // Compared once the step's queued input is used up, so a step with two lines is checked
        // only for its final title.
        EXPECT_EQ(video->title(), step.title) << step.keys;
    }
}

}  // namespace
}  // namespace fonedit::testing
