// A text set in the libraries, as a preview of what a display shows:
// Hanzi and symbols from a Chinese library, ASCII from the ASCII library
// (or, without one, the full-width forms of zone 3), line after line.
#pragma once

#include <string>
#include <vector>

#include "fonlib/library.h"
#include "format/indexed_image.h"

namespace fonedit::fonlib {

enum TextColour : uint8_t { kTextPaper, kTextInk, kTextBox };

struct TextPicture {
    IndexedImage image{0, 0, {}};
    int characters = 0;                // set, spaces included
    std::vector<std::string> missing;  // each character drawn as an empty box, once, named with why
};

// `text` with its line breaks; `ascii` may be null. Each dot is `scale`
// pixels square; cells stand side by side, centred in the height of the
// line. A character neither library has is an empty box of its cell.
// Throws FonlibError when the picture would be too large.
TextPicture render_text(const Library& library, const Library* ascii, const std::u32string& text, int scale);

// The text of the command line: "\n" for a line break, "\\" for a backslash.
std::string unescape_text(const std::string& text);

}  // namespace fonedit::fonlib
