/*
 * Turns UTF-8 text into the characters it asks for, finds the record of each in a font library or
 * its continuation, and words the result for people. Text goes through code_points_of, which
 * rejects malformed input, and characters_of, which drops repeats and line ends. find_character
 * then maps a character to a code and the code to a record, and why_lacking explains the
 * CharacterPlace it returns. That place points at the library it was found in, so the library must
 * outlive it.
 */
#include "fonlib/library/characters.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "fonlib/output/fonlib_error.h"
#include "format/cp437.h"
#include "format/utf8.h"

namespace fonedit::fonlib {

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

// Expects a sequence already checked by utf8_sequence_length. The mask keeps the lead byte's
// payload and each later byte adds six bits: E5 9B BD gives 5, then 0x15B, then 0x56FD.
char32_t decode(const std::string& text, size_t at, size_t length) {
    // Unsigned, so bytes from 0x80 up do not turn negative when widened.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length == 1) return byte(0);
    char32_t cp = byte(0) & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) cp = cp << 6 | (byte(i) & 0x3F);
    return cp;
}

// Why a code lies past the library's records: in the continuation, which
// was not there to look in (no CHS16.AUX beside CHS16), or in none.
std::string no_record(const Library& library, int code) {
    // code_label takes a record number, so the code is first made relative to the library's first
    // code, even though the result lies outside its records.
    const std::string label = library.code_label(code - library.kind.first_code);
    const std::optional<LibraryKind> next = continuation_kind(library.kind);
    if (next && code >= next->first_code && code < next->first_code + next->max_records) {
        return label + ", kept in " + next->label + ", and there is none beside the library";
    }
    return label + ", which " + library.kind.label + " has no record for";
}

}  // namespace

char32_t full_width_form(char32_t cp) {
    if (cp == 0x20) return 0x3000;  // the ideographic space
    // 'A', 0x41, becomes 0xFF21; 0 means the character has no full-width form.
    return cp > 0x20 && cp < 0x7F ? cp - 0x20 + 0xFF00 : 0;
}

bool is_blank_character(char32_t cp) { return cp == 0x20 || cp == 0xA0 || cp == 0x3000; }

bool has_own_shape(char32_t cp) {
    // Leaves out control characters, private use and blanks, which would show nothing meaningful
    // when printed in a message.
    return cp > 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) && !is_private_use(cp) && !is_blank_character(cp);
}

std::u32string code_points_of(const std::string& utf8, const std::string& what) {
    std::u32string text;
    for (size_t at = 0; at < utf8.size();) {
        const size_t length = utf8_sequence_length(utf8, at);
        // The byte number in the message counts from 1. A length of 0 has to stop here, since the
        // loop would not advance.
        if (length == 0) throw FonlibError(what + ": byte " + std::to_string(at + 1) + " is not UTF-8");
        text += decode(utf8, at, length);
        at += length;
    }
    return text;
}

// Keeps the order of first appearance, so "ABA" gives A, B; the set serves only to spot repeats.
std::vector<char32_t> characters_of(const std::string& utf8, const std::string& what) {
    std::vector<char32_t> characters;
    std::set<char32_t> seen;
    const std::u32string text = code_points_of(utf8, what);
    for (const char32_t cp : text) {
        // A byte order mark is no character, at the start or where files were joined.
        const bool skipped = cp == '\n' || cp == '\r' || cp == kByteOrderMark;
        if (!skipped && seen.insert(cp).second) characters.push_back(cp);
    }
    return characters;
}

std::string record_title(const Library& library, int record, const std::string& codes) {
    std::string title = library.code_label(record) + codes;
    const char32_t cp = library.code_point(record);
    // A code point of 0 marks a record that stands for no character.
    if (cp == 0) return title + ", no character";
    char code[16];
    std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(cp));
    title += code;
    if (is_private_use(cp)) return title + ", user-defined";
    if (is_blank_character(cp)) return title + " (space)";
    // Control characters get here too, and are titled by their code alone.
    return has_own_shape(cp) ? title + " " + utf8_of(cp) : title;
}

// The checks run from the general to the particular: a code at all, a record within the kind's
// range, a record within this file's actual length, then ink in it. Each result but kNoCode
// carries the code, which why_lacking needs for kNoRecord.
CharacterPlace find_character(const Library& library, char32_t cp, const Library* continuation) {
    const int code = library.kind.chinese() ? gb2312_position(cp) : cp437_code(cp);
    if (code < 0) return CharacterPlace{CharacterPlace::kNoCode, &library, -1, -1};
    const Library* in = &library;
    // Only codes past the library's last possible record move on to the continuation. If
    // first_code is 0 and max_records 100, code 120 becomes record 20 of a continuation starting
    // at 100.
    if (continuation && code - library.kind.first_code >= library.kind.max_records) in = continuation;
    const int record = code - in->kind.first_code;
    if (record < 0 || record >= in->kind.max_records) return CharacterPlace{CharacterPlace::kNoRecord, in, -1, code};
    if (record >= in->record_count()) return CharacterPlace{CharacterPlace::kPastTheEnd, in, record, code};
    // An empty record is the proper glyph of a space, so blanks count as found.
    if (in->record_empty(record) && !is_blank_character(cp)) {
        return CharacterPlace{CharacterPlace::kEmptyRecord, in, record, code};
    }
    return CharacterPlace{CharacterPlace::kGlyph, in, record, code};
}

std::string character_name(char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    return has_own_shape(cp) ? "'" + utf8_of(cp) + "' " + code : std::string(code);
}

std::string why_lacking(const Library& library, char32_t cp, const CharacterPlace& place) {
    const Library& in = place.library ? *place.library : library;
    // Compares addresses, so pass the same library object that find_character was given.
    const bool in_continuation = &in != &library;
    switch (place.what) {
        case CharacterPlace::kGlyph:
            return "";
        case CharacterPlace::kEmptyRecord:
            return in.code_label(place.record) + ", an empty record" + (in_continuation ? " of " + in.kind.label : "");
        case CharacterPlace::kPastTheEnd:
            return in.code_label(place.record) + ", past the end of " + (in_continuation ? in.kind.label : "the file");
        case CharacterPlace::kNoRecord:
            // With a continuation of the matching kind at hand, a code in its range never ends up
            // here, which is why no_record can say there is none beside the library.
            return no_record(library, place.code);
        case CharacterPlace::kNoCode:
            break;
    }
    std::string why = std::string("no ") + (library.kind.chinese() ? "GB2312" : "code page 437") + " code";
    const char32_t wide = full_width_form(cp);
    // A wide of 0 means no full-width form to suggest, and the hint is added only if the library
    // has a record for that form.
    const int record = wide ? library.record_of_code_point(wide) : -1;
    if (record >= 0) why += " (its full-width form " + character_name(wide) + " is at " + library.code_label(record) + ")";
    return why;
}

}  // namespace fonedit::fonlib
