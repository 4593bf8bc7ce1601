// One glyph record in and out of a font file: a read through the handle
// held for the file (DosServices::held_for_reading), a write opened,
// positioned, transferred and closed. A write holds the file's records lock from measuring the file to
// flushing the record, is flushed to disk before it counts, and a write
// that fails puts the file back as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace fonedit {

class DosServices;

// Reads up to `count` bytes at `offset` into `out`. Returns the number of
// bytes read (fewer at the end of the file), none when the file could not
// be opened, positioned or read. `out` is not cleared here.
std::optional<std::size_t> read_record(DosServices& dos, const std::string& path, int64_t offset, uint8_t* out, std::size_t count);

struct RecordWrite {
    bool written = false;     // on disk and flushed
    std::optional<int64_t> length;      // the file's length afterwards, when known
    std::optional<int64_t> old_length;  // and before the write
};

enum class Growth {
    kAllowed,  // a file shorter than the record's end grows to hold it
    kNever,    // such a record is refused, the file left as it is
};

// Writes `count` bytes at `offset` of an existing file. A file shorter than
// `offset` is first filled with zero bytes up to it, so the record always
// lands at its own offset. On failure the bytes written over are put back
// and the file is cut back to its old length.
RecordWrite write_record(DosServices& dos, const std::string& path, int64_t offset, const uint8_t* bytes,
                         std::size_t count, Growth growth = Growth::kAllowed);

enum class CreateResult { kCreated, kExisted, kFailed };

// Makes the new file `path`: `length` zero bytes with the record at
// `offset`. It is written apart under a name of its own ("~" before the
// file's name: ~CHS16.AUX), flushed, and only then given its name, so a kill at any moment leaves
// either no file or a whole one. A file of that name already there is
// left exactly as it is (kExisted). The records lock of the library
// `lock_path` is held meanwhile, so two editors never make it at once.
CreateResult create_file_with_record(DosServices& dos, const std::string& path, const std::string& lock_path,
                                     std::size_t length, int64_t offset, const uint8_t* bytes, std::size_t count);

}  // namespace fonedit
