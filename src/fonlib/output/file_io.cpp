#include "fonlib/output/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ostream>

#include "fonlib/output/fonlib_error.h"
#include "format/records_lock.h"
#include "fonlib/output/interrupts.h"

namespace fonedit::fonlib {

namespace {

std::string reason() { return std::strerror(errno); }

// Writes as much as it can; returns the bytes written, all of them unless
// a write failed (errno tells why).
size_t write_some(int fd, const uint8_t* data, size_t size, uint64_t offset) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

std::string mebibytes(uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& o) noexcept {
    if (this != &o) {
        reset(o.fd_);
        o.fd_ = -1;
    }
    return *this;
}

void UniqueFd::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

bool UniqueFd::close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
}

std::string file_type_name(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFREG: return "a regular file";
        case S_IFDIR: return "a directory";
        case S_IFIFO: return "a FIFO";
        case S_IFCHR: return "a character device";
        case S_IFBLK: return "a block device";
        case S_IFSOCK: return "a socket";
        case S_IFLNK: return "a symbolic link";
        default: return "no regular file";
    }
}

std::string with_thousands(uint64_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string read_whole_file(const std::string& path, uint64_t limit, const std::string& what) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd) throw FonlibError("cannot read '" + path + "': " + reason());
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw FonlibError("cannot read '" + path + "': " + reason());
    if (S_ISDIR(st.st_mode)) throw FonlibError("cannot read '" + path + "': it is a directory");
    const std::string too_large = "'" + path + "' is larger than the " + mebibytes(limit) + " fonlib reads of " + what;
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > limit) {
        throw FonlibError(too_large + " (" + with_thousands(static_cast<uint64_t>(st.st_size)) + " bytes)");
    }
    // Read straight into the text: for a regular file in one read of its
    // size and one that finds its end (a byte of room past the size), else
    // in ever larger pieces.
    constexpr size_t kFirstPiece = 65536;
    std::string bytes(S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1 : 0, '\0');
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // One byte past the limit tells a file that is too large.
            const size_t room = static_cast<size_t>(std::min<uint64_t>(limit + 1 - used, std::max(kFirstPiece, used)));
            if (room == 0) throw FonlibError(too_large);
            bytes.resize(used + room);
        }
        ssize_t n = ::read(fd.get(), &bytes[used], bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FonlibError("cannot read '" + path + "': " + reason());
        if (n == 0) break;
        used += static_cast<size_t>(n);
        if (used > limit) throw FonlibError(too_large);
    }
    bytes.resize(used);
    return bytes;
}

std::vector<uint8_t> read_at(int fd, uint64_t offset, uint64_t size, const std::string& path) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FonlibError("cannot read '" + path + "': " + reason());
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::vector<uint8_t> read_from_start(int fd, uint64_t size, const std::string& path) {
    return read_at(fd, 0, size, path);
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

namespace {

bool held_by_another(int error) { return error == EAGAIN || error == EACCES; }

// " (process 1234)" when the system tells who holds the lock.
std::string holder_of(int fd, struct flock lock) {
    if (::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK || lock.l_pid <= 0) return "";
    return " (process " + std::to_string(lock.l_pid) + ")";
}

extern "C" void wake_up(int) {}

// Waits for the lock as a blocked waiter (so the holder's release hands
// it over at once), woken every tick to look at the clock. False with
// EINTR when the time is up, with the lock's error when it fails.
bool wait_until_locked(int fd, struct flock& lock, int seconds) {
    constexpr suseconds_t kTick = 50000;
    struct sigaction wake {}, old_action {};
    wake.sa_handler = wake_up;  // without SA_RESTART: the wait ends with EINTR
    sigemptyset(&wake.sa_mask);
    ::sigaction(SIGALRM, &wake, &old_action);
    struct itimerval tick {}, old_timer {};
    tick.it_interval.tv_usec = kTick;
    tick.it_value.tv_usec = kTick;
    ::setitimer(ITIMER_REAL, &tick, &old_timer);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int r;
    while ((r = ::fcntl(fd, F_OFD_SETLKW, &lock)) != 0 && errno == EINTR && std::chrono::steady_clock::now() < give_up) {
    }
    const int error = errno;
    ::setitimer(ITIMER_REAL, &old_timer, nullptr);
    ::sigaction(SIGALRM, &old_action, nullptr);
    errno = error;
    return r == 0;
}

}  // namespace

void lock_library_records(int fd, const std::string& path, std::ostream& notes, int wait_seconds) {
    struct flock lock {};
    const int access = ::fcntl(fd, F_GETFL) & O_ACCMODE;
    lock.l_type = access == O_RDONLY ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(kRecordsLockStart);
    lock.l_len = static_cast<off_t>(kRecordsLockLength);
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return;
    if (held_by_another(errno)) {
        notes << "fonlib: '" << path << "' is being written by another program (an editor saving)" << holder_of(fd, lock)
              << "; waiting, at most " << wait_seconds << " s (--lock-wait)\n"
              << std::flush;
        if (wait_until_locked(fd, lock, wait_seconds)) return;
        if (errno == EINTR) {
            throw FonlibError("'" + path + "' is still being written by another program after " +
                              std::to_string(wait_seconds) + " s; nothing written (--lock-wait SECONDS waits longer)");
        }
    }
    // No lock service here (some network and user-space file systems).
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
    throw FonlibError("cannot lock '" + path + "' for writing: " + reason());
}

bool unpatch_file(int fd, const std::vector<Patch>& patches, uint64_t length) {
    bool restored = true;
    for (const Patch& p : patches) {
        if (write_some(fd, p.previous.data(), p.previous.size(), p.offset) != p.previous.size()) restored = false;
    }
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0) restored = false;
    return ::fdatasync(fd) == 0 && restored;
}

void patch_file(int fd, const std::string& path, const std::vector<Patch>& patches) {
    if (patches.empty()) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw FonlibError("cannot write '" + path + "': " + reason());
    InterruptsHeld held;
    size_t whole = 0, partial = 0;  // patches written whole, bytes of the one that failed
    for (; whole < patches.size(); ++whole) {
        const Patch& p = patches[whole];
        partial = write_some(fd, p.bytes.data(), p.bytes.size(), p.offset);
        if (partial != p.bytes.size()) break;
        partial = 0;
    }
    // fdatasync: the bytes and what reading them back needs (the file's
    // size, when a patch grew it), not the times.
    if (whole == patches.size() && ::fdatasync(fd) == 0) return;
    const std::string why = "cannot write '" + path + "': " + reason();
    // Every byte that went out is put back, the failed patch's too, and
    // whatever grew past the old end goes.
    std::vector<Patch> written(patches.begin(), patches.begin() + static_cast<std::ptrdiff_t>(whole));
    if (whole < patches.size()) {
        const Patch& p = patches[whole];
        const size_t back = std::min(partial, p.previous.size());
        const auto end = p.previous.begin() + static_cast<std::ptrdiff_t>(back);
        written.push_back(Patch{p.offset, {}, std::vector<uint8_t>(p.previous.begin(), end)});
    }
    const bool restored = unpatch_file(fd, written, static_cast<uint64_t>(st.st_size));
    throw FonlibError(why + (restored ? " (the file is unchanged)" : " (the file could not be put back as it was)"));
}

}  // namespace fonedit::fonlib
