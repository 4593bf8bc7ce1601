#include "store/library_locks.h"

#include <cerrno>

namespace fonedit {

LockResult take_lock(DosServices& dos, int handle, LockKind kind, int64_t start, int64_t length, bool wait) {
    if (dos.lock(handle, kind, start, length, wait) == 0) return LockResult::kLocked;
    switch (dos.last_error()) {
        case EAGAIN:
        case EACCES: return LockResult::kBusy;
        // No lock service here (some network and user-space file systems):
        // the editor still works, without the protection.
        case ENOLCK:
        case EOPNOTSUPP:
        case EINVAL: return LockResult::kNoLocks;
        default: return LockResult::kFailed;
    }
}

bool lock_records(DosServices& dos, int handle) {
    const LockResult r = take_lock(dos, handle, LockKind::kExclusive, kRecordsLockStart, kRecordsLockLength, true);
    return r == LockResult::kLocked || r == LockResult::kNoLocks;
}

void unlock_records(DosServices& dos, int handle) {
    dos.lock(handle, LockKind::kRelease, kRecordsLockStart, kRecordsLockLength, false);
}

}  // namespace fonedit
