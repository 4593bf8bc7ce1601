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

std::string directory_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename in the directory durable; a failure here leaves the new
// file in place, so it is not reported.
void sync_directory(const std::string& path) {
    int fd = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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
        sync_directory(path);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
}

void write_file_atomically(const std::string& path, const std::string& text) {
    write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void check_can_create(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        throw FonlibError("cannot create '" + path + "': it is a directory");
    }
    if (::access(directory_of(path).c_str(), W_OK | X_OK) != 0) {
        throw FonlibError("cannot create '" + path + "': " + reason());
    }
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void patch_file(const std::string& path, const std::vector<Patch>& patches) {
    if (patches.empty()) return;
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) throw FonlibError("cannot write '" + path + "': " + reason());
    size_t written = 0;
    try {
        for (; written < patches.size(); ++written) {
            const Patch& p = patches[written];
            write_all(fd, p.bytes.data(), p.bytes.size(), p.offset, path);
        }
        if (::fsync(fd) != 0) throw FonlibError("cannot write '" + path + "': " + reason());
    } catch (const FonlibError& e) {
        // The failed patch may be half written: it is put back too.
        bool restored = true;
        for (size_t i = 0; i <= written && i < patches.size(); ++i) {
            const Patch& p = patches[i];
            try {
                write_all(fd, p.previous.data(), p.previous.size(), p.offset, path);
            } catch (const FonlibError&) {
                restored = false;
            }
        }
        ::fsync(fd);
        ::close(fd);
        throw FonlibError(std::string(e.what()) + (restored ? " (the file is unchanged)"
                                                            : " (the file could not be put back as it was)"));
    }
    if (::close(fd) != 0) throw FonlibError("cannot write '" + path + "': " + reason());
}

}  // namespace fonedit::fonlib
