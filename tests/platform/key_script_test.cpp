/*
 * Checks key scripts from two sides: the parser that turns lines of text into events, and
 * ScriptInput, which hands those events to an editor asking for keys and mouse state. The parser
 * tests feed short scripts and compare codes, coordinates, line numbers and error messages. The
 * ScriptInput tests queue a script, then make the requests an editor would, where the order of key
 * tests, key reads and mouse polls decides which line is taken next. A screenshot line is carried
 * out when a request meets it, and a request that finds the script used up throws InputExhausted.
 */
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "format/utf8.h"
#include "platform/display_surface.h"
#include "support/test_rig.h"

namespace fonedit {
namespace {

// The check is an EXPECT, so after a parse failure the caller still gets whatever events there
// are; callers therefore check the size before they index the result.
std::vector<ScriptEvent> parse_ok(const std::string& script) {
    std::vector<ScriptEvent> events;
    ScriptError error;
    EXPECT_TRUE(parse_key_script(script, &events, &error)) << error.message;
    return events;
}

// Keeps the key codes alone and drops type, shift flag and line, which is enough to compare what a
// text line typed.
std::vector<KeyCode> codes_of(const std::vector<ScriptEvent>& events) {
    std::vector<KeyCode> codes;
    for (const ScriptEvent& e : events) codes.push_back(e.key);
    return codes;
}

struct NamedKeyCase {
    const char* line;
    KeyCode code;
    uint8_t shift;
};

TEST(KeyScriptParse, KeyLinesGiveBiosCodes) {
    // A code has the scan code in its high byte and the character in its low byte: Ctrl-A is
    // 0x1E01, the A key's 0x1E with character 1. "Shift-F1" and "Shift+F1" differ: the minus form
    // names a key with its own code, 0x5400 and no flag, while the plus form keeps the plain key's
    // code, 0x3B00, and sets flag 2. So "Shift+a" still gives the small letter, 0x1E61.
    const NamedKeyCase cases[] = {
        {"key Esc", 0x011B, 0},         {"key Enter", 0x1C0D, 0},       {"key Space", 0x3920, 0},
        {"key Backspace", 0x0E08, 0},   {"key Tab", 0x0F09, 0},         {"key Up", 0x4800, 0},
        {"key Down", 0x5000, 0},        {"key Left", 0x4B00, 0},        {"key Right", 0x4D00, 0},
        {"key Home", 0x4700, 0},        {"key End", 0x4F00, 0},         {"key PgUp", 0x4900, 0},
        {"key PgDn", 0x5100, 0},        {"key Ins", 0x5200, 0},         {"key Del", 0x5300, 0},
        {"key Ctrl-PgUp", 0x8400, 0},   {"key Ctrl-PgDn", 0x7600, 0},   {"key F1", 0x3B00, 0},
        {"key F9", 0x4300, 0},          {"key F10", 0x4400, 0},         {"key Shift-F1", 0x5400, 0},
        {"key Shift-F10", 0x5D00, 0},   {"key KP2", 0x5032, 0},         {"key KP4", 0x4B34, 0},
        {"key KP6", 0x4D36, 0},         {"key KP8", 0x4838, 0},         {"key Ctrl-Break", 0xFFFF, 0},
        {"key y", 0x1579, 0},           {"key Y", 0x1559, 0},           {"key n", 0x316E, 0},
        {"key 1", 0x0231, 0},           {"key 0", 0x0B30, 0},           {"key -", 0x0C2D, 0},
        {"key Shift+Right", 0x4D00, 2}, {"key Shift+F1", 0x3B00, 2},    {"key Shift+a", 0x1E61, 2},
        {"key 0x2E03", 0x2E03, 0},      {"key 0xffff", 0xFFFF, 0},      {"key 0x7", 0x0007, 0},
        {"  key   esc  ", 0x011B, 0},
        {"key Ctrl-A", 0x1E01, 0},      {"key Ctrl-G", 0x2207, 0},      {"key Ctrl-T", 0x1414, 0},
        {"key Ctrl-Y", 0x1519, 0},      {"key Ctrl-Z", 0x2C1A, 0},      {"key ctrl-z", 0x2C1A, 0},
        {"key Shift+Ctrl-Z", 0x2C1A, 2},
    };
    for (const NamedKeyCase& c : cases) {
        std::vector<ScriptEvent> events = parse_ok(c.line);
        // Stops the test here on a wrong count, because events[0] below would be read from an
        // empty vector.
        ASSERT_EQ(events.size(), 1u) << c.line;
        EXPECT_EQ(events[0].type, ScriptEvent::kKey) << c.line;
        EXPECT_EQ(events[0].key, c.code) << c.line;
        EXPECT_EQ(events[0].shift, c.shift) << c.line;
    }
}

TEST(KeyScriptParse, BadLinesAreReportedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"key Esc\n\nkey Foo\n", "line 3: unknown key name 'Foo'"},
        {"# comment\nkey\n", "line 2: key: missing key name"},
        {"key F11", "line 1: unknown key name 'F11'"},
        {"key F0", "line 1: unknown key name 'F0'"},
        {"key 0x12345", "line 1: bad key code '0x12345'"},
        {"key 0xZZ", "line 1: bad key code '0xZZ'"},
        {"key Shift+", "line 1: unknown key name 'Shift+'"},
        {"key Ctrl-1", "line 1: unknown key name 'Ctrl-1'"},
        {"key Ctrl-AB", "line 1: unknown key name 'Ctrl-AB'"},
        {"press a", "line 1: unknown event 'press'"},
        {"text", "line 1: text: nothing to type"},
        {"text \xF0\x9F\x98\x80", "line 1: text: '\xF0\x9F\x98\x80' has no GB2312 form"},
        {"text ab\xFF", "line 1: text: not valid UTF-8"},
        {"text a\tb", "line 1: text: a control character"},
        {"mouse 10 20", "line 1: mouse: expected X Y BUTTONS"},
        {"mouse 10 twenty left", "line 1: mouse: bad y 'twenty'"},
        {"mouse 99999 0 left", "line 1: mouse: bad x '99999'"},
        {"mouse 1 2 up", "line 1: mouse: unknown buttons 'up'"},
        {"key a\r\nshot\r\n", "line 2: shot: missing file name"},
    };
    for (const auto& [script, expected] : cases) {
        std::vector<ScriptEvent> events;
        ScriptError error;
        EXPECT_FALSE(parse_key_script(script, &events, &error)) << script;
        // rfind with position 0 can match at the start alone, so this is a prefix test: a message
        // may go on after the expected words, for example with a list of the accepted names.
        EXPECT_EQ(error.message.rfind(expected, 0), 0u) << "got: " << error.message;
        EXPECT_EQ(error.line, std::stoi(std::string(expected).substr(5)));
    }
}

