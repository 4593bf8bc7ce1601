// Key scripts fed through the streaming reader, in pieces of any size, as
// a file (checked whole, then replayed) or as a pipe (read once, checked
// as it comes), against the whole-text parser: the same events, or the
// same first bad line with the same message after the same events; and
// the memory the stream holds bounded by its line limit, never by the
// script's length.
//
// Input: one byte of settings, then the script.
//   bits 0-3  piece size - 1 (1 to 16 bytes a read), bit 4: 64 KiB pieces
//   bit 5     a pipe instead of a file
//   bits 6-7  line limit: 16, 64, 300 bytes or the real 65,536
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_rig.h"
#include "platform/headless/key_script_stream.h"

using namespace fonedit;

namespace {

struct Settings {
    std::size_t piece = 1;
    bool pipe = false;
    std::size_t max_line = kMaxScriptLineBytes;
};

Settings settings_of(uint8_t byte) {
    static constexpr std::size_t kLimits[] = {16, 64, 300, kMaxScriptLineBytes};
    Settings s;
    s.piece = (byte & 0x10) ? 64 * 1024 : static_cast<std::size_t>((byte & 0x0F) + 1);
    s.pipe = (byte & 0x20) != 0;
    s.max_line = kLimits[byte >> 6];
    return s;
}

// An open descriptor holding `text` from its start: a memory file, or the
// reading end of a pipe whose writer has written it all and gone.
int descriptor_with(const std::string& text, bool pipe) {
    int fd = -1;
    if (pipe) {
        int ends[2];
        if (::pipe(ends) != 0) fuzz::fail("no pipe");
        if (::write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) fuzz::fail("pipe full");
        ::close(ends[1]);
        fd = ends[0];
    } else {
        fd = ::memfd_create("fuzz-key-script", MFD_CLOEXEC);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::lseek(fd, 0, SEEK_SET) != 0)
            fuzz::fail("no memory file");
    }
    return fd;
}

void expect_same(const ScriptEvent& a, const ScriptEvent& b) {
    if (a.type != b.type || a.key != b.key || a.shift != b.shift || a.x != b.x || a.y != b.y ||
        a.buttons != b.buttons || a.path != b.path || a.line != b.line)
        fuzz::fail("the stream and the parser disagree on an event");
}

// The text of lines 1 to `lines` (a byte-order mark at the start kept).
std::string first_lines(const std::string& text, int lines) {
    std::size_t end = 0;
    for (int n = 0; n < lines; ++n) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

// Everything the stream gives, compared as it comes; how it ended.
struct Streamed {
    std::size_t events = 0;
    bool broken = false;
    std::string message;
};

Streamed stream_all(KeyScriptStream& stream, const std::vector<ScriptEvent>& want, const Settings& s) {
    // A piece, the line being read (at most the limit and a \r, grown by
    // doubling), its copy, and the text line being typed.
    const std::size_t bound = s.piece + 8 * (s.max_line + 64);
    Streamed got;
    try {
        for (ScriptEvent e; stream.next(&e); ++got.events) {
            if (got.events >= want.size()) fuzz::fail("the stream gives more events than the parser");
            expect_same(e, want[got.events]);
            if (stream.bytes_held() > bound) fuzz::fail("the stream holds more than its line limit allows");
        }
    } catch (const ScriptBroken& broken) {
        got.broken = true;
        got.message = broken.what();
    }
    return got;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Settings s = settings_of(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<ScriptEvent> want;
    ScriptError bad;
    const bool good = parse_key_script(text, &want, &bad, s.max_line);
    if (!good) {
        // The events of the lines before the bad one come first from a pipe.
        ScriptError none;
        if (!parse_key_script(first_lines(text, bad.line - 1), &want, &none, s.max_line))
            fuzz::fail("the lines before the first bad line are bad");
    }

    KeyScriptStream stream(descriptor_with(text, s.pipe), "fuzz", s.pipe, s.max_line, s.piece);
    if (!s.pipe) {
        ScriptError checked;
        if (stream.check_whole(&checked) != good) fuzz::fail("the check and the parser disagree on the script");
        if (!good) {
            if (checked.line != bad.line || checked.message != bad.message)
                fuzz::fail("the check names another bad line than the parser");
            return 0;
        }
    }
    const Streamed got = stream_all(stream, want, s);
    if (got.events != want.size()) fuzz::fail("the stream gives fewer events than the parser");
    if (got.broken != !good) fuzz::fail("the stream and the parser disagree on the script");
    if (!good && got.message != "fuzz: " + bad.message) fuzz::fail("the stream names another bad line");
    if (good) {
        ScriptEvent e;
        if (stream.next(&e)) fuzz::fail("an event after the end");
    }
    return 0;
}
