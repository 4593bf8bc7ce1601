// Unifont .hex files as fonlib reads them: the format library's reader,
// a malformed file refused like any other bad input of a command.
#pragma once

#include <string>

#include "format/hex_font.h"

namespace fonedit::fonlib {

// Throws FonlibError naming the source and line of a malformed line.
HexFont parse_hex(const std::string& text, const std::string& source_name);
// The same checks, keeping only where each code's glyph is.
HexIndex index_hex(const std::string& text, const std::string& source_name);

}  // namespace fonedit::fonlib
