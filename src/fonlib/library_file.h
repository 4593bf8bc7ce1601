// Opening a library file for fonlib's commands: the checks that keep
// fonlib from reading, or writing into, a file that is no library.
#pragma once

#include <string>

#include "fonlib/file_io.h"
#include "fonlib/library.h"
#include "fonlib/output_file.h"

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
// refuses it, and one fonlib may not write.
LibraryFile open_library(const std::string& path, const std::string& kind_override, LibraryAccess access);

// open_library for reading, keeping the records only.
Library read_library(const std::string& path, const std::string& kind_override);

// Where a command's output (an export, a picture) goes: never over one of
// the libraries it reads, never under a library's own name (CHK24.FON, or
// a link to one), where it would replace a library. Throws FonlibError.
OutputTarget output_beside_libraries(const std::string& output, const std::vector<std::string>& libraries);

}  // namespace fonedit::fonlib
