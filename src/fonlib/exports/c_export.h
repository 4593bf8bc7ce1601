// The C export: a library's glyphs as C source for firmware, in the byte
// order of its display or printer, the whole library or the characters it
// shows, with a lookup function and, where asked, a header apart.
#pragma once

#include <string>
#include <vector>

#include "fonlib/exports/exporters.h"
#include "fonlib/exports/glyph_scan.h"
#include "fonlib/library/library.h"

namespace fonedit::fonlib {

struct CExportOptions {
    ScanOrder order;
    bool subset = false;                // only `characters`, in their order
    std::vector<char32_t> characters;
    std::string name;                   // of every identifier: NAME_glyphs, NAME_WIDTH; a C identifier
    bool progmem = false;               // the tables in AVR program memory
    std::string header;                 // the header's name as the source includes it; empty: one file
    bool comment_dots = false;          // a picture of each glyph's dots in its comment
    std::string source_name;            // the library's file, for the opening comment
};

struct CExport {
    ExportResult source;                // glyphs: those written
    std::string header;                 // empty without a header
    std::vector<std::string> lacking;   // characters asked that the library lacks, named with why
};

// The default identifier of a library's export: "chs16", "chs16_aux".
std::string default_c_name(const LibraryKind& kind);
// Whether `name` can begin every identifier: a letter, then letters,
// digits and underscores, at most 40 in all.
bool is_c_name(const std::string& name);

// A subset leaves out the characters that the library lacks, naming them,
// and takes those past its last record from its continuation (CHS16.AUX,
// which may be null); a whole library is its own records.
CExport export_c_source(const Library& library, const ZoneRange& zones, const CExportOptions& options,
                        const Library* continuation = nullptr);

}  // namespace fonedit::fonlib