// A length of 0 means that no valid sequence starts there. The cases sit on both sides of each
// limit on the second byte: after E0 it must be at least A0, after ED at most 9F, after F0 at
// least 90 and after F4 at most 8F.
TEST(KeyScriptParse, Utf8SequencesAreOnlyTheShortestFormsOfScalarValues) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"A", 1},
        {"\xC2\xA9", 2},          // U+00A9
        {"\xC0\xAF", 0},          // '/' in two bytes
        {"\xC1\xBF", 0},          // overlong
        {"\xE0\x9F\xBF", 0},      // U+07FF in three bytes
        {"\xE0\xA0\x80", 3},      // U+0800, the first three-byte value
        {"\xED\x9F\xBF", 3},      // U+D7FF
        {"\xED\xA0\x80", 0},      // U+D800, a surrogate
        {"\xED\xBF\xBF", 0},      // U+DFFF
        {"\xEF\xBF\xBF", 3},      // U+FFFF
        {"\xF0\x8F\xBF\xBF", 0},  // U+FFFF in four bytes
        {"\xF0\x90\x80\x80", 4},  // U+10000
        {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
        {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"\xE4\xB8", 0},          // cut short
        {"\x80", 0},              // a continuation byte alone
        {"\xE4\x41\xAD", 0},      // a lead byte before ASCII
    };
    for (const auto& [bytes, length] : cases) EXPECT_EQ(utf8_sequence_length(bytes, 0), length) << bytes;
}

