// Preloaded into the editor by end-to-end tests: makes the openings for
// reading of one named file fail once that file has been opened for
// writing. The font list checks a library by opening it for reading and
// writing; the editor then opens it for reading, and that opening fails,
// as if the file had been taken away between the two.
#include <dlfcn.h>
#include <fcntl.h>
#include <strings.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

bool g_written_open_seen = false;

bool names_the_file(const char* path) {
    const char* wanted = std::getenv("FONEDIT_REFUSE_READ_AFTER_WRITE_OPEN");
    if (!wanted || !*wanted || !path) return false;
    const char* slash = std::strrchr(path, '/');
    return strcasecmp(slash ? slash + 1 : path, wanted) == 0;
}

// True when this opening is to fail.
bool refuse(const char* path, int flags) {
    if (!names_the_file(path)) return false;
    if ((flags & O_ACCMODE) != O_RDONLY) {
        g_written_open_seen = true;
        return false;
    }
    return g_written_open_seen;
}

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

mode_t mode_argument(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

// The body of both open entry points: refuse, or pass on to the real one.
int open_or_refuse(const char* name, const char* path, int flags, mode_t mode) {
    if (refuse(path, flags)) {
        errno = EACCES;
        return -1;
    }
    return next<int (*)(const char*, int, ...)>(name)(path, flags, mode);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_argument(flags, args);
    va_end(args);
    return open_or_refuse("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_argument(flags, args);
    va_end(args);
    return open_or_refuse("open64", path, flags, mode);
}

}  // extern "C"
