// The C export: a library's glyphs as C source for firmware, in the byte
// order of its display or printer, the whole library or the characters it
// shows, with a lookup function and, where asked, a header apart.
#pragma once

#include <string>
#include <vector>

#include "fonlib/exports/exporters.h"
#include "fonlib/exports/glyph_scan.h"
#include "fonlib/library/glyph_set.h"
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
    // Bytes of glyph data one array may hold; more are split into several
    // arrays under one lookup. 0: no limit. (avr-gcc refuses an array over
    // 32,767 bytes, or, initialised from a string, drops it unsaid.)
    size_t max_array = 0;
    // A merged export: the files of the sources after the library, in
    // their order (SetGlyph::source 1, 2, ...), for the comments.
    std::vector<std::string> with_names;
};

// What the export adds to --name: identifiers (NAME_glyphs, ...) and, to
// its upper case, macros (NAME_WIDTH, ...). A "#" stands for a number
// (NAME_glyphs_0, NAME_glyphs_1, ...). Every name the export writes is one
// of these, so that a name can be checked against what it may collide with.
extern const std::vector<std::string> kCIdentifierSuffixes;
extern const std::vector<std::string> kCMacroSuffixes;

// Program memory past this many bytes of tables is read with far
// addresses: 64 KiB less a kibibyte for the vector table and the
// program's own constants, which the linker puts first.
constexpr size_t kNearProgramBytes = 63 * 1024;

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
// Every identifier the export makes of `name`: NAME_glyphs, CHS16_WIDTH,
// ... (the suffix lists above and the index's, which every new identifier joins).
std::vector<std::string> c_identifiers_of(const std::string& name);
// Why `name` cannot name an export, empty when it can: no C identifier, a
// keyword of C or C++, one whose identifiers hold a double underscore
// (reserved in C++), or one that makes a macro of the system's headers
// (`size` gives SIZE_WIDTH, which <stdint.h> defines).
std::string c_name_problem(const std::string& name);

// A subset leaves out the characters that the library lacks, naming them,
// and takes those past its last record from its continuation (CHS16.AUX,
// which may be null); a whole library is its own records.
CExport export_c_source(const Library& library, const ZoneRange& zones, const CExportOptions& options,
                        const Library* continuation = nullptr);

// A merged export: the set's glyphs by Unicode, ascending, each in a cell
// as wide as the widest (its own width kept as its advance), found by
// NAME_glyph(); `library` is the first source, whose cell a missing
// character takes. Throws FonlibError when an array cannot keep to
// options.max_array.
CExport export_c_set(const Library& library, const GlyphSet& set, const CExportOptions& options);

}  // namespace fonedit::fonlib
