// A glyph that was modified and not saved when the run was ended from
// outside (a signal), kept in a one-glyph BDF font that
// `fonlib import LIBRARY --from FILE` takes back dot for dot: GB2312.1980
// encodings (zone + 0x20, position + 0x20) for the Chinese libraries,
// IBM-CP437 bytes for the ASCII one, the glyph drawn for the whole cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/glyph_layout.h"

namespace fonedit {

struct UnsavedGlyph {
    std::string kind;     // "CHS24"
    bool chinese = true;
    GlyphLayout layout;
    int code = 0;         // GB2312 position from 0 ((zone - 1) * 94 + position - 1), or the ASCII library's byte
    const uint8_t* record = nullptr;  // layout.bitmap_bytes() bytes, as in the file

    // "16-01", or "0x41" for the ASCII library.
    std::string code_label() const;
};

// The BDF font of the one glyph.
std::string unsaved_glyph_bdf(const UnsavedGlyph& glyph);

// "fonedit-unsaved-CHS24-16-01.bdf"; `attempt` above 0 adds ".2", ".3"...
std::string unsaved_glyph_file_name(const UnsavedGlyph& glyph, int attempt);

// Where such a file goes, in this order: beside the library (its path as
// the system names it), the home directory, the directory for temporary
// files ($TMPDIR, else /tmp).
std::vector<std::string> unsaved_glyph_directories(const std::string& library_path);

// Writes `text` into a new file in the first of `directories` that takes
// it, never over an existing file and never through a symlink (a name in
// use is passed for the next free one). The path, or empty with *error
// saying why the last directory refused.
std::string keep_in_new_file(const std::vector<std::string>& directories, const UnsavedGlyph& glyph,
                             const std::string& text, std::string* error);

}  // namespace fonedit
