// Key scripts read as they are used: the same events and the same first
// bad line as the whole-text parser, whatever the size of the pieces they
// arrive in; flat memory; only regular files and FIFOs; a FIFO that turns
// bad mid-run.
#include "platform/headless/key_script_stream.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "support/test_rig.h"

namespace fonedit {
namespace {

using testing::TempDir;

// Constructs the stream directly instead of through KeyScriptStream::open, so a test can choose
// the piece size and line limit and call check_whole itself.
std::unique_ptr<KeyScriptStream> stream_over(const std::string& path, std::size_t piece,
                                             std::size_t max_line = kMaxScriptLineBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << path;
    return std::make_unique<KeyScriptStream>(fd, path, false, max_line, piece);
}

std::vector<ScriptEvent> all_events(KeyScriptStream& stream) {
    std::vector<ScriptEvent> events;
    for (ScriptEvent e; stream.next(&e);) events.push_back(e);
    return events;
}

// The size check is an ASSERT because the loop indexes both vectors; it leaves only this helper,
// not the calling test. Line numbers are compared as well, so an event credited to the wrong line
// is caught.
void expect_same(const std::vector<ScriptEvent>& got, const std::vector<ScriptEvent>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].type, want[i].type);
        EXPECT_EQ(got[i].key, want[i].key);
        EXPECT_EQ(got[i].shift, want[i].shift);
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].y, want[i].y);
        EXPECT_EQ(got[i].buttons, want[i].buttons);
        EXPECT_EQ(got[i].path, want[i].path);
        EXPECT_EQ(got[i].line, want[i].line);
    }
}

// Mixes what a piece boundary could cut in two: the byte-order mark, CR LF pairs and three-byte
// characters. Comments and blank lines give no events but still count as lines.
const std::string kGoodScript =
    "\xEF\xBB\xBF# a script\r\n"
    "\n"
    "key Enter\n"
    "text a 中文Y\r\n"
    "   \n"
    "mouse 343 168 left\n"
    "key Shift+Right\n"
    "shot out dir/one.png  \n"
    "text 啊\n"
    "key 0x2E03";  // no line end at the end

TEST(KeyScriptStream, GivesTheParsersEventsWhateverThePieceSize) {
    TempDir dir;
    dir.write_file("keys.txt", kGoodScript);
    std::vector<ScriptEvent> want;
    ScriptError error;
    ASSERT_TRUE(parse_key_script(kGoodScript, &want, &error)) << error.message;
    // Pieces of 1 and 2 bytes split every Chinese character, while the largest size takes the
    // whole script in one piece.
    for (std::size_t piece : {1u, 2u, 3u, 5u, 7u, 64u, 65536u}) {
        SCOPED_TRACE(piece);
        auto stream = stream_over(dir.file("keys.txt"), piece);
        ASSERT_TRUE(stream->check_whole(&error)) << error.message;
        expect_same(all_events(*stream), want);  // after the check, from the start again
        ScriptEvent e;
        EXPECT_FALSE(stream->next(&e)) << "stays at its end";
    }
}

TEST(KeyScriptStream, FindsTheParsersFirstBadLineWhateverThePieceSize) {
    // Each script has a first bad line that depends on state carried between pieces: the line
    // number, whether the start has passed, the length so far, or an unfinished character. The
    // limit counts neither LF nor the CR before it: "# " and 39 x make exactly 41 bytes, which is
    // still allowed.
    const std::string cases[] = {
        "key a\nkey Nope\nkey Foo\n",
        "key a\n\xEF\xBB\xBFkey b\n",  // a byte-order mark is only skipped at the start
        "key a\r\ntext \xED\xA0\x80\n",
        "# " + std::string(40, 'x') + "\nkey a\n",      // one byte over the limit of 41 below
        "# " + std::string(39, 'x') + "\r\nkey Nope",  // at the limit: the next line is the bad one
        "\xEF\xBB",
    };
    TempDir dir;
    for (const std::string& script : cases) {
        dir.write_file("keys.txt", script);
        std::vector<ScriptEvent> events;
        ScriptError want;
        // The whole-text parser gets the same limit of 41 and supplies the expected message and
        // line, so the two readers are held to each other and not to fixed texts.
        ASSERT_FALSE(parse_key_script(script, &events, &want, 41)) << script;
        for (std::size_t piece : {1u, 3u, 4u, 64u}) {
            SCOPED_TRACE(want.message + " in pieces of " + std::to_string(piece));
            auto stream = stream_over(dir.file("keys.txt"), piece, 41);
            ScriptError got;
            EXPECT_FALSE(stream->check_whole(&got));
            EXPECT_EQ(got.message, want.message);
            EXPECT_EQ(got.line, want.line);
        }
    }
}

