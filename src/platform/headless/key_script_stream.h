// A key script read as it is used: memory stays flat whatever its length.
// A regular file is checked whole before the run (nothing of it is kept),
// so a bad line ends the program before any file is touched; a FIFO can be
// read only once, so its lines are checked as they come, and a bad one
// ends the run (ScriptBroken) after the end-of-program restorations.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/headless/key_script.h"
#include "platform/headless/script_line_reader.h"

namespace fonedit {

class KeyScriptStream : public ScriptEventSource {
public:
    // Opens the script at `path`: a regular file (checked whole) or a FIFO
    // (waiting for its writer). nullptr with a one-line *error naming the
    // problem ("PATH: line 3: ...", "PATH is a directory, not a key script").
    static std::unique_ptr<KeyScriptStream> open(const std::string& path, std::string* error);

    // Over an open descriptor, which the stream closes. `name` starts its messages.
    KeyScriptStream(int fd, std::string name, bool waits, std::size_t max_line_bytes = kMaxScriptLineBytes,
                    std::size_t piece_bytes = 64 * 1024);
    ~KeyScriptStream() override;
    KeyScriptStream(const KeyScriptStream&) = delete;
    KeyScriptStream& operator=(const KeyScriptStream&) = delete;

    // Reads every line to the end, keeping none, and comes back to the
    // start. false with *error at the first bad line (or a failed read).
    bool check_whole(ScriptError* error);

    bool next(ScriptEvent* event) override;
    bool ready() override;

    // Bytes the stream holds: the reader's piece and line, and the text
    // line being typed.
    std::size_t bytes_held() const { return reader_.bytes_held() + line_.text.capacity() + raw_.capacity(); }

private:
    // The next line parsed into line_; false at the end, or with *error.
    bool read_line(ScriptError* error, bool* bad);
    [[noreturn]] void broken(const ScriptError& error);
    bool next_text_key(ScriptEvent* event);

    int fd_;
    std::string name_;
    std::size_t max_line_bytes_;
    ScriptLineReader reader_;
    std::string raw_;
    ScriptLine line_;
    std::size_t text_at_ = 0;  // the next character of a text line
    KeyCode second_key_ = 0;   // the second byte key of a Hanzi, still to come
    std::string broken_;       // once bad, the message every later request repeats
};

}  // namespace fonedit
