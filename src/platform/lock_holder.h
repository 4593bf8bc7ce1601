// Who holds the lock that a wait is for. Open-file-description locks carry
// no process (F_OFD_GETLK and /proc/locks give -1), so the lock is looked
// for among the open files of the processes this one may look into
// (/proc/PID/fdinfo lists the locks of each descriptor's file).
#pragma once

#include <cstdint>

namespace fonedit {

// The process, other than this one, whose lock on the file open as `fd`
// over bytes [start, start + length) conflicts with a lock of that kind
// (`exclusive`: any lock does, else only an exclusive one); 0 when none
// is found. A classic record lock names its process itself.
int lock_holder(int fd, bool exclusive, int64_t start, int64_t length);

}  // namespace fonedit
