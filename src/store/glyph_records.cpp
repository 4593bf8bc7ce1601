#include "store/glyph_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dos_services.h"
#include "store/record_io.h"

namespace fonedit {

namespace {

// Where CHS16.AUX begins in the combined library: after the 8,178
// records of zones 1-87, the standard CHS16.FON.
constexpr int64_t kChs16MainBytes = int64_t{kChs16MainRecords} * 32;

// Read whether or not CHS16.AUX was there at the start: another editor
// may have made it since. An absent one reads as empty.
void read_aux_record(DosServices& dos, const LibraryFiles& files, int64_t offset, uint8_t* out, int bytes) {
    std::memset(out, 0, static_cast<std::size_t>(bytes));
    if (offset < kChs16MainBytes) return;
    read_record(dos, files.aux_path, offset - kChs16MainBytes, out, static_cast<std::size_t>(bytes));
}

// A library that grows: the descriptor follows the file as it is now,
// written or not.
bool write_library_record(DosServices& dos, FontDescriptor& d, const LibraryFiles& files, int64_t offset,
                          const uint8_t* bytes, int count) {
    const RecordWrite w = write_record(dos, files.path, offset, bytes, static_cast<std::size_t>(count));
    if (w.length || w.written) {
        // A length that cannot be measured after a good write is at least
        // the end of the record just written.
        const int64_t length = w.length ? *w.length : std::max<int64_t>(d.file_size, offset + d.glyph_bytes);
        d.file_size = length;
        // A record that was there, cut short, is written in place: made
        // whole, it does not add to the records counted at the start.
        const bool completed = w.old_length && *w.old_length > offset && *w.old_length < offset + d.glyph_bytes;
        d.glyph_count = std::max(d.glyph_count, records_reached(d, completed ? *w.old_length : length));
    }
    return w.written;
}

// A CHS16.AUX made here holds the record from the moment it has its name.
bool write_aux_record(DosServices& dos, FontDescriptor& d, const LibraryFiles& files, int64_t offset,
                      const uint8_t* bytes, int count) {
    const int64_t at = offset - kChs16MainBytes;
    const auto n = static_cast<std::size_t>(count);
    if (!d.aux_exists) {
        const CreateResult made = create_file_with_record(dos, files.aux_path, files.path,
                                                          static_cast<std::size_t>(kChs16AuxRecords) * 32, at, bytes, n);
        if (made == CreateResult::kFailed) return false;
        d.aux_exists = true;  // glyph_count stays: the next start counts the new zones
        if (made == CreateResult::kCreated) return true;
    }
    return write_record(dos, files.aux_path, at, bytes, n).written;
}

}  // namespace

bool whole_reachable_record(const FontDescriptor& d, int64_t offset) {
    return offset >= 0 && offset % d.glyph_bytes == 0 && offset / d.glyph_bytes < d.reachable;
}

LibraryCheck check_library_file(DosServices& dos, const std::string& path) {
    const int handle = dos.open(path, OpenMode::kRead);
    if (handle < 0) return {LibraryError::kCannotOpen, dos.last_error()};
    LibraryCheck check;
    if (dos.seek(handle, 0, SEEK_SET) < 0 || dos.seek(handle, 0, SEEK_END) < 0)
        check = {LibraryError::kCannotSeek, dos.last_error()};
    dos.close(handle);
    return check;
}

LibraryCheck check_library_writable(DosServices& dos, const std::string& path) {
    const int handle = dos.open(path, OpenMode::kReadWrite);
    if (handle < 0) return {LibraryError::kCannotOpen, dos.last_error()};
    dos.close(handle);
    return {};
}

uint32_t read_glyph_record(DosServices& dos, const FontDescriptor& d, const LibraryFiles& files, int32_t index,
                           uint8_t* out, int bytes) {
    std::memset(out, 0, static_cast<std::size_t>(bytes));
    const int64_t offset = static_cast<int64_t>(index) * d.glyph_bytes;
    if (!whole_reachable_record(d, offset)) return 0;
    // The file is read as it is now, not as long as it was measured: a
    // record another editor appended since shows as it is, so that a save
    // here does not replace it unseen. A record past the end reads empty.
    if (files.chs16 && offset >= kChs16MainBytes) {
        read_aux_record(dos, files, offset, out, bytes);
    } else {
        read_record(dos, files.path, offset, out, static_cast<std::size_t>(bytes));
    }
    return static_cast<uint32_t>(offset);
}

GlyphWrite write_glyph_record(DosServices& dos, FontDescriptor& font, const LibraryFiles& files, int64_t offset,
                              const uint8_t* bytes, int count) {
    const bool to_aux = files.chs16 && offset >= kChs16MainBytes;
    const RecordFile file = to_aux ? RecordFile::kAux : RecordFile::kLibrary;
    if (!whole_reachable_record(font, offset)) return {GlyphWriteError::kUnreachable, file};  // never written
    bool written;
    if (!files.chs16) {
        written = write_library_record(dos, font, files, offset, bytes, count);
    } else if (to_aux) {
        written = write_aux_record(dos, font, files, offset, bytes, count);
    } else {
        // A record of zones 1-87 past the end of a short CHS16.FON is refused.
        written = write_record(dos, files.path, offset, bytes, static_cast<std::size_t>(count), Growth::kNever).written;
    }
    return {written ? GlyphWriteError::kNone : GlyphWriteError::kFailed, file};
}

}  // namespace fonedit
