// Preloaded into the editor by end-to-end tests: makes the openings for
// reading of one named file fail once that file has been opened for
// writing. The font list checks a library by opening it for reading and
// writing; the editor then opens it for reading, and that opening fails,
// as if the file had been taken away between the two.
#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/preloaded_open.h"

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

}  // namespace

// Both open entry points: refuse, or pass on to the real one.
int preloaded_open(const char* entry_point, const char* path, int flags, mode_t mode) {
    if (refuse(path, flags)) {
        errno = EACCES;
        return -1;
    }
    return real_open(entry_point, path, flags, mode);
}
