// What can stand where a file should be: a FIFO, a device node, a socket,
// a directory. And a watch on a FIFO that sees (and releases) anyone who
// opens it for reading, so a program that would block on it cannot hang
// its test.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace fonedit::testing {

enum class Oddity { kFifo, kDevice, kSocket, kDirectory };
inline constexpr Oddity kOddities[] = {Oddity::kFifo, Oddity::kDevice, Oddity::kSocket, Oddity::kDirectory};

const char* oddity_name(Oddity kind);
// Makes `kind` at `path` (the device is a node of the null device, so
// nothing real is at stake). False when this machine does not allow it.
bool make_oddity(Oddity kind, const std::string& path);
// The file type bits of what is at `path` now (lstat), 0 when nothing.
unsigned file_type_at(const std::string& path);

class FifoWatch {
public:
    explicit FifoWatch(std::string path);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;
    // Has anyone had the FIFO open for reading while it was watched?
    bool opened() const { return opened_; }

private:
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread watcher_;
};

}  // namespace fonedit::testing
