#include "fonlib/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fonlib/fonlib_error.h"

namespace fonedit::fonlib {

namespace {

std::string reason() { return std::strerror(errno); }

void write_all(int fd, const uint8_t* data, size_t size, uint64_t offset, const std::string& path) {
    while (size > 0) {
        ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw FonlibError("cannot write '" + path + "': " + reason());
        data += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
}

mode_t default_file_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::vector<uint8_t> read_whole_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw FonlibError("cannot read '" + path + "': " + reason());
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw FonlibError("cannot read '" + path + "': it is a directory");
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string why = reason();
            ::close(fd);
            throw FonlibError("cannot read '" + path + "': " + why);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

void write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) throw FonlibError("cannot create '" + path + "': " + reason());
    try {
        struct stat old {};
        ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : default_file_mode());
        write_all(fd, bytes.data(), bytes.size(), 0, path);
        if (::fsync(fd) != 0) throw FonlibError("cannot write '" + path + "': " + reason());
        if (::close(fd) != 0) {
            fd = -1;
            throw FonlibError("cannot write '" + path + "': " + reason());
        }
        fd = -1;
        if (::rename(temp.c_str(), path.c_str()) != 0) throw FonlibError("cannot create '" + path + "': " + reason());
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
}

void write_file_atomically(const std::string& path, const std::string& text) {
    write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void patch_file(const std::string& path, const std::vector<Patch>& patches) {
    if (patches.empty()) return;
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) throw FonlibError("cannot write '" + path + "': " + reason());
    try {
        for (const Patch& p : patches) write_all(fd, p.bytes.data(), p.bytes.size(), p.offset, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) throw FonlibError("cannot write '" + path + "': " + reason());
}

}  // namespace fonedit::fonlib
