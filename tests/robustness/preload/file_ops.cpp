// Preloaded into the editor by the kill and two-editor tests: counts the
// file operations on the font directory and stops the process at one.
//   FONEDIT_OPS_DIR=/path          the directory whose files count (and itself)
//   FONEDIT_OPS_STOP_AT=N          before operation N ...
//   FONEDIT_OPS_SIGNAL=KILL|STOP   ... the process sends itself this signal
//   FONEDIT_OPS_COUNT_FILE=/path   the count is written here at exit
//   FONEDIT_LOCK_WAIT_FILE=/path   made when a lock is found held by another
// Every call that opens, transfers, positions, flushes, cuts, closes,
// renames, links, removes, changes the mode of or locks such a file is one
// operation.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Settings {
    std::string dir;
    long stop_at = 0;
    int signal = SIGKILL;
    std::string count_file;
    std::string lock_wait_file;
};

// Never destroyed: the count is written after static objects have gone.
const Settings& settings() {
    static const Settings& s = *[] {
        auto* made_ptr = new Settings;
        Settings& made = *made_ptr;
        if (const char* v = std::getenv("FONEDIT_OPS_DIR")) made.dir = v;
        if (const char* v = std::getenv("FONEDIT_OPS_STOP_AT")) made.stop_at = std::atol(v);
        if (const char* v = std::getenv("FONEDIT_OPS_SIGNAL")) made.signal = std::strcmp(v, "STOP") == 0 ? SIGSTOP : SIGKILL;
        if (const char* v = std::getenv("FONEDIT_OPS_COUNT_FILE")) made.count_file = v;
        if (const char* v = std::getenv("FONEDIT_LOCK_WAIT_FILE")) made.lock_wait_file = v;
        return made_ptr;
    }();
    return s;
}

long g_count = 0;

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

bool in_dir(const char* path) {
    const std::string& dir = settings().dir;
    if (dir.empty() || !path) return false;
    char resolved[PATH_MAX];
    // A handle reopened through its /proc entry names the file behind it.
    if (std::strncmp(path, "/proc/self/fd/", 14) == 0) {
        const ssize_t n = readlink(path, resolved, sizeof resolved - 1);
        if (n <= 0) return false;
        resolved[n] = '\0';
        path = resolved;
    }
    return std::strncmp(path, dir.c_str(), dir.size()) == 0 && (path[dir.size()] == '\0' || path[dir.size()] == '/');
}

bool fd_in_dir(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    return in_dir(link);
}

// One operation on the directory: the stop comes before it is carried out.
void count(bool counts) {
    if (!counts) return;
    if (++g_count == settings().stop_at) raise(settings().signal);
}

__attribute__((destructor)) void write_count() {
    if (settings().count_file.empty()) return;
    if (FILE* f = std::fopen(settings().count_file.c_str(), "w")) {
        std::fprintf(f, "%ld\n", g_count);
        std::fclose(f);
    }
}

bool is_lock(int cmd) {
    return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW;
}

