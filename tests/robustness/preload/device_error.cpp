// Preloaded into the editor by the device-error tests: the first N reads,
// writes or openings of one named file fail with EIO, as a failing disk would
// (read, pread and pread64 all count as reads).
//   FONEDIT_EIO_READ=CHS24.FON:2    two failed reads of CHS24.FON
//   FONEDIT_EIO_WRITE=CHS24.FON:1   one failed write
//   FONEDIT_EIO_OPEN=CHS16.FON:1    one failed opening
#include <dlfcn.h>
#include <limits.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/preloaded_open.h"

namespace {

struct Failing {
    std::string name;
    int left = 0;
};

Failing from_env(const char* variable) {
    Failing f;
    const char* value = std::getenv(variable);
    if (!value) return f;
    const char* colon = std::strrchr(value, ':');
    if (!colon) return f;
    f.name.assign(value, static_cast<std::size_t>(colon - value));
    f.left = std::atoi(colon + 1);
    return f;
}

bool fd_names(int fd, const std::string& name) {
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    const char* slash = std::strrchr(target, '/');
    return strcasecmp(slash ? slash + 1 : target, name.c_str()) == 0;
}

bool take_failure(Failing& f, int fd) {
    if (f.left <= 0 || f.name.empty() || !fd_names(fd, f.name)) return false;
    --f.left;
    return true;
}

bool path_names(const char* path, const std::string& name) {
    if (!path) return false;
    const char* slash = std::strrchr(path, '/');
    return strcasecmp(slash ? slash + 1 : path, name.c_str()) == 0;
}

Failing& failing_opens() {
    static Failing failing = from_env("FONEDIT_EIO_OPEN");
    return failing;
}

Failing& failing_reads() {
    static Failing failing = from_env("FONEDIT_EIO_READ");
    return failing;
}

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Both open entry points: fail, or pass on to the real one.
int preloaded_open(const char* entry_point, const char* path, int flags, mode_t mode) {
    Failing& f = failing_opens();
    if (f.left > 0 && path_names(path, f.name)) {
        --f.left;
        errno = EIO;
        return -1;
    }
    return real_open(entry_point, path, flags, mode);
}

extern "C" {

ssize_t read(int fd, void* buffer, size_t count) {
    static auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    if (take_failure(failing_reads(), fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count);
}

// The positioned reads count as reads: the failures of FONEDIT_EIO_READ
// fall on whichever comes first.
ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    static auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    if (take_failure(failing_reads(), fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
    static auto real = next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    if (take_failure(failing_reads(), fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count, offset);
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static Failing failing = from_env("FONEDIT_EIO_WRITE");
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (take_failure(failing, fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count);
}

}  // extern "C"
