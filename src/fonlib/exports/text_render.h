// A text set in the libraries, as a preview of what a display shows:
// Hanzi and symbols from a Chinese library (CHS16's zones 88 to 94 from
// CHS16.AUX), ASCII from the ASCII library (or, without one, the
// full-width forms of zone 3), line after line.
#pragma once

#include <string>
#include <vector>

#include "fonlib/library/glyph_set.h"
#include "fonlib/library/library.h"
#include "format/indexed_image.h"

namespace fonedit::fonlib {

enum TextColour : uint8_t { kTextPaper, kTextInk, kTextBox };

struct TextPicture {
    IndexedImage image{0, 0, {}};
    int characters = 0;                // set, spaces included
    std::vector<std::string> missing;  // each character drawn as an empty box, once, named with why
};

// The libraries a text is set in; the continuation and the ASCII library may be null.
struct TextLibraries {
    const Library& main;                    // the Chinese library, or the ASCII one alone
    const Library* continuation = nullptr;  // CHS16.AUX beside CHS16
    const Library* ascii = nullptr;         // the ASCII library beside a Chinese one
};

// `text` with its line breaks. Each dot is `scale` pixels square (0: as
// many as make a line at least 48 pixels high); cells stand side by side,
// centred in the height of the line. A character neither library has is
// an empty box of its cell; a space that neither has (CHS24 has no zone 1)
// is blank. Throws FonlibError when the picture would be too large.
TextPicture render_text(const TextLibraries& libraries, const std::u32string& text, int scale);

// `text` set in a glyph set (the sources merged, its characters asked):
// each glyph its own width, a character the set lacks an empty box
// `missing_width` wide (the first source's cell), named as `set.lacking` names it.
TextPicture render_glyph_set(const GlyphSet& set, int missing_width, const std::u32string& text, int scale);

// The text of the command line: "\n" for a line break, "\\" for a backslash.
std::string unescape_text(const std::string& text);

}  // namespace fonedit::fonlib
