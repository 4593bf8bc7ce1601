/*
 * Puts a FIFO, device node, socket or directory at a path, tells the type of what stands there,
 * and watches a FIFO for readers. A refused system call comes back as false, so the caller decides
 * what a missing kind means. The watch runs on its own thread from construction until the
 * destructor joins it, and shares two atomic flags with the test's thread.
 */
#include "support/odd_files.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace fonedit::testing {

const char* oddity_name(Oddity kind) {
    switch (kind) {
        case Oddity::kFifo: return "Fifo";
        case Oddity::kDevice: return "Device";
        case Oddity::kSocket: return "Socket";
        case Oddity::kDirectory: return "Directory";
    }
    return "?";
}

namespace {

bool make_socket(const std::string& path) {
    sockaddr_un address {};
    // The path needs room for its closing zero too, as size() + 1 bytes are copied; a path that
    // exactly fills sun_path is refused.
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);  // the socket file stays
    return bound;
}

}  // namespace

bool make_oddity(Oddity kind, const std::string& path) {
    switch (kind) {
        case Oddity::kFifo: return ::mkfifo(path.c_str(), 0644) == 0;
        case Oddity::kDevice: return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
        case Oddity::kSocket: return make_socket(path);
        case Oddity::kDirectory: return ::mkdir(path.c_str(), 0755) == 0;
    }
    return false;
}

unsigned file_type_at(const std::string& path) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link is reported as a link.
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & S_IFMT) : 0u;
}

FifoWatch::FifoWatch(std::string path) : path_(std::move(path)) {
    // The thread reads path_ and both flags at once, so watcher_ has to stay declared after them
    // in the class.
    watcher_ = std::thread([this] {
        while (!stop_) {
            // Succeeds only while someone has the FIFO open for reading,
            // and wakes a reader that waits in its opening.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                opened_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

FifoWatch::~FifoWatch() {
    // Must come before the join, or the loop would never end.
    stop_ = true;
    watcher_.join();
}

}  // namespace fonedit::testing
