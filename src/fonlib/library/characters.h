// Characters asked of a library by their Unicode values (a subset to
// export, a text to set): where each one's glyph lies, and why a library
// lacks one, named so that its user can find it.
#pragma once

#include <string>
#include <vector>

#include "fonlib/library/library.h"

namespace fonedit::fonlib {

// Spaces, whose glyphs are empty by nature: U+0020, U+00A0 and U+3000.
bool is_blank_character(char32_t cp);
// A character that shows as itself in text: no space, control or private use.
bool has_own_shape(char32_t cp);
// The full-width form of a printable ASCII character ('Ａ' for 'A', the
// ideographic space for a space), 0 for any other character.
char32_t full_width_form(char32_t cp);

// The characters of UTF-8 text in their order, each once; line breaks
// (LF, CR) and byte order marks (U+FEFF, wherever they stand) are no
// characters. Throws FonlibError naming `what` and the byte where the text is no UTF-8.
std::vector<char32_t> characters_of(const std::string& utf8, const std::string& what);

struct CharacterPlace {
    enum What { kGlyph, kNoCode, kNoRecord, kPastTheEnd, kEmptyRecord } what = kNoCode;
    const Library* library = nullptr;  // whose record it is: the library or its continuation
    int record = -1;  // of kGlyph, kPastTheEnd and kEmptyRecord
    int code = -1;    // of all but kNoCode: its GB2312 position or byte
};
// Where a character's glyph lies in the library, or in its continuation
// (CHS16.AUX, which may be null) for a code past the library's records.
// A record of a space is its glyph, empty or not; another empty record is
// no glyph.
CharacterPlace find_character(const Library& library, char32_t cp, const Library* continuation = nullptr);

// A record named by its code and character: "16-01 U+554A 啊", "10-01
// U+E000, user-defined", "02-01, no character", "0x20 U+0020 (space)";
// `codes` follows the code label ("16-01 GB2312 B0A1 U+554A 啊").
std::string record_title(const Library& library, int record, const std::string& codes = "");

// The characters of UTF-8 text, every one in its order. Throws
// FonlibError naming `what` and the byte where the text is no UTF-8.
std::u32string code_points_of(const std::string& utf8, const std::string& what);

// "'啊' U+554A", or "U+E000" for a character without a shape of its own.
std::string character_name(char32_t cp);
// Why the library lacks the character: "no GB2312 code (its full-width
// form 'Ａ' U+FF21 is at 03-33)", "01-02, which CHS24 has no record for",
// "88-01, kept in CHS16.AUX, and there is none beside the library",
// "16-01, an empty record", "16-01, past the end of the file" (or "of
// CHS16.AUX").
std::string why_lacking(const Library& library, char32_t cp, const CharacterPlace& place);

}  // namespace fonedit::fonlib
