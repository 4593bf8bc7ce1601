// Both entry points of open() for a library preloaded into the editor by
// a test. Included by one file of the library, which defines
// preloaded_open(): every opening passes through it, with the name of the
// real entry point to pass it on to (real_open).
#pragma once

#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>

int preloaded_open(const char* entry_point, const char* path, int flags, mode_t mode);

// The next definition of `entry_point` (the C library's).
inline int real_open(const char* entry_point, const char* path, int flags, mode_t mode) {
    using Open = int (*)(const char*, int, ...);
    return reinterpret_cast<Open>(dlsym(RTLD_NEXT, entry_point))(path, flags, mode);
}

inline mode_t open_mode_argument(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = open_mode_argument(flags, args);
    va_end(args);
    return preloaded_open("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = open_mode_argument(flags, args);
    va_end(args);
    return preloaded_open("open64", path, flags, mode);
}

}  // extern "C"