// A text line names its event in the UTF-8 message, while comment, shot and key lines get the bare
// form. Comments are checked as well, although they produce no event.
TEST(KeyScriptParse, BadUtf8AndOverlongLinesAnywhereAreBadScripts) {
    const std::string longest(kMaxScriptLineBytes - 2, 'x');  // "# " and these: exactly the limit
    // The overlong comment line is "# ", 65534 x's and one more, 65537 bytes, one past the limit.
    const std::pair<std::string, std::string> cases[] = {
        {"key a\ntext \xC0\xAF\n", "line 2: text: not valid UTF-8"},
        {"text \xED\xA0\x80", "line 1: text: not valid UTF-8"},
        {"text \xF4\x90\x80\x80", "line 1: text: not valid UTF-8"},
        {"# a comment \xE0\x80\xAF\n", "line 1: not valid UTF-8"},
        {"key a\nshot x\xFF.png\n", "line 2: not valid UTF-8"},
        {"key \xC3", "line 1: not valid UTF-8"},
        {"key a\n# " + longest + "x\n", "line 2: longer than 65536 bytes"},
        {"text " + std::string(kMaxScriptLineBytes, 'a'), "line 1: longer than 65536 bytes"},
    };
    for (const auto& [script, expected] : cases) {
        std::vector<ScriptEvent> events;
        ScriptError error;
        EXPECT_FALSE(parse_key_script(script, &events, &error)) << expected;
        // Whole messages are compared here, not just their beginnings as in the table of bad lines
        // above.
        EXPECT_EQ(error.message, expected);
    }
    // At the limit, with or without a \r before the \n, a line is still good.
    EXPECT_TRUE(parse_ok("# " + longest + "\r\n# " + longest + "\nkey a").size() == 1u);
}

// The first script is built with an explicit length of 7, since a plain C string would end at the
// NUL and lose the b. In the second the event name runs up to the first space, so the quoted word
// includes "key".
TEST(KeyScriptParse, ControlCharactersQuotedFromTheLineAreShownEscaped) {
    // A NUL would cut the message short, an Esc would reach the terminal.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("key a\0b", 7), "line 1: unknown key name 'a\\x00b'"},
        {"\x1B[2Jkey a", "line 1: unknown event '\\x1B[2Jkey' (key, text, mouse or shot)"},
        {"mouse 1 2 \x7F", "line 1: mouse: unknown buttons '\\x7F' (none, left, right, both or middle)"},
    };
    for (const auto& [script, expected] : cases) {
        std::vector<ScriptEvent> events;
        ScriptError error;
        EXPECT_FALSE(parse_key_script(script, &events, &error));
        EXPECT_EQ(error.message, expected);
    }
}

TEST(KeyScriptParse, TextTypesAsciiAsKeysAndHanziAsTwoByteKeys) {
    // 中 is D6D0 and 文 CEC4 in GB2312; the space and case are kept.
    std::vector<ScriptEvent> events = parse_ok("text a 中文Y");
    // Each Hanzi becomes two keys, lead byte first, with a zero high byte: D6D0 arrives as 0x00D6
    // and then 0x00D0. ASCII characters keep their scan codes, so the line gives seven codes in
    // all.
    EXPECT_EQ(codes_of(events), (std::vector<KeyCode>{0x1E61, 0x3920, 0x00D6, 0x00D0, 0x00CE, 0x00C4, 0x1559}));
}

// The script starts with a byte order mark, which must not hide the # behind it.
TEST(KeyScriptParse, MouseAndShotLinesAndSkippedLines) {
    std::vector<ScriptEvent> events = parse_ok(
        "\xEF\xBB\xBF# a script\n"
        "\n"
        "   # indented comment\r\n"
        "mouse 343 168 left\n"
        "mouse -5 600 both\n"
        "mouse 0 0 middle\n"
        "shot out dir/screen one.png  \n"
        "key Esc");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, ScriptEvent::kMouse);
    EXPECT_EQ(events[0].x, 343);
    EXPECT_EQ(events[0].y, 168);
    EXPECT_EQ(events[0].buttons, MouseState::kLeft);
    EXPECT_EQ(events[0].line, 4);
    // The parser keeps positions that lie off the screen as they were written.
    EXPECT_EQ(events[1].x, -5);
    EXPECT_EQ(events[1].buttons, MouseState::kLeft | MouseState::kRight);
    EXPECT_EQ(events[2].buttons, MouseState::kMiddle);
    EXPECT_EQ(events[3].type, ScriptEvent::kShot);
    // Spaces inside the name belong to it, while the two at the end of the line are dropped.
    EXPECT_EQ(events[3].path, "out dir/screen one.png");
    EXPECT_EQ(events[4].line, 8);
}

class ScriptInputTest : public ::testing::Test {
protected:
    // Declared before input, which is built with its address; members are constructed in this
    // order and destroyed in reverse, so the surface outlives its user.
    DisplaySurface surface;
    ScriptInput input{&surface};
    // Stands for the state a mouse driver would keep and pass to each poll.
    MouseState mouse;
};

