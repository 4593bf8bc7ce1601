#include "store/chs16_hold.h"

#include "store/library_locks.h"

namespace fonedit {

// The running lock comes first: an editor ending at this moment then
// either has set the attribute already or sees this one and leaves it.
void Chs16Hold::take(DosServices& dos, int handle, const std::string& path) {
    let_go();
    dos_ = &dos;
    reader_ = handle;
    take_lock(dos, reader_, LockKind::kShared, kRunningLockByte, 1, true);
    // Read-only is the only attribute a file has here: without it, none.
    dos.set_attributes(reader_, 0);
    // Exclusive locks need a handle that may write: the same file again.
    writer_ = dos.reopen(reader_, OpenMode::kReadWrite, path);
}

// Our own shared lock goes first (the writer is another handle, which it
// would exclude). Of two editors ending at once, the one whose exclusive
// lock comes second finds the other's shared lock gone; and one starting
// meanwhile either waits for the attribute to be set or is seen here.
void Chs16Hold::release() {
    if (!held()) return;
    DosServices& dos = *dos_;
    bool last = true;  // without a writer no lock can tell: as if alone
    if (writer_ >= 0) {
        dos.lock(reader_, LockKind::kRelease, kRunningLockByte, 1, false);
        last = take_lock(dos, writer_, LockKind::kExclusive, kRunningLockByte, 1, false) != LockResult::kBusy;
    }
    if (last) {
        dos.set_attributes(writer_ >= 0 ? writer_ : reader_, DosServices::kReadOnly);
    }
    // Closing would release the locks too; said first, a close that fails
    // cannot keep the other editors waiting.
    if (writer_ >= 0) dos.lock(writer_, LockKind::kRelease, kRunningLockByte, 1, false);
    let_go();
}

void Chs16Hold::let_go() {
    if (writer_ >= 0) dos_->close(writer_);
    if (reader_ >= 0) dos_->close(reader_);
    writer_ = reader_ = -1;
}

}  // namespace fonedit
