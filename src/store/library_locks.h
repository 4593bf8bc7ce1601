// How editors share a library file: open-file-description locks on byte
// ranges of it, so they exclude every other handle, of this process or of
// another editor. The locks are advisory: they keep editors apart and stop
// no reader. The two ranges never overlap; the running lock lies far past
// any record (every record a code reaches starts below 8 MB).
#pragma once

#include <cstdint>

#include "format/records_lock.h"
#include "platform/dos_services.h"

namespace fonedit {

// kRecordsLockStart/Length (format/records_lock.h), exclusive for the
// span of each read-modify-write of the library: measuring it, filling a
// gap, writing the record.
// CHS16.FON only. Shared by every editor that runs on it, for the whole
// run; one that ends and can then take it exclusively is the last.
constexpr int64_t kRunningLockByte = int64_t{1} << 41;

enum class LockResult {
    kLocked,
    kBusy,     // held by another handle (only when not waiting)
    kNoLocks,  // the file system keeps no locks: go on without
    kFailed,   // another failure (a device error answered with Ignore)
};

LockResult take_lock(DosServices& dos, int handle, LockKind kind, int64_t start, int64_t length, bool wait);

// The records lock of a library opened for writing, waiting for it. True
// when held, or when the file system keeps no locks.
bool lock_records(DosServices& dos, int handle);
// Gives it back. Closing the handle does too; this is said first, so that
// a close that fails cannot keep the other editors waiting.
void unlock_records(DosServices& dos, int handle);

}  // namespace fonedit
