#include "platform/headless/script_line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/end_signals.h"

namespace fonedit {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kMarkBytes = 3;
// How long a wait for a FIFO's writer sleeps before it looks for a signal
// that came just before it began.
constexpr int kSignalLookMs = 100;

}  // namespace

ScriptLineReader::ScriptLineReader(int fd, bool waits, std::size_t max_line_bytes, std::size_t piece_bytes)
    : fd_(fd), waits_(waits), max_line_bytes_(max_line_bytes) {
    // Room for a whole byte-order mark even with the smallest pieces.
    piece_.resize(std::max(piece_bytes, kMarkBytes));
}

bool ScriptLineReader::ready() {
    if (!waits_ || at_end_) return true;
    if (std::memchr(piece_.data() + begin_, '\n', end_ - begin_)) return true;
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) != 0;  // readable, closed, or failing: a read tells which
}

void ScriptLineReader::wait_until_readable() {
    for (;;) {
        EndSignals::throw_if_received();
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, kSignalLookMs);
        if (ready > 0 || (ready < 0 && errno != EINTR)) return;  // the read tells what came
    }
}

bool ScriptLineReader::fill() {
    if (at_end_) return false;
    // Unread bytes move to the front (only a part of a byte-order mark can be left).
    std::memmove(piece_.data(), piece_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    for (;;) {
        if (waits_) wait_until_readable();
        const ssize_t n = ::read(fd_, piece_.data() + end_, piece_.size() - end_);
        if (n > 0) {
            end_ += static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) {
            if (waits_) EndSignals::throw_if_received();
            continue;
        }
        // The writer may have gone because it sent the signal too.
        if (waits_) EndSignals::throw_if_received();
        at_end_ = true;
        if (n < 0) read_error_ = errno;
        return false;
    }
}

void ScriptLineReader::skip_byte_order_mark() {
    at_start_ = false;
    while (end_ - begin_ < kMarkBytes && fill()) {
    }
    const std::size_t have = std::min(end_ - begin_, kMarkBytes);
    if (have == kMarkBytes && std::memcmp(piece_.data() + begin_, kByteOrderMark, kMarkBytes) == 0) begin_ += kMarkBytes;
}

ScriptLineReader::Result ScriptLineReader::next(std::string* line) {
    if (at_start_) skip_byte_order_mark();
    line_.clear();
    for (;;) {
        const char* start = piece_.data() + begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const std::size_t take = newline ? static_cast<std::size_t>(newline - start) : end_ - begin_;
        // One \r before the \n is not counted: past one more byte the line is too long.
        if (line_.size() + take > max_line_bytes_ + 1) {
            ++number_;
            return kTooLong;
        }
        line_.append(start, take);
        begin_ += take;
        if (newline) {
            ++begin_;
            break;
        }
        if (!fill()) {
            if (read_error_ != 0) return kReadFailed;
            if (line_.empty()) return kEnd;
            break;
        }
    }
    ++number_;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    line->assign(line_);
    return kLine;
}

bool ScriptLineReader::rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) return false;
    begin_ = end_ = 0;
    number_ = 0;
    at_end_ = false;
    at_start_ = true;
    read_error_ = 0;
    return true;
}

}  // namespace fonedit
