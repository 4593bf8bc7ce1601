// The lines of a key script read from a file descriptor a piece at a time:
// what it holds is one piece and one line, whatever the script's length.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/zeroed_allocator.h"

namespace fonedit {

class ScriptLineReader {
public:
    enum Result { kLine, kEnd, kTooLong, kReadFailed };

    // fd stays the caller's. waits: a FIFO, whose reads wait for a writer;
    // the wait notices an ending signal. piece_bytes: the size of one read.
    ScriptLineReader(int fd, bool waits, std::size_t max_line_bytes, std::size_t piece_bytes);

    // The next line, without its line end (\n, or \r\n) and, on the first
    // line, without a byte-order mark. kTooLong as soon as the line is
    // known to be longer than max_line_bytes; kReadFailed with errno in
    // read_error(). number() is the line's number from 1.
    Result next(std::string* line);
    // Is a whole line there (or the end, or anything at all to read), so
    // that next() need not wait for the script's writer?
    bool ready();
    int number() const { return number_; }
    int read_error() const { return read_error_; }
    // Back to the start of a regular file. false when it cannot seek.
    bool rewind();
    // Bytes of memory the reader holds, for the bound the tests check.
    std::size_t bytes_held() const { return piece_.capacity() + line_.capacity(); }

private:
    // Reads more into the piece; false at the end or on an error.
    bool fill();
    void wait_until_readable();
    void skip_byte_order_mark();

    int fd_;
    bool waits_;
    std::size_t max_line_bytes_;
    std::vector<char, ZeroedAllocator<char>> piece_;  // its pages mapped as reads fill them
    std::size_t begin_ = 0, end_ = 0;  // unread bytes of the piece
    std::string line_;
    int number_ = 0;
    bool at_end_ = false;
    bool at_start_ = true;
    int read_error_ = 0;
};

}  // namespace fonedit
