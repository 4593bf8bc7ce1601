// A program with one library open in the editor, on real glyph data.
#pragma once

#include <memory>
#include <string>

#include "support/test_rig.h"

namespace fonedit::testing {

// Bytes of a library of `records` records whose glyphs are taken from
// Unifont (16x16 Hanzi from U+4E00 on, scaled or placed to fit the size).
std::string unifont_library(int font_index, int records);

struct OpenLibrary {
    TempDir dir;
    std::unique_ptr<TestRig> rig;

    // Writes the library file and opens it as the editor does (no keys read).
    ProgramProbe open(int font_index, int records);
    // Opens the library file of `font_index` already written into `dir`.
    ProgramProbe open_written(int font_index);
    ProgramProbe program() { return rig->probe(); }
    std::string file_bytes() const;
    std::string path;
};

}  // namespace fonedit::testing
