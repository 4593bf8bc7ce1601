#include "fonlib/output/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    std::string bytes;
    if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FonlibError("cannot read '" + path + "': " + reason());
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > limit) throw FonlibError(too_large);
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

std::vector<uint8_t> read_from_start(int fd, uint64_t size, const std::string& path) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FonlibError("cannot read '" + path + "': " + reason());
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void lock_library_records(int fd, const std::string& path, std::ostream& notes) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(kRecordsLockStart);
    lock.l_len = static_cast<off_t>(kRecordsLockLength);
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return;
    if (errno == EAGAIN || errno == EACCES) {
        notes << "fonlib: '" << path << "' is being written by another program (an editor saving); waiting\n"
              << std::flush;
        int r;
        do {
            r = ::fcntl(fd, F_OFD_SETLKW, &lock);
        } while (r != 0 && errno == EINTR);
        if (r == 0) return;
    }
    // No lock service here (some network and user-space file systems).
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
    throw FonlibError("cannot lock '" + path + "' for writing: " + reason());
}

void patch_file(int fd, const std::string& path, const std::vector<Patch>& patches) {
    if (patches.empty()) return;
    InterruptsHeld held;
    size_t whole = 0, partial = 0;  // patches written whole, bytes of the one that failed
    for (; whole < patches.size(); ++whole) {
        const Patch& p = patches[whole];
        partial = write_some(fd, p.bytes.data(), p.bytes.size(), p.offset);
        if (partial != p.bytes.size()) break;
        partial = 0;
    }
    if (whole == patches.size() && ::fsync(fd) == 0) return;
    const std::string why = "cannot write '" + path + "': " + reason();
    // Every byte that went out is put back, the failed patch's too.
    bool restored = true;
    for (size_t i = 0; i <= whole && i < patches.size(); ++i) {
        const Patch& p = patches[i];
        const size_t size = i < whole ? p.previous.size() : partial;
        if (write_some(fd, p.previous.data(), size, p.offset) != size) restored = false;
    }
    if (::fsync(fd) != 0) restored = false;
    throw FonlibError(why + (restored ? " (the file is unchanged)" : " (the file could not be put back as it was)"));
}

}  // namespace fonedit::fonlib
