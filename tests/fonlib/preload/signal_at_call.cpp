// Preloaded into fonlib by the interrupt tests: raises a signal at a chosen
// moment, as a kill from outside would arrive there.
//
//   FONLIB_TEST_SIGNAL=15                   the signal
//   FONLIB_TEST_SIGNAL_AT=rename:NAME       before the rename onto a file named NAME
//   FONLIB_TEST_SIGNAL_AT=pwrite:NAME       before the first write into a file named NAME
//   FONLIB_TEST_SIGNAL_AT=call:N            before the Nth file operation of the run, counted
//                                           from 1: every open, creat, mkstemp, write, pwrite,
//                                           fsync, fdatasync, ftruncate, fchmod, fchown, link,
//                                           linkat, rename, renameat, renameat2, unlink, unlinkat
//                                           and close, wherever it goes
//   FONLIB_TEST_NO_TMPFILE=1                open(O_TMPFILE) fails with EOPNOTSUPP, as on a file
//                                           system without unnamed files
//
// The call itself goes on when the signal does not end the program (it is
// blocked, or caught and returned from).
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool g_raised = false;

const char* base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Raises the signal once, when `call` on a file named like `path` is the chosen moment.
void maybe_raise(const char* call, const char* path) {
    const char* at = std::getenv("FONLIB_TEST_SIGNAL_AT");
    const char* signal_text = std::getenv("FONLIB_TEST_SIGNAL");
    if (g_raised || !at || !signal_text || !path) return;
    const size_t call_length = std::strlen(call);
    if (std::strncmp(at, call, call_length) != 0 || at[call_length] != ':') return;
    if (std::strcmp(at + call_length + 1, base_name(path)) != 0) return;
    g_raised = true;
    ::raise(std::atoi(signal_text));
}

std::atomic<long> g_operations{0};

// Counts a file operation, and raises the signal before the chosen one.
void count_operation() {
    const char* at = std::getenv("FONLIB_TEST_SIGNAL_AT");
    const char* signal_text = std::getenv("FONLIB_TEST_SIGNAL");
    if (!at || !signal_text || std::strncmp(at, "call:", 5) != 0) return;
    if (++g_operations == std::atol(at + 5)) ::raise(std::atoi(signal_text));
}

// The mode argument of an open that creates a file.
bool takes_mode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

// The file an open descriptor names, for pwrite.
const char* path_of(int fd, char* buffer, size_t size) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(link, buffer, size - 1);
    if (n < 0) return nullptr;
    buffer[n] = '\0';
    return buffer;
}

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
    count_operation();
    maybe_raise("rename", to);
    return next<int (*)(const char*, const char*)>("rename")(from, to);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    count_operation();
    char path[4096];
    maybe_raise("pwrite", path_of(fd, path, sizeof path));
    return next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
    count_operation();
    char path[4096];
    maybe_raise("pwrite", path_of(fd, path, sizeof path));
    return next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, data, size, offset);
}

// The openings, in each of the names the C library gives them.
#define OPEN_WITH_MODE(name, ...)                                                   \
    {                                                                               \
        count_operation();                                                          \
        if ((flags & O_TMPFILE) == O_TMPFILE && std::getenv("FONLIB_TEST_NO_TMPFILE")) { \
            errno = EOPNOTSUPP;                                                     \
            return -1;                                                              \
        }                                                                           \
        mode_t mode = 0;                                                            \
        if (takes_mode(flags)) {                                                    \
            va_list args;                                                           \
            va_start(args, flags);                                                  \
            mode = static_cast<mode_t>(va_arg(args, unsigned));                     \
            va_end(args);                                                           \
        }                                                                           \
        return next<int (*)(__VA_ARGS__, int, mode_t)>(name)
int open(const char* path, int flags, ...) OPEN_WITH_MODE("open", const char*)(path, flags, mode); }
int open64(const char* path, int flags, ...) OPEN_WITH_MODE("open64", const char*)(path, flags, mode); }
int openat(int dir, const char* path, int flags, ...) OPEN_WITH_MODE("openat", int, const char*)(dir, path, flags, mode); }
int openat64(int dir, const char* path, int flags, ...) OPEN_WITH_MODE("openat64", int, const char*)(dir, path, flags, mode); }
#undef OPEN_WITH_MODE

int __open_2(const char* path, int flags) {
    count_operation();
    return next<int (*)(const char*, int)>("__open_2")(path, flags);
}
int __open64_2(const char* path, int flags) {
    count_operation();
    return next<int (*)(const char*, int)>("__open64_2")(path, flags);
}
int __openat_2(int dir, const char* path, int flags) {
    count_operation();
    return next<int (*)(int, const char*, int)>("__openat_2")(dir, path, flags);
}

// The rest, each counted and passed on as it is.
#define COUNTED(result, name, params, args)                           \
    result name params {                                              \
        count_operation();                                            \
        return next<result(*) params>(#name) args;                    \
    }
COUNTED(int, creat, (const char* path, mode_t mode), (path, mode))
COUNTED(int, mkstemp, (char* pattern), (pattern))
COUNTED(int, mkstemp64, (char* pattern), (pattern))
COUNTED(int, mkostemp, (char* pattern, int flags), (pattern, flags))
COUNTED(ssize_t, write, (int fd, const void* data, size_t size), (fd, data, size))
COUNTED(int, fsync, (int fd), (fd))
COUNTED(int, fdatasync, (int fd), (fd))
COUNTED(int, ftruncate, (int fd, off_t length), (fd, length))
COUNTED(int, ftruncate64, (int fd, off_t length), (fd, length))
COUNTED(int, fchmod, (int fd, mode_t mode), (fd, mode))
COUNTED(int, fchown, (int fd, uid_t owner, gid_t group), (fd, owner, group))
COUNTED(int, link, (const char* from, const char* to), (from, to))
COUNTED(int, linkat, (int from_dir, const char* from, int to_dir, const char* to, int flags),
        (from_dir, from, to_dir, to, flags))
COUNTED(int, renameat, (int from_dir, const char* from, int to_dir, const char* to), (from_dir, from, to_dir, to))
COUNTED(int, renameat2, (int from_dir, const char* from, int to_dir, const char* to, unsigned flags),
        (from_dir, from, to_dir, to, flags))
COUNTED(int, unlink, (const char* path), (path))
COUNTED(int, unlinkat, (int dir, const char* path, int flags), (dir, path, flags))
COUNTED(int, close, (int fd), (fd))
#undef COUNTED

}  // extern "C"
