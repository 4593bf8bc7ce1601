// What a library turns into for people, other tools and firmware: a PNG
// sheet of its glyphs, a BDF font, a Unifont .hex file and a C array.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonlib/library/glyph_set.h"
#include "fonlib/library/library.h"

namespace fonedit::fonlib {

struct ExportResult {
    std::vector<uint8_t> bytes;
    int glyphs = 0;   // glyphs written
    int skipped = 0;  // glyphs with dots that the format has no code for
};

// The records an export writes: those within the zones that hold dots or
// stand for a character (an empty record of a space is still a glyph).
std::vector<int> exported_records(const Library& library, const ZoneRange& zones);

// 94 glyphs a row (16 for the ASCII library), each row labelled by its
// zone (or first code, in hex); `scale` screen pixels per dot.
ExportResult export_png(const Library& library, const ZoneRange& zones, int scale);
enum class BdfEncoding { kLibrary, kUnicode };
// Encodings GB2312.1980-0 (zone + 0x20, position + 0x20) for the Chinese
// libraries, IBM-CP437 bytes for the ASCII library; or, kUnicode,
// ISO10646-1: each glyph's Unicode value (its name uniXXXX), -1 for a code
// without a character (its name zoneZZ_PP or charN).
ExportResult export_bdf(const Library& library, const ZoneRange& zones, BdfEncoding encoding = BdfEncoding::kLibrary);
// One library file an HBF header points into, by the name the header gives it.
struct HbfLibrary {
    const Library* library;
    std::string file;  // as the header names it: beside the header, or an absolute path
};
// An HBF 1.1 header (code scheme GB2312-1980) that describes the records
// of each file in place, one code range a file, within the zones. Throws
// FonlibError for a library HBF cannot describe (check_hbf_describes) and
// for a file name with spaces, which HBF cannot hold.
ExportResult export_hbf(const std::vector<HbfLibrary>& parts, const ZoneRange& zones);
// Throws FonlibError, saying why, for a kind whose records HBF cannot
// describe: one stored in columns (ASC12x24), one without GB2312 codes.
void check_hbf_describes(const LibraryKind& kind);
// Unicode code points, ascending; rows padded to whole bytes.
ExportResult export_hex(const Library& library, const ZoneRange& zones);
// C source of the records as they lie in the file, one initialiser each
// (c_export.h has the other byte orders, subsets and headers).
ExportResult export_c(const Library& library, const ZoneRange& zones);

// The same for a glyph set (a merge of sources, or the characters asked):
// by Unicode, each glyph its own width. The sheet has 16 glyphs a row,
// each row labelled by the code point of its first cell, rows without a
// glyph left out; the BDF is encoded in ISO10646-1, proportional when the
// widths differ; hex lines are ascending, each row padded to whole bytes.
// `family` names the BDF font.
ExportResult export_png_set(const GlyphSet& set, int scale);
ExportResult export_bdf_set(const GlyphSet& set, const std::string& family);
ExportResult export_hex_set(const GlyphSet& set);

}  // namespace fonedit::fonlib
