// Glyphs of a BDF or Unifont .hex font turned into the records of a
// library: each glyph's code mapped to a record, its dots placed in the
// library's cell, all checked before anything is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonlib/library/library.h"

namespace fonedit::fonlib {

struct ImportedRecord {
    int record = 0;
    std::vector<uint8_t> bytes;  // the new record
    int source_glyph = 0;        // the font's glyph it came from, counted from 0 in file order
};

struct ImportPlan {
    std::string format;                  // "BDF" or "hex"
    int source_glyphs = 0;               // glyphs in the font, a repeated code as often as it comes
    std::vector<ImportedRecord> records;  // ascending, one per record
    std::vector<ImportedRecord> appended;   // past the end of the file, for a file that grows; ascending
    std::vector<ImportedRecord> continued;  // records of the continuation (CHS16.AUX), numbered in it
    int outside_zones = 0;               // glyphs left out by --zones
    int no_place = 0;                    // glyphs whose code the library has no record for
    int beyond_end = 0;                  // glyphs of records past the end of the file
    int duplicates = 0;                  // later glyphs for a record already taken
    int moved = 0;                       // glyphs shifted to keep their ink inside the cell
    int by_name = 0;                     // glyphs placed by their names, having no code
};

// What an import may reach besides the records of the library's file.
struct ImportReach {
    bool continuation = false;  // CHS16's zones 88 to 94, kept in CHS16.AUX
};

// The glyphs of a font already read, placed in records of `kind` that its
// codes reach (`records`, past the end of any file too), and with
// `reach.continuation` in those of its continuation (`continued`).
// Throws as plan_import does.
ImportPlan plan_import_glyphs(const LibraryKind& kind, const std::string& text, const std::string& source_name,
                              const ZoneRange& zones, const ImportReach& reach);
// Keeps in `records` those of a file of `record_count` records; the
// others go to `appended` when the file grows, else are counted past the end.
void split_at_end(ImportPlan& plan, int record_count, bool grows);

// Reads the font at `source_path` (BDF, or a .hex file) and maps its glyphs
// onto `library`. Throws FonlibError for an unreadable or malformed font,
// a character set that does not fit the library, or a glyph whose ink is
// larger than the library's cell.
ImportPlan plan_import(const Library& library, const std::string& source_path, const ZoneRange& zones);
// The same for a font already read: BDF by its contents, .hex by the
// extension of `source_name`, which also names it in messages.
ImportPlan plan_import_text(const Library& library, const std::string& text, const std::string& source_name,
                            const ZoneRange& zones);

}  // namespace fonedit::fonlib
