/*
 * Turns a record into a BDF glyph name and a glyph name back into a code. Writing takes the
 * record's character where it has one of its own and falls back on its zone or byte code; reading
 * tries the Unicode spellings first, then the zone and byte ones, and gives nothing for a name
 * that fits none.
 */
#include "fonlib/library/glyph_names.h"

#include <cstdio>

#include "fonlib/output/numbers.h"
#include "format/ascii.h"

namespace fonedit::fonlib {

namespace {

// The value of `digits` hex digits from text[from] to the end; -1 unless
// that is exactly what the rest of the text is.
long hex_value(const std::string& text, size_t from, size_t min_digits, size_t max_digits) {
    // Without this the unsigned subtraction below would wrap round for a text shorter than `from`.
    if (text.size() < from) return -1;
    const size_t digits = text.size() - from;
    if (digits < min_digits || digits > max_digits) return -1;
    long value = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const int d = hex_digit(text[i]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

// The -1 of hex_value fails here too, so callers need no check of their own for bad digits.
bool is_scalar_value(long cp) { return cp >= 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

std::optional<NamedCode> zone_name(const std::string& name) {
    // "zoneZZ_PP"
    if (name.size() != 9 || name.compare(0, 4, "zone") != 0 || name[6] != '_') return std::nullopt;
    std::optional<long long> zone = whole_number(name.substr(4, 2), 1, kZoneCount);
    std::optional<long long> pos = whole_number(name.substr(7, 2), 1, kZoneSize);
    // A plus sign is refused here, so "zone+1_01" names nothing even if the number parser takes
    // it.
    if (!zone || !pos || name[4] == '+' || name[7] == '+') return std::nullopt;
    return NamedCode{NamedCode::kGb2312Position, position_of(static_cast<int>(*zone), static_cast<int>(*pos))};
}

std::optional<NamedCode> byte_name(const std::string& name) {
    // "charN", N without sign or leading zeros
    if (name.size() < 5 || name.size() > 7 || name.compare(0, 4, "char") != 0) return std::nullopt;
    const std::string digits = name.substr(4);
    // One spelling for each byte: "char7" is read, "char07" is not, and "char0" passes because its
    // zero stands alone.
    if (digits[0] < '0' || digits[0] > '9' || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    std::optional<long long> code = whole_number(digits, 0, 255);
    if (!code) return std::nullopt;
    return NamedCode{NamedCode::kByte, static_cast<long>(*code)};
}

}  // namespace

std::string bdf_glyph_name(const Library& library, int record) {
    char text[32];
    const char32_t cp = library.code_point(record);
    // User zones have private use values, so 10-01 (U+E000) becomes "zone10_01" and not "uniE000".
    if (cp != 0 && !is_private_use(cp)) {
        std::snprintf(text, sizeof text, cp > 0xFFFF ? "u%05X" : "uni%04X", static_cast<unsigned>(cp));
    } else if (!library.kind.chinese()) {
        std::snprintf(text, sizeof text, "char%d", library.code_of(record));
    } else {
        const QuWei q = quwei_of(library.code_of(record));
        std::snprintf(text, sizeof text, "zone%02d_%02d", q.zone, q.pos);
    }
    return text;
}

std::optional<NamedCode> code_of_glyph_name(const std::string& name) {
    if (name.rfind("uni", 0) == 0) {
        const long cp = hex_value(name, 3, 4, 4);
        if (is_scalar_value(cp)) return NamedCode{NamedCode::kUnicode, cp};
        return std::nullopt;
    }
    // Four digits at least: "u41" gives nothing, "u1F600" gives 0x1F600.
    if (name.rfind("u", 0) == 0 && name.size() > 1 && hex_digit(name[1]) >= 0) {
        const long cp = hex_value(name, 1, 4, 6);
        if (is_scalar_value(cp)) return NamedCode{NamedCode::kUnicode, cp};
        return std::nullopt;
    }
    if (std::optional<NamedCode> zone = zone_name(name)) return zone;
    return byte_name(name);
}

}  // namespace fonedit::fonlib
