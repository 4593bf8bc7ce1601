// Opening a library file for fonlib's commands: the checks that keep
// fonlib from reading, or writing into, a file that is no library.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "fonlib/output/file_io.h"
#include "fonlib/library/library.h"
#include "fonlib/output/output_file.h"

namespace fonedit::fonlib {

enum class LibraryAccess { kRead, kReadWrite };

struct LibraryFile {
    Library library;
    UniqueFd fd;  // open for reading, or for reading and writing
};

// Opens the library at `path` and reads its records. Refuses, with a
// message naming why and before anything is written: a name that tells no
// kind (without --kind), a file that is not regular (a directory, FIFO,
// device or socket), one whose bytes cannot be glyph records (text such as
// a BDF or .hex font, or another format), and one longer than its kind's
// codes can address (which is not read). For kReadWrite also a file
// without any write permission bit, for root as for anyone, as the editor
// refuses it, and one fonlib may not write. For kReadWrite the records
// are read under the records lock, held until the file is closed (a wait
// for it is told on `notes` and lasts at most `lock_wait_seconds`).
LibraryFile open_library(const std::string& path, const std::string& kind_override, LibraryAccess access,
                         std::ostream& notes, int lock_wait_seconds = kDefaultLockWaitSeconds);

// open_library for reading, keeping the records only.
Library read_library(const std::string& path, const std::string& kind_override);

// Where the file that continues a library lies: CHS16.AUX in the folder
// of a CHS16 library; empty for the kinds that have none.
std::string continuation_path(const std::string& path, const LibraryKind& kind);
// The continuation of the library at `path` (CHS16's zones 88 to 94),
// read as any library is and refused for the same reasons; nothing when
// the kind has none or no file lies there (or the library's own file).
std::optional<Library> read_continuation(const std::string& path, const LibraryKind& kind);

// Where a command's output (an export, a picture) goes: never over one of
// the libraries it reads, never under a library's own name (CHK24.FON, or
// a link to one), where it would replace a library. Throws FonlibError.
OutputTarget output_beside_libraries(const std::string& output, const std::vector<std::string>& libraries);

}  // namespace fonedit::fonlib
