/*
 * Opens a library by descriptor and admits it step by step: file type, then leading bytes, then
 * size, and only then its records. Read-write access swaps the first descriptor for a writable one
 * on the same inode, takes the records lock and repeats the content check, since the file may have
 * changed during the wait. Reading a library or its continuation goes through this same path,
 * while output paths are tested separately against library files and names. Failures surface as
 * FonlibError.
 */
#include "fonlib/library/library_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "fonlib/output/fonlib_error.h"
#include "fonlib/library/library_content.h"
#include "fonlib/output/paths.h"

namespace fonedit::fonlib {

namespace {

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr int kOpenFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;  // a FIFO opens without waiting for a writer

// Reads errno, so call it right after the failing call, before another one can overwrite it.
std::string reason() { return std::strerror(errno); }

// Asks the descriptor, not the path, so the answer describes the file actually opened even if the
// path is renamed meanwhile.
struct stat stat_of(int fd, const std::string& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw FonlibError("cannot read '" + path + "': " + reason());
    return st;
}

void check_regular(const struct stat& st, const std::string& path) {
    if (S_ISDIR(st.st_mode)) throw FonlibError("cannot read '" + path + "': it is a directory");
    if (!S_ISREG(st.st_mode)) {
        throw FonlibError("'" + path + "' is " + file_type_name(st.st_mode) + ", not a library file");
    }
}

// The content test comes before the size test, so an oversized file of a known foreign format is
// reported as that format. A file of exactly the maximum size passes.
void check_content(int fd, const struct stat& st, const LibraryKind& kind, const std::string& path) {
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    const std::vector<uint8_t> head = read_from_start(fd, std::min<uint64_t>(size, kContentSniffBytes), path);
    const std::string foreign = foreign_content(head.data(), head.size());
    if (!foreign.empty()) {
        throw FonlibError("'" + path + "' is not a library of " + kind.label + " glyph records: it is " + foreign);
    }
    if (size > max_library_bytes(kind)) {
        throw FonlibError("'" + path + "' is too large to be a " + kind.label + " library: " + with_thousands(size) +
                          " bytes, more than the " + with_thousands(static_cast<uint64_t>(kind.max_records)) +
                          " records of " + std::to_string(kind.record_bytes()) + " bytes its codes can address");
    }
}

// The same file opened for writing as well, once its permissions allow it.
UniqueFd reopen_for_writing(const struct stat& st, const std::string& path) {
    // Tested from the mode bits because an open by root would succeed without them.
    if ((st.st_mode & kAnyWriteBit) == 0) {
        throw FonlibError("'" + path + "' is read-only (no write permission); fonlib does not change it (chmod u+w '" +
                          path + "' to allow it)");
    }
    // Without O_CREAT or O_TRUNC, a path that has vanished fails here and an existing file keeps
    // its bytes.
    UniqueFd fd(::open(path.c_str(), O_RDWR | kOpenFlags));
    if (!fd) throw FonlibError("cannot write '" + path + "': " + reason());
    const struct stat now = stat_of(fd.get(), path);
    // The path is resolved a second time here; equal device and inode carry the checks made on the
    // first descriptor over to this one.
    if (now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
        throw FonlibError("'" + path + "' was replaced while fonlib opened it; nothing written");
    }
    return fd;
}

bool is_library_name(const std::string& path) { return library_kind_of_file_name(base_name(path)).has_value(); }

}  // namespace

OutputTarget output_beside_libraries(const std::string& output, const std::vector<std::string>& libraries) {
    for (const std::string& library : libraries) {
        // The string comparison needs no file to exist; same_file also catches links and other
        // spellings of one existing file.
        if (output == library || same_file(output, library)) {
            throw FonlibError("'" + output + "': the output would overwrite the library '" + library + "' itself");
        }
    }
    OutputTarget target = resolve_output(output);
    if (is_library_name(target.name)) {
        throw FonlibError("'" + target.name + "' is a library's own name; an export is no library, so it is not written there");
    }
    // Catches an output whose own name is harmless but whose resolved path ends in a library's
    // name.
    if (is_library_name(target.path)) {
        throw FonlibError("'" + target.name + "' leads to '" + target.path +
                          "', a library's own name; an export is no library, so it is not written there");
    }
    return target;
}

LibraryFile open_library(const std::string& path, const std::string& kind_override, LibraryAccess access,
                         std::ostream& notes, int lock_wait_seconds) {
    LibraryFile file;
    file.library.kind = kind_of_path(path, kind_override);
    file.fd.reset(::open(path.c_str(), O_RDONLY | kOpenFlags));
    if (!file.fd) throw FonlibError("cannot read '" + path + "': " + reason());
    struct stat st = stat_of(file.fd.get(), path);
    check_regular(st, path);
    check_content(file.fd.get(), st, file.library.kind, path);
    if (access == LibraryAccess::kReadWrite) {
        // The old descriptor closes only after the new one is checked, so its inode number cannot
        // be reused during the comparison.
        file.fd = reopen_for_writing(st, path);
        // The records are read under the lock, so that what an editor
        // saved before is what they are compared with and put back to.
        lock_library_records(file.fd.get(), path, notes, lock_wait_seconds);
        // The size taken before the lock may be stale, and the read below relies on this one.
        st = stat_of(file.fd.get(), path);
        check_content(file.fd.get(), st, file.library.kind, path);
    }

    Library& library = file.library;
    library.data = read_from_start(file.fd.get(), static_cast<uint64_t>(st.st_size), path);
    // A short read means the end came before the measured size.
    if (library.data.size() != static_cast<size_t>(st.st_size)) {
        throw FonlibError("'" + path + "' grew shorter while fonlib read it; nothing done");
    }
    // Only whole records stay in data: with 72-byte records, 150 bytes leave 144 in data and a
    // trailing count of 6.
    library.trailing_bytes = library.data.size() % library.kind.record_bytes();
    library.data.resize(library.data.size() - library.trailing_bytes);
    return file;
}

Library read_library(const std::string& path, const std::string& kind_override) {
    // Read access takes no lock, so nothing is kept open: the descriptor closes with the temporary
    // once the library is moved out.
    return std::move(open_library(path, kind_override, LibraryAccess::kRead, std::cerr).library);
}

std::string continuation_path(const std::string& path, const LibraryKind& kind) {
    const std::optional<LibraryKind> next = continuation_kind(kind);
    return next ? beside(path, next->label) : "";
}

std::optional<Library> read_continuation(const std::string& path, const LibraryKind& kind) {
    const std::string next = continuation_path(path, kind);
    // Any stat failure counts as no continuation, but something present that open_library refuses,
    // such as a directory, throws.
    struct stat st {};
    // A CHS16 read from a file named CHS16.AUX (with --kind) is not its own continuation.
    if (next.empty() || ::stat(next.c_str(), &st) != 0 || same_file(next, path)) return std::nullopt;
    return read_library(next, continuation_kind(kind)->label);
}

}  // namespace fonedit::fonlib