// A mouse line at the head makes key_waiting answer false, and the poll that follows takes that
// line. The key is seen once both mouse lines are gone, and testing for it does not consume it.
TEST_F(ScriptInputTest, KeyWaitSeesOnlyAKeyAndEachPollTakesOneMouseLine) {
    input.append_script("mouse 10 20 none\nmouse 30 40 left\nkey a\n");
    EXPECT_FALSE(input.key_waiting());
    input.poll_mouse(mouse);
    EXPECT_EQ(mouse.x(), 10);
    EXPECT_FALSE(input.key_waiting());
    input.poll_mouse(mouse);
    EXPECT_EQ(mouse.x(), 30);
    EXPECT_EQ(mouse.buttons(), MouseState::kLeft);
    EXPECT_TRUE(input.key_waiting());
    input.poll_mouse(mouse);  // a key at the head: the mouse stays as it is
    EXPECT_EQ(mouse.y(), 40);
    EXPECT_TRUE(input.key_waiting());
    EXPECT_EQ(input.read_key(), 0x1E61);
}

TEST_F(ScriptInputTest, KeyReadTakesMouseLinesFirstAndCountsReleases) {
    input.append_script("mouse 1 1 none\nmouse 5 6 left\nmouse 7 8 none\nmouse 9 9 right\nkey Enter\n");
    // Takes the first line and also lets the input know this state object: read_key below is given
    // no mouse, yet the later lines show up in it.
    input.poll_mouse(mouse);
    EXPECT_EQ(input.read_key(), keys::kEnter);
    EXPECT_EQ(mouse.x(), 9);
    EXPECT_EQ(mouse.buttons(), MouseState::kRight);
    // Left goes down at 5,6 and up at 7,8, which is one release. Right is still held when Enter is
    // read, so its count stays 0.
    EXPECT_EQ(mouse.take_release_count(0), 1);
    EXPECT_EQ(mouse.take_release_count(1), 0);
}

// read_key passes a mouse line here while no state object is known yet, so the change has to be
// kept for the first poll. The second key stays queued because a poll on a used-up script would
// throw.
TEST_F(ScriptInputTest, MouseLinesReadBeforeAnyPollReachTheFirstPoll) {
    input.append_script("mouse 100 200 left\nkey a\nkey b\n");
    EXPECT_EQ(input.read_key(), 0x1E61);
    input.poll_mouse(mouse);
    EXPECT_EQ(mouse.x(), 100);
    EXPECT_EQ(mouse.buttons(), MouseState::kLeft);
}

TEST_F(ScriptInputTest, ReleasesReadBeforeAnyPollCountAtTheFirstPoll) {
    struct Case {
        const char* lines;
        int left, right;
    };
    // In the second case, going from both to left lifts the right button, going to none lifts the
    // left, and the last line presses right without lifting it: one release each.
    const Case cases[] = {
        {"mouse 5 5 left\nmouse 5 5 none\n", 1, 0},
        {"mouse 5 5 both\nmouse 5 5 left\nmouse 5 5 none\nmouse 5 5 right\n", 1, 1},
        {"mouse 5 5 left\nmouse 6 6 none\nmouse 7 7 left\nmouse 8 8 none\n", 2, 0},
        {"mouse 5 5 none\nmouse 5 5 left\n", 0, 0},  // held, not yet lifted
    };
    for (const Case& c : cases) {
        // A new input and state for each case, as the situation under test exists just until the
        // first poll.
        ScriptInput fresh(&surface);
        MouseState state;
        fresh.append_script(std::string(c.lines) + "key a\nkey b\n");
        EXPECT_EQ(fresh.read_key(), 0x1E61) << c.lines;
        fresh.poll_mouse(state);
        EXPECT_EQ(state.take_release_count(0), c.left) << c.lines;
        EXPECT_EQ(state.take_release_count(1), c.right) << c.lines;
        // The kept releases must be handed over once; a second poll that added them again would
        // count a click twice.
        fresh.poll_mouse(state);
        EXPECT_EQ(state.take_release_count(0), 0) << "counted once: " << c.lines;
    }
}

TEST_F(ScriptInputTest, ShiftFlagBelongsToTheKeyRead) {
    input.append_script("key Shift+Right\nkey Right\n");
    input.read_key();
    EXPECT_EQ(input.shift_flags(), keys::kLeftShift);
    input.read_key();
    // The flag is replaced at the next read, so a plain key after a shifted one reports 0.
    EXPECT_EQ(input.shift_flags(), 0);
}

