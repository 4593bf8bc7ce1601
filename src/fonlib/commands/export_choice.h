// What every export that picks characters shares: the characters asked
// with --chars or --chars-file, and the report of those no source has.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "fonlib/commands/arguments.h"
#include "fonlib/library/library.h"

namespace fonedit::fonlib {

struct AskedCharacters {
    bool subset = false;               // --chars or --chars-file was given
    std::vector<char32_t> characters;  // in their order, as asked
};

// Throws FonlibError for both options at once, for --zones beside them, and
// for text that is no UTF-8 or names no character.
AskedCharacters asked_characters(const ParsedArguments& a);

// --name, or the library's own identifier ("chs16"); throws FonlibError
// for a name that cannot begin a C identifier.
std::string c_name_option(const ParsedArguments& a, const LibraryKind& kind);

void report_lacking(std::ostream& err, const std::string& path, const std::vector<std::string>& lacking, bool left_out);

}  // namespace fonedit::fonlib