TEST(KeyScriptStream, MemoryStaysFlatOverLongScripts) {
    // Forty text lines at the length limit and 200,000 key lines: some 2.8
    // million keys, which held as events would take well over 100 MB.
    TempDir dir;
    {
        // The block releases the script's text once it is on disk, before streaming starts.
        std::string script;
        // "text " takes five bytes, so these lines are exactly as long as the limit allows.
        const std::string text = "text " + std::string(kMaxScriptLineBytes - 5, 'a') + "\n";
        for (int i = 0; i < 40; ++i) script += text;
        for (int i = 0; i < 200000; ++i) script += "key Space\n";
        dir.write_file("keys.txt", script);
    }
    auto stream = stream_over(dir.file("keys.txt"), 64 * 1024);
    ScriptError error;
    ASSERT_TRUE(stream->check_whole(&error)) << error.message;
    std::size_t keys = 0, most_held = 0;
    for (ScriptEvent e; stream->next(&e);) {
        ++keys;
        // Sampled every 4096 keys. One text line gives more keys than that only if the limit is
        // larger, so the samples are spread by key count, not by line.
        if (keys % 4096 == 0) most_held = std::max(most_held, stream->bytes_held());
    }
    // Each character after "text " gives one key and each key line gives one, so a lost or
    // repeated piece would show in the total.
    EXPECT_EQ(keys, 40u * (kMaxScriptLineBytes - 5) + 200000u);
    EXPECT_LT(most_held, 5 * kMaxScriptLineBytes) << "a piece, a line and a text line being typed";
}

struct Refused {
    const char* what;
    std::string path;
    std::string message;
};

TEST(KeyScriptStream, OnlyRegularFilesAndFifosAreScripts) {
    TempDir dir;
    ::mkdir(dir.file("sub").c_str(), 0755);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string sock_path = dir.file("sock");
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", sock_path.c_str());
    // Binding creates the socket's node in the file system, which gives open() a path to refuse.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    dir.write_file("bad.txt", "key a\n\nkey Nope\n");
    const Refused cases[] = {
        {"directory", dir.file("sub"), dir.file("sub") + " is a directory, not a key script"},
        {"device", "/dev/null", "/dev/null is a character device, not a key script"},
        {"socket", sock_path, sock_path + " is a socket, not a key script"},
        {"missing", dir.file("none"), "cannot read key script " + dir.file("none") + ": No such file or directory"},
        {"bad line", dir.file("bad.txt"), dir.file("bad.txt") + ": line 3: unknown key name 'Nope'"},
    };
    for (const Refused& c : cases) {
        std::string error;
        EXPECT_EQ(KeyScriptStream::open(c.path, &error), nullptr) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
    ::close(sock);
}

TEST(KeyScriptStream, FifoIsReadAsItComesAndABadLineBreaksTheRunThere) {
    TempDir dir;
    const std::string fifo = dir.file("keys.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The writer needs its own thread, because opening a FIFO for writing blocks until the other
    // side opens it for reading.
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        const std::string lines = "key a\nkey b\nkey Nope\n";
        ASSERT_EQ(::write(fd, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        ::close(fd);
    });
    std::string error;
    // This succeeds despite the bad third line: what is read from a FIFO can't be read again, so
    // the script isn't checked ahead and the error appears only when that line's turn comes.
    auto stream = KeyScriptStream::open(fifo, &error);
    ASSERT_NE(stream, nullptr) << error;
    ScriptInput input(nullptr);
    input.stream_from(std::move(stream));
    EXPECT_EQ(input.read_key(), 0x1E61);
    EXPECT_EQ(input.read_key(), 0x3062);
    // The second round shows that the input stays broken and repeats the same error, rather than
    // moving on or reporting a normal end.
    for (int again = 0; again < 2; ++again) {
        try {
            input.read_key();
            ADD_FAILURE() << "a bad line gave a key";
        } catch (const ScriptBroken& broken) {
            EXPECT_EQ(std::string(broken.what()), fifo + ": line 3: unknown key name 'Nope'");
        }
    }
    writer.join();
}

}  // namespace
}  // namespace fonedit
