#include "platform/headless/headless_video.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace fonedit {

void HeadlessVideo::bell() {
    // One BEL byte on the process's standard error, at once, so that a test
    // reading it counts every bell in order with the other output.
    std::fflush(stderr);
    const char bel = 7;
    while (::write(STDERR_FILENO, &bel, 1) < 0) {
        if (errno != EINTR) break;
    }
}

}  // namespace fonedit
