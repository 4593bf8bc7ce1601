/*
 * Turns a script at a path into a stream of single events, reading and parsing one line at a time.
 * Opening vets the file type and, for a regular file, runs every line through the parser before
 * rewinding; a FIFO skips that pass. Each request for an event first drains the text line held in
 * line_, then reads on until a line yields an event. The first bad line met there is remembered,
 * and later requests throw its message again.
 */
#include "platform/headless/key_script_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fonedit {

namespace {

// What a path holds, for the message that refuses it as a script.
std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::unique_ptr<KeyScriptStream> KeyScriptStream::open(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& what) {
        *error = what;
        return nullptr;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fail("cannot read key script " + path + ": " + std::strerror(errno));
    const bool fifo = S_ISFIFO(st.st_mode);
    if (!fifo && !S_ISREG(st.st_mode)) return fail(path + " is " + kind_of(st.st_mode) + ", not a key script");
    // A regular file opens without waiting, so one swapped for a device or
    // a FIFO after the stat cannot hold the program here; a FIFO waits for
    // its writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (fifo ? 0 : O_NONBLOCK));
    if (fd < 0) return fail("cannot read key script " + path + ": " + std::strerror(errno));
    // Checks the descriptor itself, since the path may name something else since the stat. No
    // stream owns fd yet, so this branch closes it; later failures leave that to the destructor.
    if (::fstat(fd, &st) != 0 || (fifo ? !S_ISFIFO(st.st_mode) : !S_ISREG(st.st_mode))) {
        ::close(fd);
        return fail(path + " changed while it was opened, not a key script");
    }
    auto stream = std::make_unique<KeyScriptStream>(fd, path, fifo);
    ScriptError bad;
    if (!fifo && !stream->check_whole(&bad)) return fail(path + ": " + bad.message);
    return stream;
}

KeyScriptStream::KeyScriptStream(int fd, std::string name, bool waits, std::size_t max_line_bytes,
                                 std::size_t piece_bytes)
    : fd_(fd), name_(std::move(name)), max_line_bytes_(max_line_bytes),
      reader_(fd, waits, max_line_bytes, piece_bytes) {}

KeyScriptStream::~KeyScriptStream() { ::close(fd_); }

bool KeyScriptStream::read_line(ScriptError* error, bool* bad) {
    *bad = false;
    switch (reader_.next(&raw_)) {
        case ScriptLineReader::kEnd: return false;
        case ScriptLineReader::kTooLong: *error = line_too_long(reader_.number(), max_line_bytes_); break;
        case ScriptLineReader::kReadFailed:
            *error = ScriptError{reader_.number() + 1, "line " + std::to_string(reader_.number() + 1) +
                                                           ": cannot read: " + std::strerror(reader_.read_error())};
            break;
        case ScriptLineReader::kLine:
            if (parse_script_line(raw_, reader_.number(), &line_, error, max_line_bytes_)) return true;
            break;
    }
    *bad = true;
    return false;
}

bool KeyScriptStream::check_whole(ScriptError* error) {
    bool bad = false;
    while (read_line(error, &bad)) {
    }
    if (bad) return false;
    // The pass leaves the last line parsed here; a text line would otherwise be typed before the
    // script's first line.
    line_ = ScriptLine{};
    if (!reader_.rewind()) {
        *error = ScriptError{0, std::string("cannot read it again: ") + std::strerror(errno)};
        return false;
    }
    return true;
}

void KeyScriptStream::broken(const ScriptError& error) {
    broken_ = name_ + ": " + error.message;
    throw ScriptBroken(broken_);
}

// A line of "A" and a three-byte Hanzi takes three calls: A's key (text_at_ 1), the first byte key
// (text_at_ 4), then second_key_. The pending key is tested before the end of the text because
// text_at_ has already passed its character.
bool KeyScriptStream::next_text_key(ScriptEvent* event) {
    *event = line_.event;
    if (second_key_ != 0) {
        event->key = second_key_;
        second_key_ = 0;
        return true;
    }
    if (text_at_ >= line_.text.size()) return false;
    const TypedCharacter typed = type_character(line_.text, text_at_);
    text_at_ += typed.length;
    event->key = typed.keys[0];
    if (typed.key_count == 2) second_key_ = typed.keys[1];
    return true;
}

bool KeyScriptStream::ready() {
    // next() throws at once here, so nothing has to be waited for.
    if (!broken_.empty()) return true;
    if (line_.kind == ScriptLine::kText && (second_key_ != 0 || text_at_ < line_.text.size())) return true;
    return reader_.ready();
}

bool KeyScriptStream::next(ScriptEvent* event) {
    if (!broken_.empty()) throw ScriptBroken(broken_);
    for (;;) {
        if (line_.kind == ScriptLine::kText && next_text_key(event)) return true;
        ScriptError error;
        bool bad = false;
        if (!read_line(&error, &bad)) {
            if (bad) broken(error);
            line_ = ScriptLine{};
            return false;
        }
        // The position still stands at the end of the previous text line: left at 5, it would drop
        // a following line of 3 bytes.
        text_at_ = 0;
        second_key_ = 0;
        if (line_.kind == ScriptLine::kEvent) {
            *event = line_.event;
            line_.kind = ScriptLine::kSkipped;  // taken
            return true;
        }
    }
}

}  // namespace fonedit
