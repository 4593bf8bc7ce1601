// Finding the libraries present in the font directory: each of the seven
// files of the table is opened and measured, CHS16.FON handed to the hold
// that keeps it writable for the run, CHS16.AUX looked for.
#pragma once

#include <string>

#include "store/chs16_hold.h"
#include "store/font_table.h"

namespace fonedit {

class DosServices;

// The directory as the resident system names it, without a trailing
// separator (which would be doubled in every path).
std::string font_directory_of(std::string answer);

// Why a directory will show no libraries: it does not exist or is no
// directory. Empty when it is one.
std::string font_directory_problem(DosServices& dos, const std::string& directory);

// The table and catalogue of the libraries in `directory`, filled in
// place: a library whose file cannot be opened or measured is absent.
void discover_libraries(DosServices& dos, const std::string& directory, FontTable& fonts, FontCatalogue& catalogue,
                        Chs16Hold& hold);

}  // namespace fonedit
