// DOS file services over POSIX: DOS paths (backslashes, names matched
// without regard to case), handles, the read-only attribute, region locks
// and the critical-error handler for device errors. Only regular files (or
// symlinks to them) are files, and opening one never blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fonedit {

// Answers a device error the way the DOS critical-error handler does.
class CriticalErrorHandler {
public:
    virtual ~CriticalErrorHandler() = default;
    // true: retry the operation; false: fail it with its error.
    virtual bool retry_after_device_error(int error_code) = 0;
};

// A wait for a lock that another handle holds, as told to the program
// once it has lasted a moment, and again at each try.
struct LockWait {
    std::string path;    // the file, as the system names it
    int holder_pid = 0;  // the process that holds the lock; 0 when it cannot be told
    long waited_ms = 0;
    long limit_ms = 0;   // when the wait gives up by itself
};

// Tells the user of a long wait for a lock and lets them give it up.
class LockWaitHandler {
public:
    virtual ~LockWaitHandler() = default;
    // At each try once the wait has lasted DosServices::kLockNoticeMs;
    // false gives it up.
    virtual bool keep_waiting_for_lock(const LockWait& wait) = 0;
    // The wait told about has ended: with the lock taken, or not.
    virtual void lock_wait_over(const LockWait& wait, bool locked) = 0;
};

enum class OpenMode {
    kRead,         // "rb"
    kReadWrite,    // "r+b": existing file, no truncation
    kCreate,       // "w+b": create or truncate
    kCreateNew,    // create, failing when the file exists
    kAppend,       // "a+b": read and write, created when missing
};

enum class FileOp { kOpen, kSeek, kRead, kWrite, kClose, kLength, kAttributes, kSync, kTruncate, kRemove, kRename, kLock };

enum class LockKind { kShared, kExclusive, kRelease };

class DosServices {
public:
    static constexpr unsigned kReadOnly = 0x01;

    static constexpr long kLockNoticeMs = 300;
    static constexpr long kDefaultLockWaitMs = 30'000;

    explicit DosServices(CriticalErrorHandler* handler = nullptr) : handler_(handler) {}
    ~DosServices() { forget_held(); }
    DosServices(const DosServices&) = delete;
    DosServices& operator=(const DosServices&) = delete;
    void set_critical_error_handler(CriticalErrorHandler* handler) { handler_ = handler; }
    void set_lock_wait_handler(LockWaitHandler* handler) { lock_waiter_ = handler; }
    // How long a wait for a lock lasts before it gives up by itself.
    void set_lock_wait_limit(long ms) { lock_wait_limit_ms_ = ms; }

    // Backslashes become slashes; every existing name on the way is matched
    // without regard to case. Names that do not exist are kept as written.
    std::string map_path(const std::string& dos_path) const;

    // Each returns -1 on failure with the error in last_error().
    // A FIFO, device, socket or directory in the file's place fails the
    // opening (EINVAL, EISDIR for a directory) without being opened.
    int open(const std::string& dos_path, OpenMode mode);
    // A second handle on the very file `handle` (one open() gave) was
    // opened on, whatever its name points at now.
    int reopen(int handle, OpenMode mode);
    // The same, through `dos_path` (the name `handle` was opened by) while
    // it still names that very file.
    int reopen(int handle, OpenMode mode, const std::string& dos_path);
    // A handle for reading the file that `dos_path` names, kept open from
    // one call to the next (the caller does not close it): the same handle
    // while the name names the same file (its device and inode, looked at
    // on every call), else the file opened anew as open() does, so that a
    // file replaced under the program is never read stale and a name that
    // now names no regular file fails as open() fails.
    int held_for_reading(const std::string& dos_path);
    // Closes the held handles.
    void forget_held();
    long seek(int handle, long offset, int whence);
    long read(int handle, void* buffer, std::size_t count);
    // `count` bytes from `offset`, the handle's own position left as it
    // is: a seek and a read to the fault hook, one system call to the disk.
    long read_at(int handle, long offset, void* buffer, std::size_t count);
    long write(int handle, const void* buffer, std::size_t count);
    int close(int handle);
    long length(int handle);
    int sync(int handle);
    int truncate(int handle, long length);
    int remove(const std::string& dos_path);
    // Gives the file `from` the name `to`, failing (EEXIST) when `to`
    // exists, as DOS does; the directory is flushed afterwards.
    int rename(const std::string& from, const std::string& to);

    // Locks bytes [start, start + length) of an open file for this handle
    // alone: any other handle, of this process or another, that asks for a
    // conflicting lock waits for it (`wait`) or fails with EAGAIN. A wait
    // ends, failing with EINTR, once an ending signal has come, so that a
    // program stopped while holding a lock cannot keep this one from
    // ending. Once it has lasted kLockNoticeMs the lock-wait handler is told
    // at each try and may give it up (ECANCELED); past the limit it gives
    // up by itself (ETIMEDOUT). Closing the handle releases its locks. An
    // exclusive lock needs a handle open for writing.
    int lock(int handle, LockKind kind, int64_t start, int64_t length, bool wait);

    // Read-only attribute: the absence of every write bit.
    int get_attributes(const std::string& dos_path, unsigned* attributes);
    int set_attributes(const std::string& dos_path, unsigned attributes);
    // The same for the file an open handle names.
    int get_attributes(int handle, unsigned* attributes);
    int set_attributes(int handle, unsigned attributes);

    int last_error() const { return last_error_; }

    // Tests: a hook that may fail any operation with an errno value before
    // it is carried out (return 0 to let it run).
    using FaultHook = std::function<int(FileOp op, const std::string& path)>;
    void set_fault_hook(FaultHook hook) { fault_hook_ = std::move(hook); }

private:
    template <typename Call>
    long with_retry(FileOp op, const std::string& path, Call call);
    std::string path_of(int handle) const;  // for the fault hook only
    static std::string real_path_of(int handle);

    CriticalErrorHandler* handler_;
    LockWaitHandler* lock_waiter_ = nullptr;
    struct Held {
        std::string path;  // as mapped
        int handle;
        unsigned long device, inode;
    };
    std::vector<Held> held_;  // the libraries being read, the latest last
    long lock_wait_limit_ms_ = kDefaultLockWaitMs;
    FaultHook fault_hook_;
    int last_error_ = 0;
};

// Is this errno a device error that goes to the critical-error handler?
bool is_device_error(int error_code);

}  // namespace fonedit