// A shot waits for the request after the key, by which time the editor has drawn the key's effect.
// The key test then writes one.png and stops at the mouse line, so two.png has to wait until that
// line has been polled.
TEST_F(ScriptInputTest, ShotIsWrittenWhenARequestFindsItAtTheHead) {
    testing::TempDir dir;
    input.append_script("key a\nshot " + dir.file("one.png") + "\nmouse 1 1 none\nshot " + dir.file("two.png") +
                        "\nkey b\n");
    auto exists = [&](const char* name) { return std::ifstream(dir.file(name)).good(); };
    input.read_key();
    EXPECT_FALSE(exists("one.png")) << "the screen after the key is handled is wanted";
    EXPECT_FALSE(input.key_waiting());
    EXPECT_TRUE(exists("one.png"));
    EXPECT_FALSE(exists("two.png"));
    input.poll_mouse(mouse);
    EXPECT_EQ(input.read_key(), 0x3062);
    EXPECT_TRUE(exists("two.png"));
    // A PNG file starts with the byte 0x89, and the letters PNG follow it.
    EXPECT_EQ(dir.read_file("one.png").substr(1, 3), "PNG");
    EXPECT_TRUE(input.shot_errors().empty());
}

TEST_F(ScriptInputTest, ShotThatCannotBeWrittenIsRecordedWithItsLine) {
    input.append_script("key a\nshot /nonexistent-dir/x.png\n");
    input.read_key();
    // The exception comes from the script having nothing after the shot. The failed write itself
    // does not throw; it is just added to shot_errors.
    EXPECT_THROW(input.key_waiting(), InputExhausted);
    ASSERT_EQ(input.shot_errors().size(), 1u);
    EXPECT_EQ(input.shot_errors()[0].rfind("line 2: cannot write /nonexistent-dir/x.png", 0), 0u);
}

TEST_F(ScriptInputTest, RunningDryThrowsForEveryKindOfRequest) {
    EXPECT_THROW(input.key_waiting(), InputExhausted);
    EXPECT_THROW(input.read_key(), InputExhausted);
    EXPECT_THROW(input.poll_mouse(mouse), InputExhausted);
    input.append_script("mouse 1 1 left\n");
    EXPECT_THROW(input.read_key(), InputExhausted);  // the line is taken, then nothing
}

// A poll cannot get past the key at the head, so the button would stay down for good and a loop
// waiting for its release would never end. The input gives up with InputExhausted after a number
// of such polls.
TEST_F(ScriptInputTest, HeldButtonWithOnlyKeysBehindEndsTheRunInsteadOfSpinning) {
    input.append_script("mouse 1 1 left\nkey a\n");
    input.poll_mouse(mouse);
    int polls = 0;
    EXPECT_THROW(
        {
            while (polls < 1000000) {
                input.poll_mouse(mouse);
                ++polls;
            }
        },
        InputExhausted);
    // The limit on the loop turns a missing exception into a failed test instead of a hang.
    EXPECT_LT(polls, 1000000);
}

// The counterpart of the held button: with no button down, polling is ordinary idling, so even
// 200000 polls must leave the key in place.
TEST_F(ScriptInputTest, ReleasedButtonWithKeysBehindNeverEndsTheRun) {
    input.append_script("mouse 1 1 none\nkey a\n");
    for (int i = 0; i < 200000; ++i) input.poll_mouse(mouse);
    EXPECT_EQ(input.read_key(), 0x1E61);
}

TEST_F(ScriptInputTest, MouseLineNobodyPollsDoesNotBlockTheKeysBehind) {
    // Without a mouse driver the editor only asks for keys.
    input.append_script("mouse 1 1 left\nmouse 2 2 none\nkey a\n");
    bool waiting = false;
    // No poll comes between these key tests. One unanswered test must not drop a mouse line, as
    // the first test of this fixture shows, but within three the key has to come into view.
    for (int i = 0; i < 3 && !waiting; ++i) waiting = input.key_waiting();
    EXPECT_TRUE(waiting);
    EXPECT_EQ(input.read_key(), 0x1E61);
}

// The first line is good, yet it is not queued: a script is taken whole or not at all.
TEST_F(ScriptInputTest, AppendScriptRejectsABadScriptWhole) {
    EXPECT_THROW(input.append_script("key a\nkey Nope\n"), std::invalid_argument);
    EXPECT_TRUE(input.empty());
}

}  // namespace
}  // namespace fonedit
