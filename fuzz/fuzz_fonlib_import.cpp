// fonlib import of an arbitrary BDF or .hex font into a library of any
// kind. A font is either refused with a message or gives a plan; every
// plan is checked: its records ascending, each inside the library and its
// zones, each glyph's dots all inside its cell (none cut off), its counts
// adding up to the font's glyphs; and the zones it wrote, exported to BDF
// (and to hex) and imported into empty records, give the same records back.
// The same font planned for a file that grows (and CHS16.AUX) keeps the
// records inside the file and puts the rest past its end, ascending.
//
// Input: kind (1 byte), flags (1 byte: bit 0 a .hex file, bit 1 zones
// follow, the high nibble the bytes of the records before the import),
// record count (2 bytes, little endian), the zones' first and count
// (2 bytes, with bit 1), then the font's text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fonlib/sources/bdf_font.h"
#include "fonlib/exports/exporters.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/sources/glyph_import.h"
#include "fonlib/sources/hex_reader.h"
#include "fonlib/library/library.h"
#include "format/mono_bitmap.h"

namespace fonedit::fonlib {
namespace {

// Records kept small, so each input runs fast; larger record numbers add
// nothing but arithmetic the plan already checks.
constexpr int kMaxFuzzRecords = 400;

const char* const kKinds[] = {"CHS16", "ASC12x24", "CHA24", "CHS24", "CHK24", "CHH24", "CHF24", "CHS16.AUX"};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_fonlib_import: %s\n", what.c_str());
    std::abort();
}

int dots_of(const MonoBitmap& b) {
    int n = 0;
    for (uint8_t d : b.dots) n += d;
    return n;
}

// A BDF glyph's rows, their padding bits clear.
int dots_of(const PackedRows& b) {
    int n = 0;
    for (uint8_t byte : b.bytes) n += __builtin_popcount(byte);
    return n;
}

// The dots of each glyph of the font, in file order, as the import reads them.
std::vector<int> source_dots(const std::string& text, const std::string& format, const LibraryKind& kind) {
    std::vector<int> dots;
    if (format == "hex") {
        const HexFont font = parse_hex(text, "fuzz.hex");
        for (char32_t cp : font.order) dots.push_back(dots_of(decode_hex_glyph(font.glyphs.at(cp), kind.font.height)));
    } else {
        for (const BdfGlyph& g : parse_bdf(text, "fuzz.bdf").glyphs) dots.push_back(dots_of(g.bitmap));
    }
    return dots;
}

void check_plan(const Library& library, const ImportPlan& plan, const ZoneRange& zones, const std::vector<int>& dots) {
    const LibraryKind& kind = library.kind;
    const int counted = static_cast<int>(plan.records.size()) + plan.outside_zones + plan.no_place + plan.beyond_end +
                        plan.duplicates;
    if (counted != plan.source_glyphs || plan.source_glyphs != static_cast<int>(dots.size())) {
        fail("the plan's counts do not add up to the font's glyphs");
    }
    int previous = -1;
    for (const ImportedRecord& r : plan.records) {
        if (r.record <= previous || r.record >= library.record_count()) fail("records out of order or past the end");
        previous = r.record;
        if (r.bytes.size() != static_cast<size_t>(kind.record_bytes())) fail("a record of the wrong size");
        if (kind.chinese() && !zones.contains(library.zone_of(r.record))) fail("a record outside the zones");
        if (r.source_glyph < 0 || r.source_glyph >= static_cast<int>(dots.size())) fail("no source glyph");
        if (dots_of(unpack_record(r.bytes.data(), kind.layout())) != dots[static_cast<size_t>(r.source_glyph)]) {
            fail("a glyph lost dots outside its cell at record " + std::to_string(r.record));
        }
    }
}

// The same glyphs for a file that grows and, for CHS16, with its
// continuation: the records inside the file as before, the others past its
// end ascending and with codes, or in CHS16.AUX.
void check_growing_plan(const Library& library, const ImportPlan& plan, const std::string& text,
                        const std::string& source, const ZoneRange& zones) {
    const LibraryKind& kind = library.kind;
    ImportPlan grown = plan_import_glyphs(kind, text, source, zones, ImportReach{true});
    split_at_end(grown, library.record_count(), true);
    const int counted = static_cast<int>(grown.records.size() + grown.appended.size() + grown.continued.size()) +
                        grown.outside_zones + grown.no_place + grown.beyond_end + grown.duplicates;
    if (counted != grown.source_glyphs || grown.beyond_end != 0) fail("the growing plan's counts do not add up");
    if (grown.records.size() != plan.records.size()) fail("growth changed the records inside the file");
    int previous = library.record_count() - 1;
    for (const ImportedRecord& r : grown.appended) {
        if (r.record <= previous || r.record >= kind.max_records) fail("appended records out of order or past the codes");
        previous = r.record;
    }
    const std::optional<LibraryKind> next = continuation_kind(kind);
    if (!grown.continued.empty() && !next) fail("a continuation for a library without one");
    for (const ImportedRecord& r : grown.continued) {
        if (r.record < 0 || r.record >= next->max_records) fail("a continued record outside CHS16.AUX");
    }
}

Library applied(const Library& library, const ImportPlan& plan) {
    Library result = library;
    const size_t size = static_cast<size_t>(library.kind.record_bytes());
    for (const ImportedRecord& r : plan.records) std::copy(r.bytes.begin(), r.bytes.end(), result.data.begin() + r.record * size);
    return result;
}

// Exported and imported into empty records: the records of the zones
// the plan wrote come back (in hex those with a character, the only ones
// it holds).
void check_round_trip(const Library& library, const ImportPlan& imported, bool hex) {
    ZoneRange zones;
    if (library.kind.chinese()) zones = {library.zone_of(imported.records.front().record),
                                         library.zone_of(imported.records.back().record)};
    const ExportResult exported = hex ? export_hex(library, zones) : export_bdf(library, zones);
    Library empty = library;
    std::fill(empty.data.begin(), empty.data.end(), 0);
    ImportPlan plan;
    try {
        plan = plan_import_text(empty, std::string(exported.bytes.begin(), exported.bytes.end()),
                                hex ? "round.hex" : "round.bdf", zones);
    } catch (const FonlibError& e) {
        fail(std::string("its own export is refused: ") + e.what());
    }
    const Library back = applied(empty, plan);
    const RecordSpan span = records_in_zones(library, zones);
    for (int r = span.first; r < span.last; ++r) {
        if (hex && library.code_point(r) == 0) continue;
        if (!std::equal(library.record(r), library.record(r) + library.kind.record_bytes(), back.record(r))) {
            fail(std::string(hex ? "hex" : "BDF") + " round trip changed record " + std::to_string(r));
        }
    }
}

}  // namespace
}  // namespace fonedit::fonlib

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace fonedit;
    using namespace fonedit::fonlib;
    if (size < 4) return 0;
    const LibraryKind kind = kind_by_name(kKinds[data[0] % 8]);
    const bool hex = (data[1] & 1) != 0;
    const int records = (data[2] | data[3] << 8) % (std::min(kind.max_records, kMaxFuzzRecords) + 1);
    size_t at = 4;
    ZoneRange zones;
    if ((data[1] & 2) && size >= 6) {
        zones.first = 1 + data[4] % kZoneCount;
        zones.last = zones.first + data[5] % (kZoneCount - zones.first + 1);
        at = 6;
    }
    Library library;
    library.kind = kind;
    library.data.assign(static_cast<size_t>(records) * kind.record_bytes(), static_cast<uint8_t>(data[1] & 0xF0));
    const std::string text(reinterpret_cast<const char*>(data + at), size - at);

    ImportPlan plan;
    try {
        plan = plan_import_text(library, text, hex ? "fuzz.hex" : "fuzz.bdf", zones);
    } catch (const FonlibError&) {
        return 0;  // refused with a message: nothing to check
    }
    check_plan(library, plan, zones, source_dots(text, plan.format, kind));
    check_growing_plan(library, plan, text, hex ? "fuzz.hex" : "fuzz.bdf", zones);
    if (plan.records.empty()) return 0;
    const Library imported = applied(library, plan);
    check_round_trip(imported, plan, false);
    check_round_trip(imported, plan, true);
    return 0;
}
