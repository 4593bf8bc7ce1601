// Whether the bytes of a file can be glyph records. Records are bitmaps:
// blank rows make zero bytes common, and their bytes follow no syntax. A
// file that reads as text (a BDF font, a Unifont .hex file, C source) or
// opens with the signature of another format is no library, whatever its
// name or the --kind given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fonedit::fonlib {

// How much of a file's start foreign_content() looks at.
constexpr size_t kContentSniffBytes = 64 * 1024;

// What the bytes show the file to be when they cannot be glyph records:
// "a BDF font", "a Unifont .hex file", "text", "a PNG image", "a PCF
// font", "a TrueType or OpenType font", "a gzip-compressed file"; empty
// when they may be records (an empty file may be).
std::string foreign_content(const uint8_t* data, size_t size);

// True when the text begins as a BDF font does: STARTFONT after blank lines.
bool looks_like_bdf(std::string_view text);

}  // namespace fonedit::fonlib
