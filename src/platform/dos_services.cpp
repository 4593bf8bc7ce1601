#include "platform/dos_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "platform/end_signals.h"
#include "platform/lock_holder.h"

namespace fonedit {

namespace {

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kNewFileMode = 0644;
constexpr long kLockRetryNanoseconds = 5'000'000;

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A DOS path with its backslashes as slashes.
std::string with_slashes(const std::string& dos_path) {
    std::string slashed = dos_path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return slashed;
}

// A path the system may be given as written: no empty component to
// match or drop.
bool plainly_written(const std::string& slashed) { return slashed.find("//") == std::string::npos; }

// The entry of `directory` whose name equals `name` without regard to
// case; empty when there is none. Several candidates (chs16.fon beside
// CHS16.fon): the smallest name, so the choice does not depend on the
// order of the directory.
std::string find_entry_ignoring_case(const std::string& directory, const std::string& name, bool* readable = nullptr) {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (readable) *readable = dir != nullptr;
    if (!dir) return {};
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        if (best.empty() || best > entry->d_name) best = entry->d_name;
    }
    ::closedir(dir);
    return best;
}

// A name not there as written, in a directory that is (the usual case: a
// library's name in another case, or a file that does not exist): only the
// last name is matched, through its directory as written. false when the
// directory cannot be read as written, for the walk name by name.
bool last_name_matched(const std::string& slashed, std::string* mapped) {
    const auto slash = slashed.find_last_of('/');
    if (!plainly_written(slashed) || slash == std::string::npos || slash == 0) return false;
    const std::string name = slashed.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return false;
    const std::string directory = slashed.substr(0, slash);
    bool readable = false;
    const std::string found = find_entry_ignoring_case(directory, name, &readable);
    if (!readable) return false;
    *mapped = directory + '/' + (found.empty() ? name : found);
    return true;
}

std::vector<std::string> split_components(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// No O_TRUNC: a file is cut only once it is known to be a writable
// regular file (see open_file).
int open_flags(OpenMode mode) {
    switch (mode) {
        case OpenMode::kRead: return O_RDONLY;
        case OpenMode::kReadWrite: return O_RDWR;
        case OpenMode::kCreate: return O_RDWR | O_CREAT;
        case OpenMode::kCreateNew: return O_RDWR | O_CREAT | O_EXCL;
        case OpenMode::kAppend: return O_RDWR | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}

bool creates(OpenMode mode) { return mode != OpenMode::kRead && mode != OpenMode::kReadWrite; }

// What stands in a file's place but is no regular file: a directory
// (EISDIR) or a FIFO, device or socket (EINVAL). None of them is opened:
// a FIFO would block the opening, a device may act on being opened, and a
// socket fails with ENXIO, which would pass for a device error.
int not_a_file_error(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

// A write opening of an existing file without any write bit fails, for
// root too: the read-only attribute protects the file from everyone.
bool refused_as_read_only(const struct stat& st, OpenMode mode) {
    return mode != OpenMode::kRead && mode != OpenMode::kCreateNew && (st.st_mode & kAnyWriteBit) == 0;
}

// The checks an opened descriptor must pass; 0 or the error.
int check_opened(int fd, OpenMode mode, bool existed) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return not_a_file_error(st.st_mode);
    if (existed && refused_as_read_only(st, mode)) return EACCES;
    if (mode == OpenMode::kCreate && ::ftruncate(fd, 0) != 0) return errno;
    // O_NONBLOCK stays set: it kept the opening from hanging on a FIFO, and
    // on a regular file, the only kind kept open, reads and writes ignore it.
    return 0;
}

long open_and_check(const std::string& path, OpenMode mode, bool existed);

// Looks before it opens, so that nothing but a regular file is ever
// opened, and checks what was opened, in case the name changed between.
long open_file(const std::string& path, OpenMode mode) {
    struct stat before {};
    const bool existed = ::stat(path.c_str(), &before) == 0;
    // Without O_CREAT the opening of a name that is not there fails as the
    // look did; it is not tried.
    if (!existed && !creates(mode)) return -1;
    int error = 0;
    if (existed && mode == OpenMode::kCreateNew) error = EEXIST;
    if (existed && error == 0 && !S_ISREG(before.st_mode)) error = not_a_file_error(before.st_mode);
    if (existed && error == 0 && refused_as_read_only(before, mode)) error = EACCES;
    if (error != 0) {
        errno = error;
        return -1;
    }
    return open_and_check(path, mode, existed);
}

// The opening itself, and the checks of what it opened.
long open_and_check(const std::string& path, OpenMode mode, bool existed) {
    const int fd = ::open(path.c_str(), open_flags(mode) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, kNewFileMode);
    if (fd < 0) return -1;
    const int error = check_opened(fd, mode, existed);
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// `looked` is the result of a stat of `st`: 0 for a regular file, else
// -1 with errno, so the attribute calls never touch anything else.
int must_be_regular(int looked, const struct stat& st) {
    if (looked != 0) return -1;
    if (S_ISREG(st.st_mode)) return 0;
    errno = not_a_file_error(st.st_mode);
    return -1;
}

unsigned attributes_of(const struct stat& st) { return (st.st_mode & kAnyWriteBit) == 0 ? DosServices::kReadOnly : 0u; }

// Setting read-only removes every write bit; clearing it gives the owner
// the write bit. A file that has the asked state already keeps its bits.
mode_t wanted_permissions(mode_t permissions, unsigned attributes) {
    if (attributes & DosServices::kReadOnly) return permissions & ~kAnyWriteBit;
    return (permissions & kAnyWriteBit) == 0 ? permissions | S_IWUSR : permissions;
}

std::string directory_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Best effort: a new name is made durable by flushing its directory.
void sync_directory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// rename(2) that never replaces: where the file system cannot say so
// itself, a hard link does the same, and where there are no hard links,
// a look first (the callers hold the library's lock while they rename).
int rename_without_replacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str());
    if (errno != EPERM && errno != EOPNOTSUPP) return -1;
    if (exists(to)) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

bool is_device_error(int error_code) {
    return error_code == EIO || error_code == ENXIO || error_code == ENODEV || error_code == ENOMEDIUM;
}

std::string DosServices::map_path(const std::string& dos_path) const {
    const std::string slashed = with_slashes(dos_path);
    // A path that exists as written needs no matching, name by name.
    if (plainly_written(slashed) && exists(slashed)) return slashed;
    if (std::string mapped; last_name_matched(slashed, &mapped)) return mapped;
    const bool absolute = !slashed.empty() && slashed[0] == '/';
    std::string mapped = absolute ? "/" : "";
    bool matching = true;  // false once a component does not exist
    for (const std::string& part : split_components(slashed)) {
        std::string name = part;
        if (matching && part != "." && part != ".." && !exists(mapped + part)) {
            std::string found = find_entry_ignoring_case(mapped, part);
            if (found.empty()) {
                matching = false;
            } else {
                name = found;
            }
        }
        mapped += name;
        mapped += '/';
    }
    const bool trailing_slash = !slashed.empty() && slashed.back() == '/';
    if (mapped.size() > 1 && !trailing_slash) mapped.pop_back();
    return mapped;
}

// Runs `call` (which returns -1 with errno on failure) until it succeeds,
// fails with an error that is not a device error, or the critical-error
// handler chooses to fail it. An interrupted call is simply repeated.
template <typename Call>
long DosServices::with_retry(FileOp op, const std::string& path, Call call) {
    for (;;) {
        const int injected = fault_hook_ ? fault_hook_(op, path) : 0;
        int error = injected;
        if (injected == 0) {
            const long result = call();
            if (result >= 0) return result;
            error = errno;
        }
        if (error == EINTR && op != FileOp::kClose) continue;
        if (is_device_error(error) && handler_ && handler_->retry_after_device_error(error)) continue;
        last_error_ = error;
        return -1;
    }
}

std::string DosServices::path_of(int handle) const {
    // Only the fault hook is told the path; looking it up costs a system call.
    return fault_hook_ ? real_path_of(handle) : std::string();
}

std::string DosServices::real_path_of(int handle) {
    const std::string link = "/proc/self/fd/" + std::to_string(handle);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

int DosServices::open(const std::string& dos_path, OpenMode mode) {
    // Every glyph read or save opens its file: one that opens as written is
    // taken at once (a name that creates could match another file, and goes
    // the whole way). Any other failure goes the whole way below (matching,
    // the fault hook, the critical-error handler), so nothing changes but
    // the cost.
    std::string tried;  // the name as written, when it failed to open as a file would
    int tried_error = 0;
    if (!creates(mode) && !fault_hook_) {
        const std::string slashed = with_slashes(dos_path);
        if (plainly_written(slashed)) {
            const long fd = open_file(slashed, mode);
            if (fd >= 0) return static_cast<int>(fd);
            // A device error is asked about at once, the first time as every
            // time: going the whole way below would quietly try it again.
            const int error = errno;
            if (is_device_error(error)) {
                if (!(handler_ && handler_->retry_after_device_error(error))) {
                    last_error_ = error;
                    return -1;
                }
            } else if (error != EINTR) {
                tried = slashed;
                tried_error = error;
            }
        }
    }
    const std::string path = map_path(dos_path);
    // Matching found no other name: the same name would fail the same way.
    if (!tried.empty() && path == tried) {
        last_error_ = tried_error;
        return -1;
    }
    return static_cast<int>(with_retry(FileOp::kOpen, path, [&] { return open_file(path, mode); }));
}

int DosServices::reopen(int handle, OpenMode mode) {
    // The descriptor's own entry names the file itself, not a path to it:
    // a regular file, checked when the handle was opened, so it is opened
    // without a look first (the checks after the opening still hold).
    const std::string self = "/proc/self/fd/" + std::to_string(handle);
    return static_cast<int>(
        with_retry(FileOp::kOpen, path_of(handle), [&] { return open_and_check(self, mode, true); }));
}

int DosServices::reopen(int handle, OpenMode mode, const std::string& dos_path) {
    // The name is tried first: its walk is the kernel's cached one, where
    // the descriptor's entry is made anew in every process. Only the same
    // file (device and inode) is taken; anything else, or any failure,
    // goes the way above.
    const std::string slashed = with_slashes(dos_path);
    struct stat held {};
    if (!fault_hook_ && plainly_written(slashed) && ::fstat(handle, &held) == 0) {
        const long fd = open_file(slashed, mode);
        struct stat named {};
        if (fd >= 0 && ::fstat(static_cast<int>(fd), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            return static_cast<int>(fd);
        if (fd >= 0) ::close(static_cast<int>(fd));
    }
    return reopen(handle, mode);
}

int DosServices::held_for_reading(const std::string& dos_path) {
    // The name as written is looked up once: a file found under it is the
    // file the name names now, and needs no matching name by name (the
    // kernel's walk of the path is most of what a read costs).
    std::string path = with_slashes(dos_path);
    struct stat named {};
    bool found = plainly_written(path) && ::stat(path.c_str(), &named) == 0;
    if (!found) {
        path = map_path(dos_path);
        found = ::stat(path.c_str(), &named) == 0;
    }
    const bool is_file = found && S_ISREG(named.st_mode);
    for (auto held = held_.begin(); held != held_.end(); ++held) {
        if (held->path != path) continue;
        if (is_file && named.st_dev == held->device && named.st_ino == held->inode) return held->handle;
        ::close(held->handle);  // another file, or none, has the name now
        held_.erase(held);
        break;
    }
    const int handle = open(dos_path, OpenMode::kRead);
    if (handle < 0) return -1;
    struct stat opened {};
    if (::fstat(handle, &opened) != 0) {
        last_error_ = errno;
        ::close(handle);
        return -1;
    }
    // A library and CHS16.AUX at a time, and the one before them.
    constexpr std::size_t kHeldFiles = 3;
    if (held_.size() >= kHeldFiles) {
        ::close(held_.front().handle);
        held_.erase(held_.begin());
    }
    held_.push_back({path, handle, static_cast<unsigned long>(opened.st_dev), static_cast<unsigned long>(opened.st_ino)});
    return handle;
}

void DosServices::forget_held() {
    for (const Held& held : held_) ::close(held.handle);
    held_.clear();
}

long DosServices::seek(int handle, long offset, int whence) {
    return with_retry(FileOp::kSeek, path_of(handle),
                      [&] { return static_cast<long>(::lseek(handle, offset, whence)); });
}

// Short transfers are continued; progress survives a retried device error.
long DosServices::read(int handle, void* buffer, std::size_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    return with_retry(FileOp::kRead, path_of(handle), [&]() -> long {
        while (done < count) {
            const ssize_t n = ::read(handle, bytes + done, count - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) break;  // end of file
            done += static_cast<std::size_t>(n);
        }
        return static_cast<long>(done);
    });
}

long DosServices::read_at(int handle, long offset, void* buffer, std::size_t count) {
    if (offset < 0) {
        last_error_ = EINVAL;
        return -1;
    }
    if (fault_hook_ && with_retry(FileOp::kSeek, path_of(handle), [&] { return offset; }) < 0) return -1;
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    return with_retry(FileOp::kRead, path_of(handle), [&]() -> long {
        while (done < count) {
            const ssize_t n = ::pread(handle, bytes + done, count - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) break;  // end of file
            done += static_cast<std::size_t>(n);
        }
        return static_cast<long>(done);
    });
}

long DosServices::write(int handle, const void* buffer, std::size_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    return with_retry(FileOp::kWrite, path_of(handle), [&]() -> long {
        while (done < count) {
            const ssize_t n = ::write(handle, bytes + done, count - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) {  // nothing taken and no reason given: the disk is full
                errno = ENOSPC;
                return -1;
            }
            done += static_cast<std::size_t>(n);
        }
        return static_cast<long>(done);
    });
}

int DosServices::close(int handle) {
    return static_cast<int>(with_retry(FileOp::kClose, path_of(handle), [&] { return static_cast<long>(::close(handle)); }));
}

long DosServices::length(int handle) {
    return with_retry(FileOp::kLength, path_of(handle), [&]() -> long {
        struct stat st {};
        if (::fstat(handle, &st) != 0) return -1;
        return static_cast<long>(st.st_size);
    });
}

int DosServices::sync(int handle) {
    return static_cast<int>(with_retry(FileOp::kSync, path_of(handle), [&] { return static_cast<long>(::fsync(handle)); }));
}

int DosServices::truncate(int handle, long length) {
    return static_cast<int>(
        with_retry(FileOp::kTruncate, path_of(handle), [&] { return static_cast<long>(::ftruncate(handle, length)); }));
}

int DosServices::remove(const std::string& dos_path) {
    const std::string path = map_path(dos_path);
    return static_cast<int>(with_retry(FileOp::kRemove, path, [&] { return static_cast<long>(::unlink(path.c_str())); }));
}

int DosServices::rename(const std::string& from_dos, const std::string& to_dos) {
    const std::string from = map_path(from_dos);
    const std::string to = map_path(to_dos);
    return static_cast<int>(with_retry(FileOp::kRename, to, [&]() -> long {
        if (rename_without_replacing(from, to) != 0) return -1;
        sync_directory(directory_of(to));
        return 0;
    }));
}

int DosServices::lock(int handle, LockKind kind, int64_t start, int64_t length, bool wait) {
    struct flock region {};
    region.l_type = static_cast<short>(kind == LockKind::kShared ? F_RDLCK
                                       : kind == LockKind::kExclusive ? F_WRLCK
                                                                      : F_UNLCK);
    region.l_whence = SEEK_SET;
    region.l_start = static_cast<off_t>(start);
    region.l_len = static_cast<off_t>(length);
    const std::string path = path_of(handle);
    const auto attempt = [&] { return with_retry(FileOp::kLock, path, [&] { return long{::fcntl(handle, F_OFD_SETLK, &region)}; }); };
    const auto started = std::chrono::steady_clock::now();
    LockWait told;
    told.limit_ms = lock_wait_limit_ms_;
    bool telling = false;
    const auto ends = [&](int result, int error) {
        if (result != 0) last_error_ = error;
        if (telling) lock_waiter_->lock_wait_over(told, result == 0);
        return result;
    };
    // A wait is a try every few milliseconds rather than a blocking call,
    // which a signal coming just before it would not interrupt.
    for (;;) {
        if (attempt() == 0) return ends(0, 0);
        if (!wait || (last_error_ != EAGAIN && last_error_ != EACCES)) return ends(-1, last_error_);
        if (EndSignals::received() != 0) return ends(-1, EINTR);
        told.waited_ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - started)
                                               .count());
        if (told.waited_ms >= lock_wait_limit_ms_) return ends(-1, ETIMEDOUT);
        if (lock_waiter_ && told.waited_ms >= kLockNoticeMs) {
            if (!telling) {
                telling = true;
                told.path = real_path_of(handle);
                told.holder_pid = lock_holder(handle, kind == LockKind::kExclusive, start, length);
            }
            if (!lock_waiter_->keep_waiting_for_lock(told)) return ends(-1, ECANCELED);
        }
        const struct timespec pause {0, kLockRetryNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
}

int DosServices::get_attributes(const std::string& dos_path, unsigned* attributes) {
    const std::string path = map_path(dos_path);
    return static_cast<int>(with_retry(FileOp::kAttributes, path, [&]() -> long {
        struct stat st {};
        if (must_be_regular(::stat(path.c_str(), &st), st) != 0) return -1;
        *attributes = attributes_of(st);
        return 0;
    }));
}

// A file that already has the asked state is left alone.
int DosServices::set_attributes(const std::string& dos_path, unsigned attributes) {
    const std::string path = map_path(dos_path);
    return static_cast<int>(with_retry(FileOp::kAttributes, path, [&]() -> long {
        struct stat st {};
        if (must_be_regular(::stat(path.c_str(), &st), st) != 0) return -1;
        const mode_t permissions = st.st_mode & 07777;
        const mode_t wanted = wanted_permissions(permissions, attributes);
        return wanted == permissions ? 0L : static_cast<long>(::chmod(path.c_str(), wanted));
    }));
}

int DosServices::get_attributes(int handle, unsigned* attributes) {
    return static_cast<int>(with_retry(FileOp::kAttributes, path_of(handle), [&]() -> long {
        struct stat st {};
        if (must_be_regular(::fstat(handle, &st), st) != 0) return -1;
        *attributes = attributes_of(st);
        return 0;
    }));
}

int DosServices::set_attributes(int handle, unsigned attributes) {
    return static_cast<int>(with_retry(FileOp::kAttributes, path_of(handle), [&]() -> long {
        struct stat st {};
        if (must_be_regular(::fstat(handle, &st), st) != 0) return -1;
        const mode_t permissions = st.st_mode & 07777;
        const mode_t wanted = wanted_permissions(permissions, attributes);
        return wanted == permissions ? 0L : static_cast<long>(::fchmod(handle, wanted));
    }));
}

}  // namespace fonedit
