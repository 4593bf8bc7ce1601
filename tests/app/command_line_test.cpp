/*
 * Feeds argument lists to parse_command_line and checks what comes back. A helper turns each list
 * into the argc and argv that main would receive, and the tests then read either the options or
 * the error text of the result. Accepted lines are checked for defaults, spellings and repeats,
 * and a table of rejected lines is checked for the wording of the message. The last test looks for
 * key phrases in the usage and version texts.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace fonedit {
namespace {

// Takes the list by value because argv needs writable characters. The strings are destroyed on
// return, so a result that kept pointers into them would dangle.
ParseResult parse(std::vector<std::string> arguments) {
    // The program name goes in before any pointer is collected, since inserting moves the strings
    // and would invalidate pointers already taken.
    arguments.insert(arguments.begin(), "fonedit");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    // argv ends with a null pointer, as main's does. The count passed below comes from arguments,
    // so it leaves this entry out.
    argv.push_back(nullptr);
    return parse_command_line(static_cast<int>(arguments.size()), argv.data());
}

TEST(CommandLineTest, NoArgumentsGiveTheDefaults) {
    const ParseResult result = parse({});
    ASSERT_TRUE(result.ok()) << result.error;
    const Options& o = *result.options;
    EXPECT_FALSE(o.font_dir);
    EXPECT_EQ(o.display, Options::kSdl);
    // Zero stands for no scale given: an explicit --scale 0 is rejected in the table of bad lines
    // below.
    EXPECT_EQ(o.scale, 0);
    EXPECT_FALSE(o.no_mouse || o.help || o.version);
    EXPECT_FALSE(o.keys_file || o.screenshot || o.clock);
    EXPECT_EQ(o.lock_wait_seconds, 30);
}

TEST(CommandLineTest, EveryOptionInBothSpellings) {
    // Both lists must give the same options. The second also drops the leading zeros of the time,
    // so 9:5:7 has to read as 09:05:07, and --help and --version must not hide the options before
    // them.
    const std::vector<std::vector<std::string>> spellings = {
        {"--font-dir", "C:\\NUVA", "--display", "headless", "--scale", "3", "--no-mouse", "--keys", "run.keys",
         "--screenshot", "end.png", "--clock", "09:05:07", "--lock-wait", "0", "--help", "--version"},
        {"--font-dir=C:\\NUVA", "--display=headless", "--scale=3", "--no-mouse", "--keys=run.keys",
         "--screenshot=end.png", "--clock=9:5:7", "--lock-wait=0", "--help", "--version"},
    };
    for (const auto& arguments : spellings) {
        const ParseResult result = parse(arguments);
        ASSERT_TRUE(result.ok()) << result.error;
        const Options& o = *result.options;
        EXPECT_EQ(o.font_dir, "C:\\NUVA");
        EXPECT_EQ(o.display, Options::kHeadless);
        EXPECT_EQ(o.scale, 3);
        EXPECT_TRUE(o.no_mouse && o.help && o.version);
        EXPECT_EQ(o.keys_file, "run.keys");
        EXPECT_EQ(o.screenshot, "end.png");
        // Stops here if no time was stored, because the next lines dereference it.
        ASSERT_TRUE(o.clock);
        EXPECT_EQ(o.clock->hour, 9);
        EXPECT_EQ(o.clock->minute, 5);
        EXPECT_EQ(o.clock->second, 7);
        EXPECT_EQ(o.lock_wait_seconds, 0);
    }
}

TEST(CommandLineTest, LaterOptionsWinAndValuesMayHoldEqualsSigns) {
    // The display is given twice in different spellings, and the second one counts. The directory
    // is split off at the first equals sign, so --font-dir=a=b yields a=b.
    const ParseResult result = parse({"--display", "headless", "--display=sdl", "--font-dir=a=b", "--clock=23:59:59"});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.options->display, Options::kSdl);
    EXPECT_EQ(result.options->font_dir, "a=b");
    EXPECT_EQ(result.options->clock->hour, 23);
}

TEST(CommandLineTest, BadCommandLinesNameTheProblemOnOneLine) {
    // Number rows sit just outside the limits, such as 86401, one more than the seconds in a day.
    // After --keys, a word starting with two dashes counts as a missing value, while -1 after
    // --scale is taken as the value and then fails as a number. An empty value after an equals
    // sign gets its own message.
    struct Case {
        std::vector<std::string> arguments;
        std::string names;
    } cases[] = {
        {{"--fontdir", "x"}, "unknown option '--fontdir'"},
        {{"-h"}, "unexpected argument '-h'"},
        {{"fonts"}, "unexpected argument 'fonts'"},
        {{"--keys"}, "missing value for --keys"},
        {{"--keys", "--no-mouse"}, "missing value for --keys"},
        {{"--font-dir="}, "--font-dir needs a directory"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--scale", "0"}, "bad number '0'"},
        {{"--scale", "17"}, "bad number '17'"},
        {{"--scale=2x"}, "bad number '2x'"},
        {{"--scale", "-1"}, "bad number '-1'"},
        {{"--scale=99999999999999"}, "bad number"},
        {{"--clock", "24:00:00"}, "bad time '24:00:00'"},
        {{"--clock", "12:60:00"}, "bad time"},
        {{"--clock", "12:30"}, "bad time"},
        {{"--clock", "12:30:00:00"}, "bad time"},
        {{"--clock", "1a:30:00"}, "bad time"},
        {{"--clock", "12::00"}, "bad time"},
        {{"--lock-wait", "-1"}, "bad number '-1' for --lock-wait"},
        {{"--lock-wait", "86401"}, "bad number '86401'"},
        {{"--lock-wait", "1.5"}, "bad number '1.5'"},
        {{"--lock-wait="}, "bad number '' for --lock-wait"},
        {{"--display", "x11"}, "bad display 'x11'"},
        {{"--display=SDL"}, "bad display 'SDL'"},
    };
    for (const Case& c : cases) {
        const ParseResult result = parse(c.arguments);
        EXPECT_FALSE(result.ok()) << c.arguments[0];
        // Looks for a part of the message, so a row may give just its beginning.
        EXPECT_NE(result.error.find(c.names), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

TEST(CommandLineTest, UsageDescribesTheOptionsAndTheKeyScriptFormat) {
    const std::string usage = usage_text();
    for (const char* part : {"--font-dir DIR", "--display sdl|headless", "--clock HH:MM:SS", "--lock-wait SECONDS", "key Shift+NAME",
                             "key 0xHHHH", "Ctrl-Break", "Ctrl-A..Ctrl-Z", "text STRING", "mouse X Y BUTTONS", "shot FILE.png",
                             "#", "docs/KEYS.md"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    // Building a std::string makes this compare characters, not addresses.
    EXPECT_EQ(version_text(), std::string("fonedit ") + FONEDIT_VERSION);
    EXPECT_NE(usage.find(version_text()), std::string::npos);
}

}  // namespace
}  // namespace fonedit
