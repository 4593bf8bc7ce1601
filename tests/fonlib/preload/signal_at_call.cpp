// Preloaded into fonlib by the interrupt tests: raises a signal at a chosen
// moment, as a kill from outside would arrive there.
//
//   FONLIB_TEST_SIGNAL=15                   the signal
//   FONLIB_TEST_SIGNAL_AT=rename:NAME       before the rename onto a file named NAME
//   FONLIB_TEST_SIGNAL_AT=pwrite:NAME       before the first write into a file named NAME
//
// The call itself goes on when the signal does not end the program (it is
// blocked, or caught and returned from).
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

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
    maybe_raise("rename", to);
    return next<int (*)(const char*, const char*)>("rename")(from, to);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    char path[4096];
    maybe_raise("pwrite", path_of(fd, path, sizeof path));
    return next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
    char path[4096];
    maybe_raise("pwrite", path_of(fd, path, sizeof path));
    return next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, data, size, offset);
}

}  // extern "C"
