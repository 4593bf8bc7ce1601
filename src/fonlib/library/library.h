// A font library in memory: which of the known libraries it is, where its
// first record sits among the character codes, and its records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/gb2312.h"
#include "format/library_kinds.h"

namespace fonedit::fonlib {

// The Private Use Area, where code page 936 puts GB2312's user zones:
// codes, but no characters of their own.
constexpr bool is_private_use(char32_t cp) { return cp >= 0xE000 && cp <= 0xF8FF; }

// The library named `name` (a kind such as "chs24", a file name such as
// "CHS24.FON", or "CHS16.AUX"); throws FonlibError naming the known kinds.
LibraryKind kind_by_name(const std::string& name);
// The kind given by `--kind`, or else the one the file name tells; throws
// FonlibError when neither tells one.
LibraryKind kind_of_path(const std::string& path, const std::string& kind_override);

// Ascent of a library's glyphs above the baseline (FONT_ASCENT of its BDF).
int library_ascent(const LibraryKind& kind);

// Inclusive range of GB2312 zones.
struct ZoneRange {
    int first = 1;
    int last = kZoneCount;
    bool contains(int zone) const { return zone >= first && zone <= last; }
};
// "A-B" or "A", 1 <= A <= B <= 94; throws FonlibError otherwise.
ZoneRange parse_zone_range(const std::string& text);

struct Library {
    LibraryKind kind;
    std::vector<uint8_t> data;  // whole records only
    size_t trailing_bytes = 0;  // a partial record at the end of the file, ignored

    int record_count() const { return static_cast<int>(data.size() / kind.record_bytes()); }
    // Records that have a code: every one of a library read from a file,
    // which is refused when it is longer.
    int coded_records() const { return std::min(record_count(), kind.max_records); }
    const uint8_t* record(int i) const { return data.data() + static_cast<size_t>(i) * kind.record_bytes(); }
    bool record_empty(int i) const;
    int code_of(int record) const { return kind.first_code + record; }
    // The Unicode character of a record, 0 when its code holds none.
    char32_t code_point(int record) const;
    // "16-01" for a GB2312 position, "0x41" for a byte.
    std::string code_label(int record) const;
    // The record that holds Unicode character cp, -1 when none may.
    int record_of_code_point(char32_t cp) const;
    // Zone of a record of a Chinese library.
    int zone_of(int record) const { return quwei_of(code_of(record)).zone; }
};

// Records [first, last) of the library that lie in the zones (all records
// of the ASCII library, which has no zones); never one without a code.
struct RecordSpan {
    int first = 0;
    int last = 0;
    bool empty() const { return first >= last; }
};
RecordSpan records_in_zones(const Library& library, const ZoneRange& zones);

}  // namespace fonedit::fonlib
