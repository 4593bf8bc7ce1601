// Reading inputs with a bound on their size, and patching records of an
// open library in place.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace fonedit::fonlib {

// A file descriptor, closed when it goes.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    UniqueFd& operator=(UniqueFd&& o) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1);
    // Closes now; false (errno set) when the close reports an error.
    bool close();

private:
    int fd_ = -1;
};

// Fonts are read whole; none of use is anywhere near this large.
constexpr uint64_t kFontSizeLimit = 256ull << 20;

// The bytes of an input file of at most `limit` bytes. A larger file is
// refused before any of it is read; a stream (a pipe, a device) as soon as
// it passes the limit. Throws FonlibError naming the path and `what` the
// file is to fonlib ("a font").
std::string read_whole_file(const std::string& path, uint64_t limit, const std::string& what = "a font");

// `size` bytes from the start of an open file; fewer when it ends sooner.
std::vector<uint8_t> read_from_start(int fd, uint64_t size, const std::string& path);
// The same from `offset` on.
std::vector<uint8_t> read_at(int fd, uint64_t offset, uint64_t size, const std::string& path);

// True when both paths name one existing file.
bool same_file(const std::string& a, const std::string& b);

// "a directory", "a FIFO", "a character device", ... for a file's mode.
std::string file_type_name(unsigned mode);

// "1,258,206"
std::string with_thousands(uint64_t n);

// How long an import waits for another program's records lock by default.
constexpr int kDefaultLockWaitSeconds = 30;

// Takes the records lock of an open library, the one the editor holds
// while it writes a record (format/records_lock.h), and keeps it until
// the descriptor is closed: exclusive on a descriptor open for writing,
// shared on one open for reading only (which keeps writers out as well).
// While another program holds it, says so on `notes` and waits, at most
// `wait_seconds`; then throws FonlibError. A file system without locks
// goes on without. Throws FonlibError when the lock fails otherwise.
void lock_library_records(int fd, const std::string& path, std::ostream& notes,
                          int wait_seconds = kDefaultLockWaitSeconds);

// A span of bytes to put at an offset of an existing file, with the bytes
// it replaces.
struct Patch {
    uint64_t offset;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> previous;
};
// Writes the patches into the open file in place, each in one piece, and
// syncs it; nothing else of the file changes. A patch may reach past the
// end of the file, which then grows. When a write fails, the patches
// already written are put back to their previous bytes and the file is
// cut back to its length before the error is thrown, so the file is left
// as it was. Interrupts wait until the patches are written or put back.
void patch_file(int fd, const std::string& path, const std::vector<Patch>& patches);
// Puts patches that patch_file wrote back to their previous bytes, cuts
// the file to `length` and syncs it; false when that failed.
bool unpatch_file(int fd, const std::vector<Patch>& patches, uint64_t length);

}  // namespace fonedit::fonlib
