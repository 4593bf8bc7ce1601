// The index of libraries kept whole on a device (in SPI flash, on an SD
// card): a table from Unicode character to (library, record), sorted by
// character, as C with a reader and as a little-endian binary file. The
// libraries themselves are the image the device holds, as they stand.
//
// The binary file, all numbers little-endian:
//   header, 16 bytes:  "FIDX", version (u16, 1), libraries L (u16),
//                      entries N (u32), offset of the first entry (u32)
//   L libraries, 24 bytes each: record bytes (u16), width (u8), height (u8),
//                      arrangement (u8: 0 rows, 1 columns), 3 zero bytes,
//                      the kind's label in ASCII ("CHS16.AUX"), NUL-padded
//                      to 16 bytes
//   N entries, 8 bytes each, ascending by character: code point (u32),
//                      record (u16), library (u8), a zero byte
// A record lies at record * record bytes in its library's file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonlib/exports/exporters.h"
#include "fonlib/library/glyph_set.h"

namespace fonedit::fonlib {

struct IndexLibrary {
    const Library* library;
    std::string file;  // its file name, for the comments
};

struct IndexExport {
    ExportResult source;          // the C source
    std::vector<uint8_t> binary;  // the binary table
};

// What the index export adds to --name (as kCIdentifierSuffixes does for the C export).
extern const std::vector<std::string> kIndexIdentifierSuffixes;
extern const std::vector<std::string> kIndexMacroSuffixes;

// The index of the set's glyphs, which must all be records of `libraries`
// (numbered in that order; throws FonlibError naming a glyph that is not).
IndexExport export_index(const GlyphSet& set, const std::vector<IndexLibrary>& libraries, const std::string& name);

}  // namespace fonedit::fonlib
