#include "store/record_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/dos_services.h"
#include "store/library_locks.h"

namespace fonedit {

namespace {

constexpr std::size_t kZeroChunk = 4096;

bool seek_to(DosServices& dos, int handle, int64_t offset) { return dos.seek(handle, offset, SEEK_SET) == offset; }

bool write_all(DosServices& dos, int handle, const void* bytes, std::size_t count) {
    return dos.write(handle, bytes, count) == static_cast<long>(count);
}

bool write_zeros(DosServices& dos, int handle, int64_t count) {
    static const uint8_t zeros[kZeroChunk] = {};
    while (count > 0) {
        const std::size_t n = count < static_cast<int64_t>(kZeroChunk) ? static_cast<std::size_t>(count) : kZeroChunk;
        if (!write_all(dos, handle, zeros, n)) return false;
        count -= static_cast<int64_t>(n);
    }
    return true;
}

// The record's bytes at its offset, after zeros from the old end of the
// file up to it when the file is shorter.
bool place_record(DosServices& dos, int handle, int64_t old_length, int64_t offset, const uint8_t* bytes,
                  std::size_t count) {
    if (offset > old_length) {
        if (!seek_to(dos, handle, old_length)) return false;
        if (!write_zeros(dos, handle, offset - old_length)) return false;
    }
    return seek_to(dos, handle, offset) && write_all(dos, handle, bytes, count);
}

// Best effort: the bytes that were written over go back, anything added
// past the old end is cut off.
void put_back(DosServices& dos, int handle, int64_t old_length, int64_t offset, const std::vector<uint8_t>& old_bytes) {
    if (!old_bytes.empty() && seek_to(dos, handle, offset)) write_all(dos, handle, old_bytes.data(), old_bytes.size());
    dos.truncate(handle, old_length);
    dos.sync(handle);
}

// The bytes of the file that the record will cover, read before they are
// written over; false when they cannot be read.
bool read_covered(DosServices& dos, int handle, int64_t old_length, int64_t at, std::size_t count,
                  std::vector<uint8_t>* old_bytes) {
    if (at >= old_length) return true;
    const int64_t covered = std::min<int64_t>(old_length - at, static_cast<int64_t>(count));
    old_bytes->resize(static_cast<std::size_t>(covered));
    return seek_to(dos, handle, at) && dos.read(handle, old_bytes->data(), old_bytes->size()) == covered;
}

// Measuring, filling and writing under the records lock, taken by the caller.
RecordWrite write_locked(DosServices& dos, int handle, int64_t at, const uint8_t* bytes, std::size_t count,
                         Growth growth) {
    RecordWrite result;
    const int64_t old_length = dos.length(handle);
    if (old_length < 0) return result;
    result.old_length = old_length;
    std::vector<uint8_t> old_bytes;
    if ((growth == Growth::kNever && at + static_cast<int64_t>(count) > old_length) ||
        !read_covered(dos, handle, old_length, at, count, &old_bytes)) {
        result.length = old_length;
        return result;
    }
    result.written = place_record(dos, handle, old_length, at, bytes, count) && dos.sync(handle) == 0;
    if (!result.written) put_back(dos, handle, old_length, at, old_bytes);
    if (const int64_t length = dos.length(handle); length >= 0) result.length = length;
    return result;
}

// "~" before the file's name: C:\FONTS\~CHS16.AUX for C:\FONTS\CHS16.AUX.
std::string temporary_name(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    const std::size_t name = separator == std::string::npos ? 0 : separator + 1;
    return path.substr(0, name) + "~" + path.substr(name);
}

// The file under the temporary name, made and flushed; false when it could not be.
bool write_apart(DosServices& dos, const std::string& temporary, std::size_t length, int64_t offset,
                 const uint8_t* bytes, std::size_t count) {
    // One left by an editor that was killed while making it is ours to replace.
    dos.remove(temporary);
    const int handle = dos.open(temporary, OpenMode::kCreateNew);
    if (handle < 0) return false;
    const int64_t after = static_cast<int64_t>(length) - offset - static_cast<int64_t>(count);
    const bool made = write_zeros(dos, handle, offset) && write_all(dos, handle, bytes, count) &&
                      write_zeros(dos, handle, after) && dos.sync(handle) == 0;
    dos.close(handle);
    return made;
}

}  // namespace

// Through the handle held for the file, checked at each read to be the
// file the name names now.
std::optional<std::size_t> read_record(DosServices& dos, const std::string& path, int64_t offset, uint8_t* out,
                                       std::size_t count) {
    const int handle = dos.held_for_reading(path);
    if (handle < 0) return std::nullopt;
    const long n = dos.read_at(handle, static_cast<long>(offset), out, count);
    if (n < 0) return std::nullopt;
    return static_cast<std::size_t>(n);
}

RecordWrite write_record(DosServices& dos, const std::string& path, int64_t offset, const uint8_t* bytes,
                         std::size_t count, Growth growth) {
    const int handle = dos.open(path, OpenMode::kReadWrite);
    if (handle < 0) return RecordWrite{};
    // Another editor's append between our measuring and our filling would
    // be covered by our zeros: the lock keeps the two apart.
    RecordWrite result;
    if (lock_records(dos, handle)) {
        result = write_locked(dos, handle, offset, bytes, count, growth);
        unlock_records(dos, handle);
    }
    dos.close(handle);  // flushed already: what is on disk stays there
    return result;
}

CreateResult create_file_with_record(DosServices& dos, const std::string& path, const std::string& lock_path,
                                     std::size_t length, int64_t offset, const uint8_t* bytes, std::size_t count) {
    const int library = dos.open(lock_path, OpenMode::kReadWrite);
    if (library < 0 || !lock_records(dos, library)) {
        if (library >= 0) dos.close(library);
        return CreateResult::kFailed;
    }
    const std::string temporary = temporary_name(path);
    CreateResult result = CreateResult::kFailed;
    if (write_apart(dos, temporary, length, offset, bytes, count)) {
        if (dos.rename(temporary, path) == 0)
            result = CreateResult::kCreated;
        else if (dos.last_error() == EEXIST)
            result = CreateResult::kExisted;
    }
    // Whatever did not take the name goes: half a file must never be
    // taken for a whole one.
    if (result != CreateResult::kCreated) dos.remove(temporary);
    unlock_records(dos, library);
    dos.close(library);
    return result;
}

}  // namespace fonedit
