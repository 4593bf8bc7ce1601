/*
 * Resolves names and indexes to library kinds from one constant table of seven entries.
 * kind_for_index copies an entry and adds the label, first code and record counts that make it a
 * LibraryKind. The continuation file has no entry: it is derived from CHS16's, so the lookups that
 * can return it compare its name separately. Nothing here opens a file or keeps changing state, so
 * calls may come in any order.
 */
#include "format/library_kinds.h"

#include <array>

#include "format/ascii.h"
#include "format/gb2312.h"

namespace fonedit {

namespace {

constexpr int kSongFirstIndex = 15 * kZoneSize;  // the Hanzi libraries begin at zone 16
constexpr int kSymbolLastZone = 15;              // the symbol library's zones end where theirs begin
constexpr int kHanziLastZone = 87;

// Indexed directly by FontIndex, so the entries must stay in that enum's order.
constexpr std::array<FontKind, kFontCount> kFontKinds = {{
    {"CHS16.FON", true, kStyleSong, false, 0, 32, 16, 16, kChs16MainRecords},
    // The ASCII library's style is stored as 2 and never shown.
    {"ASC12x24.FON", false, kStyleKai, true, 0, 36, 12, 24, kAsciiRecords},
    {"CHA24.FON", true, kStyleSymbols, false, 0, 72, 24, 24, 0},
    {"CHS24.FON", true, kStyleSong, false, kSongFirstIndex, 72, 24, 24, 0},
    {"CHK24.FON", true, kStyleKai, false, kSongFirstIndex, 72, 24, 24, 0},
    {"CHH24.FON", true, kStyleHei, false, kSongFirstIndex, 72, 24, 24, 0},
    {"CHF24.FON", true, kStyleFangSong, false, kSongFirstIndex, 72, 24, 24, 0},
}};

const char kChs16AuxName[] = "CHS16.AUX";

// The index is not checked: it must be 0 to kFontCount - 1.
LibraryKind kind_for_index(int index) {
    LibraryKind k;
    k.font = kFontKinds[static_cast<size_t>(index)];
    k.label = k.font.kind_name();
    k.first_code = k.font.first_index;
    if (index == kChs16 || index == kAsc12x24) {
        k.build_records = k.font.fixed_records;
        k.max_records = k.font.fixed_records;
    } else if (index == kCha24) {
        // The symbol zones and the user zones after them: the Hanzi
        // libraries take over at zone 16.
        k.build_records = kSymbolLastZone * kZoneSize;
        k.max_records = kPositionCount;
    } else {
        // For CHS24 this is 87 zones less the first 15: 8178 - 1410 = 6768 records.
        k.build_records = kHanziLastZone * kZoneSize - k.first_code;
        k.max_records = kPositionCount - k.first_code;
    }
    return k;
}

// Keeps CHS16's glyph size and layout and replaces only the label and the range. Record 0 is code
// 8178, and 8178 + 658 = 8836 ends zone 94. The copied font.fixed_records still says 8178, so the
// file's own count is in build_records and max_records.
LibraryKind chs16_aux_kind() {
    LibraryKind k = kind_for_index(kChs16);
    k.label = kChs16AuxName;
    k.first_code = kChs16MainRecords;
    k.build_records = kChs16AuxRecords;
    k.max_records = kChs16AuxRecords;
    return k;
}

}  // namespace

std::string FontKind::kind_name() const {
    const std::string file = file_name;
    return file.substr(0, file.find('.'));
}

const FontKind& font_kind(int index) { return kFontKinds[static_cast<size_t>(index)]; }

int find_font_kind(const std::string& name) {
    // Only one leading backslash is dropped, and the empty name is tested before its first
    // character is read.
    const std::string wanted = upper(!name.empty() && name[0] == '\\' ? name.substr(1) : name);
    for (int i = 0; i < kFontCount; ++i) {
        const FontKind& k = font_kind(i);
        if (upper(k.kind_name()) == wanted || upper(k.file_name) == wanted) return i;
    }
    return -1;
}

std::optional<LibraryKind> library_kind_named(const std::string& name) {
    // Tested first because find_font_kind knows only the table and would answer -1.
    if (equal_ignoring_case(name, kChs16AuxName)) return chs16_aux_kind();
    const int index = find_font_kind(name);
    if (index < 0) return std::nullopt;
    return kind_for_index(index);
}

std::optional<LibraryKind> library_kind_of_file_name(const std::string& file_name) {
    if (equal_ignoring_case(file_name, kChs16AuxName)) return chs16_aux_kind();
    for (int i = 0; i < kFontCount; ++i) {
        if (equal_ignoring_case(font_kind(i).file_name, file_name)) return kind_for_index(i);
    }
    return std::nullopt;
}

std::optional<LibraryKind> continuation_kind(const LibraryKind& kind) {
    // The label is compared, not the font: the continuation carries CHS16's font entry too, and
    // must not be given a continuation of its own.
    if (kind.label != font_kind(kChs16).kind_name()) return std::nullopt;
    return chs16_aux_kind();
}

std::string library_kind_names() {
    std::string list;
    for (const FontKind& k : kFontKinds) list += (list.empty() ? "" : ", ") + k.kind_name();
    return list + ", " + kChs16AuxName;
}

std::string library_file_names() {
    std::string list;
    for (const FontKind& k : kFontKinds) list += (list.empty() ? "" : ", ") + std::string(k.file_name);
    return list + ", " + kChs16AuxName;
}

uint64_t max_library_bytes(const LibraryKind& kind) {
    // For CHS16, 8178 * 32 + 31 = 261727 bytes. The cast makes the product 64 bits wide.
    return static_cast<uint64_t>(kind.max_records) * kind.record_bytes() + (kind.record_bytes() - 1);
}

}  // namespace fonedit
