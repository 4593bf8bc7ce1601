// The glyph records of the open library: where a record of a code lies,
// reading one and writing one. CHS16 is one library over two files:
// zones 1-87 in CHS16.FON, zones 88-94 in CHS16.AUX, whatever the length
// of CHS16.FON. No file stays open between two calls.
#pragma once

#include <cstdint>
#include <string>

#include "store/font_table.h"

namespace fonedit {

class DosServices;

// The files of the open library.
struct LibraryFiles {
    const std::string& path;      // the library's file
    const std::string& aux_path;  // CHS16.AUX
    bool chs16;                   // the 16-dot library, by its place in the table
};

// Is `offset` the start of a record that the library's codes reach? No
// other offset is ever read or written.
bool whole_reachable_record(const FontDescriptor& d, int64_t offset);

// What keeps a library's file from use, with the system's error number
// behind it for the message: the store's callers see these, never the
// DOS services' handles or their last error.
enum class LibraryError { kNone, kCannotOpen, kCannotSeek };
struct LibraryCheck {
    LibraryError error = LibraryError::kNone;
    int system_error = 0;  // 0 with kNone
    // A file that opened but could not be positioned is still used.
    bool opened() const { return error != LibraryError::kCannotOpen; }
};
// Can the file be opened for reading, and positioned at its start and its
// end (the opening's check)?
LibraryCheck check_library_file(DosServices& dos, const std::string& path);
// Can it be opened for reading and writing (the status box's check)?
LibraryCheck check_library_writable(DosServices& dos, const std::string& path);

// Reads record `index` into `out` (`bytes` bytes, cleared first). A record
// that cannot be read whole leaves what was read and empty dots after it;
// one no code reaches, or past the end of the library, is empty. Returns
// the record's offset, 0 for a record no code reaches.
uint32_t read_glyph_record(DosServices& dos, const FontDescriptor& font, const LibraryFiles& files, int32_t index,
                           uint8_t* out, int bytes);

// Why a record was not written: its offset is no record the codes reach
// (nothing is touched), or the write, the flush or making CHS16.AUX failed
// (the file is as it was).
enum class GlyphWriteError { kNone, kUnreachable, kFailed };
// The file that holds the record: the library's own, or CHS16.AUX for the
// zones 88-94 of CHS16.
enum class RecordFile { kLibrary, kAux };
struct GlyphWrite {
    GlyphWriteError error = GlyphWriteError::kNone;
    RecordFile file = RecordFile::kLibrary;
    bool written() const { return error == GlyphWriteError::kNone; }  // on disk and flushed
};

// Writes `bytes` as the record at `offset`. A library that grows has its
// descriptor follow the file (file_size, glyph_count; aux_exists when
// CHS16.AUX is made). CHS16.FON never grows, and an offset no code
// reaches is never written.
GlyphWrite write_glyph_record(DosServices& dos, FontDescriptor& font, const LibraryFiles& files, int64_t offset,
                              const uint8_t* bytes, int count);

}  // namespace fonedit