void note_lock_wait() {
    if (settings().lock_wait_file.empty()) return;
    const int note = next<int (*)(const char*, int, ...)>("open")(settings().lock_wait_file.c_str(),
                                                                 O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (note >= 0) close(note);
}

// A lock found held by another is noted for the test: the editor waits by
// trying again. A blocking lock is tried without waiting first, so that
// its wait is noted before it begins.
int lock_noting_waits(const char* name, int fd, int cmd, void* arg) {
    auto real = next<int (*)(int, int, ...)>(name);
    const bool waits = cmd == F_OFD_SETLKW || cmd == F_SETLKW;
    const int now = real(fd, cmd == F_SETLKW ? F_SETLK : cmd == F_OFD_SETLKW ? F_OFD_SETLK : cmd, arg);
    if (now == 0 || (errno != EAGAIN && errno != EACCES)) return now;
    const int error = errno;
    note_lock_wait();
    if (waits) return real(fd, cmd, arg);
    errno = error;
    return now;
}

mode_t mode_argument(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

#define FONEDIT_OPEN(name)                                                    \
    int name(const char* path, int flags, ...) {                              \
        va_list args;                                                         \
        va_start(args, flags);                                                \
        const mode_t mode = mode_argument(flags, args);                       \
        va_end(args);                                                         \
        count(in_dir(path));                                                  \
        return next<int (*)(const char*, int, ...)>(#name)(path, flags, mode); \
    }
FONEDIT_OPEN(open)
FONEDIT_OPEN(open64)

#define FONEDIT_OPENAT(name)                                                                \
    int name(int dirfd, const char* path, int flags, ...) {                                 \
        va_list args;                                                                       \
        va_start(args, flags);                                                              \
        const mode_t mode = mode_argument(flags, args);                                     \
        va_end(args);                                                                       \
        count(in_dir(path));                                                                \
        return next<int (*)(int, const char*, int, ...)>(#name)(dirfd, path, flags, mode); \
    }
FONEDIT_OPENAT(openat)
FONEDIT_OPENAT(openat64)

#define FONEDIT_FD_CALL(ret, name, params, args) \
    ret name params {                            \
        count(fd_in_dir(fd));                    \
        return next<ret(*) params>(#name) args;  \
    }
FONEDIT_FD_CALL(ssize_t, read, (int fd, void* b, size_t n), (fd, b, n))
FONEDIT_FD_CALL(ssize_t, write, (int fd, const void* b, size_t n), (fd, b, n))
FONEDIT_FD_CALL(ssize_t, pread, (int fd, void* b, size_t n, off_t at), (fd, b, n, at))
FONEDIT_FD_CALL(ssize_t, pwrite, (int fd, const void* b, size_t n, off_t at), (fd, b, n, at))
FONEDIT_FD_CALL(ssize_t, pread64, (int fd, void* b, size_t n, off_t at), (fd, b, n, at))
FONEDIT_FD_CALL(ssize_t, pwrite64, (int fd, const void* b, size_t n, off_t at), (fd, b, n, at))
FONEDIT_FD_CALL(off_t, lseek, (int fd, off_t at, int whence), (fd, at, whence))
FONEDIT_FD_CALL(off_t, lseek64, (int fd, off_t at, int whence), (fd, at, whence))
FONEDIT_FD_CALL(int, fsync, (int fd), (fd))
FONEDIT_FD_CALL(int, fdatasync, (int fd), (fd))
FONEDIT_FD_CALL(int, ftruncate, (int fd, off_t n), (fd, n))
FONEDIT_FD_CALL(int, ftruncate64, (int fd, off_t n), (fd, n))
FONEDIT_FD_CALL(int, close, (int fd), (fd))
FONEDIT_FD_CALL(int, fchmod, (int fd, mode_t mode), (fd, mode))

#define FONEDIT_PATH_CALL(ret, name, params, path, args) \
    ret name params {                                    \
        count(in_dir(path));                             \
        return next<ret(*) params>(#name) args;          \
    }
FONEDIT_PATH_CALL(int, unlink, (const char* p), p, (p))
FONEDIT_PATH_CALL(int, chmod, (const char* p, mode_t mode), p, (p, mode))
FONEDIT_PATH_CALL(int, rename, (const char* from, const char* to), to, (from, to))
FONEDIT_PATH_CALL(int, link, (const char* from, const char* to), to, (from, to))
FONEDIT_PATH_CALL(int, renameat2, (int fd1, const char* from, int fd2, const char* to, unsigned flags), to,
                  (fd1, from, fd2, to, flags))

#define FONEDIT_FCNTL(name)                                   \
    int name(int fd, int cmd, ...) {                          \
        va_list args;                                         \
        va_start(args, cmd);                                  \
        void* arg = va_arg(args, void*);                      \
        va_end(args);                                         \
        if (!is_lock(cmd)) return next<int (*)(int, int, ...)>(#name)(fd, cmd, arg); \
        count(fd_in_dir(fd));                                 \
        return lock_noting_waits(#name, fd, cmd, arg);        \
    }
FONEDIT_FCNTL(fcntl)
FONEDIT_FCNTL(fcntl64)

}  // extern "C"
