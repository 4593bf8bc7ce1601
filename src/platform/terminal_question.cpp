/*
 * Puts a question to the controlling terminal and returns the first byte typed, without waiting
 * for Enter. Going through /dev/tty keeps this working when standard input or output is
 * redirected. SingleKeyTerminal holds the changed mode for just as long as ask_on_terminal runs.
 */
#include "platform/terminal_question.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/end_signals.h"

namespace fonedit {

namespace {

// How long a wait sleeps before it looks for a signal that came just before it.
constexpr int kSignalLookMs = 100;

// A write may take only part of the text, so the loop resumes at done. Any failure but an
// interruption drops the rest silently.
void write_text(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The terminal, opened and set to take single keys without echo; set back
// and closed however the question ends.
class SingleKeyTerminal {
public:
    SingleKeyTerminal() : fd_(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        if (::tcgetattr(fd_, &saved_) != 0) {
            ::close(fd_);
            // Tells the destructor there is nothing to close and ask_on_terminal to give up.
            fd_ = -1;
            return;
        }
        termios single = saved_;
        single.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        single.c_cc[VMIN] = 1;
        single.c_cc[VTIME] = 0;
        // TCSAFLUSH discards keys typed before the question, so that they cannot answer it.
        set_ = ::tcsetattr(fd_, TCSAFLUSH, &single) == 0;
    }
    ~SingleKeyTerminal() {
        if (fd_ < 0) return;
        // Unread input goes too, such as the rest of an arrow key's escape sequence.
        if (set_) ::tcsetattr(fd_, TCSAFLUSH, &saved_);
        ::close(fd_);
    }
    SingleKeyTerminal(const SingleKeyTerminal&) = delete;
    SingleKeyTerminal& operator=(const SingleKeyTerminal&) = delete;

    int fd() const { return fd_; }

    // One byte, -1 at the end of input.
    int read_key() {
        for (;;) {
            EndSignals::throw_if_received();
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, kSignalLookMs);
            if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
            // A hangup or poll error also gets here; read then reports it, and the result is -1.
            unsigned char key = 0;
            const ssize_t n = ::read(fd_, &key, 1);
            if (n == 1) return key;
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return -1;
        }
    }

private:
    int fd_;
    termios saved_{};
    bool set_ = false;
};

}  // namespace

int ask_on_terminal(const std::string& prompt) {
    std::fflush(stdout);
    std::fflush(stderr);
    SingleKeyTerminal terminal;
    if (terminal.fd() < 0) return -1;
    write_text(terminal.fd(), prompt);
    const int key = terminal.read_key();
    std::string echo;
    // Control keys, bytes above ASCII and -1 are not echoed; only the newline is written.
    if (key >= 0x20 && key < 0x7F) echo += static_cast<char>(key);
    write_text(terminal.fd(), echo + "\n");
    return key;
}

}  // namespace fonedit
