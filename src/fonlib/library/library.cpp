/*
 * Finds out which kind a library is and maps between its records, character codes and Unicode
 * characters. A record's code is its index plus the kind's first_code, and the mappings here rest
 * on that sum, with GB2312 positions for Chinese kinds and code page 437 bytes for the other.
 */
#include "fonlib/library/library.h"

#include <algorithm>
#include <cstdio>

#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/numbers.h"
#include "fonlib/output/paths.h"
#include "format/bdf_glyph.h"
#include "format/cp437.h"

namespace fonedit::fonlib {

LibraryKind kind_by_name(const std::string& name) {
    if (std::optional<LibraryKind> kind = library_kind_named(name)) return *kind;
    throw FonlibError("unknown library kind '" + name + "' (known: " + library_kind_names() + ")");
}

// An override wins outright: the path is then not looked at, even if its name tells another kind.
LibraryKind kind_of_path(const std::string& path, const std::string& kind_override) {
    if (!kind_override.empty()) return kind_by_name(kind_override);
    if (std::optional<LibraryKind> kind = library_kind_of_file_name(base_name(path))) return *kind;
    throw FonlibError("cannot tell the library kind of '" + path + "': it is no library's own file name (" +
                      library_file_names() + "); give --kind (" + library_kind_names() + ")");
}

ZoneRange parse_zone_range(const std::string& text) {
    const size_t dash = text.find('-');
    // Without a dash, substr(0, npos) is the whole text and serves as both ends, so "16" means
    // 16-16.
    const std::string first = text.substr(0, dash), last = dash == std::string::npos ? first : text.substr(dash + 1);
    std::optional<long long> a = whole_number(first, 1, kZoneCount), b = whole_number(last, 1, kZoneCount);
    if (!a || !b || *a > *b) {
        throw FonlibError("bad zone range '" + text + "': want A-B with 1 <= A <= B <= 94");
    }
    return ZoneRange{static_cast<int>(*a), static_cast<int>(*b)};
}

// The index is not checked: `i` must be below record_count(), or the scan reads past the data.
bool Library::record_empty(int i) const {
    const uint8_t* r = record(i);
    return std::all_of(r, r + kind.record_bytes(), [](uint8_t b) { return b == 0; });
}

char32_t Library::code_point(int record) const {
    return kind.chinese() ? gb2312_code_point(code_of(record)) : cp437_code_point(code_of(record));
}

std::string Library::code_label(int record) const {
    char text[16];
    if (kind.chinese()) {
        QuWei q = quwei_of(code_of(record));
        std::snprintf(text, sizeof text, "%02d-%02d", q.zone, q.pos);
    } else {
        std::snprintf(text, sizeof text, "0x%02X", code_of(record));
    }
    return text;
}

// The bound is the kind's max_records, not the records loaded, so a caller must still compare the
// result with record_count(). With a first_code of 1410 (16-01), position 846 (10-01) gives -564
// and so -1.
int Library::record_of_code_point(char32_t cp) const {
    int code = kind.chinese() ? gb2312_position(cp) : cp437_code(cp);
    if (code < 0) return -1;
    int record = code - kind.first_code;
    return record >= 0 && record < kind.max_records ? record : -1;
}

RecordSpan records_in_zones(const Library& library, const ZoneRange& zones) {
    const int count = library.coded_records();
    if (!library.kind.chinese()) return RecordSpan{0, count};
    int first = position_of(zones.first, 1) - library.kind.first_code;
    int last = position_of(zones.last, kZoneSize) + 1 - library.kind.first_code;
    // Clamping turns zones outside the library into an empty span: with a first_code of 1410,
    // zones 1-15 give -1410 and 0, both clamped to 0. Zone 16 gives 0 and 94, cut to the count in
    // a shorter file.
    return RecordSpan{std::clamp(first, 0, count), std::clamp(last, 0, count)};
}

int library_ascent(const LibraryKind& kind) {
    return kind.font.height - bdf_descent(kind.chinese(), kind.font.height);
}

}  // namespace fonedit::fonlib
