// What the dialogs, the help screen and the code entries leave on the
// screen, and the font directory as a whole before and after a run: the
// expectations of the save, navigation and font-switch tests.
#pragma once

#include <map>
#include <string>

#include "e2e/e2e_support.h"
#include "format/glyph_layout.h"

namespace fonedit::e2e {

// A library of the test font list, which holds the five below in this order
// in one row.
struct ListEntry {
    const char* file;
    int rights;  // Right presses from the first entry
    int width, height;
    bool print_layout;
    int record_bytes() const { return width * height / 8; }
    GlyphLayout layout() const { return GlyphLayout{width, height, print_layout}; }
};
constexpr ListEntry kChs16{"CHS16.FON", 0, 16, 16, false};
constexpr ListEntry kAscii{"ASC12x24.FON", 1, 12, 24, true};
constexpr ListEntry kCha24{"CHA24.FON", 2, 24, 24, false};
constexpr ListEntry kChs24{"CHS24.FON", 3, 24, 24, false};
constexpr ListEntry kChk24{"CHK24.FON", 4, 24, 24, false};

// GB2312 form of a UTF-8 text.
std::string gb(const std::string& utf8);

// Pixels of row `row` from `column` that differ from `bytes` drawn as the
// text system draws them: each byte or Hanzi as its glyph (control bytes
// too, as the character table shows them), glyph pixels in fg, the rest of
// each cell in bg.
int cell_mismatches(const Screenshot& shot, int row, int column, const std::string& bytes, int fg, int bg);
// The same when the colour does not matter: glyph pixels any colour but 0.
int shape_mismatches(const Screenshot& shot, int row, int column, const std::string& bytes);
// Cells of rows first..last, columns first_col..last_col, not all in `colour`.
int unblank_cells(const Screenshot& shot, int first, int last, int first_col, int last_col, int colour = 0);

// A record with every bit flipped: what Shift-F5 makes of a glyph.
std::string inverted(std::string record);

// Key-script lines.
std::string keys(const std::string& name, int times = 1);
// Opens the entry `rights` steps right of the first in the font list.
std::string open_entry(int rights);

// Every file of a directory with its bytes (a subdirectory as "<dir>").
using DirContents = std::map<std::string, std::string>;
DirContents dir_contents(const std::string& dir);
// Names whose contents differ between two snapshots, with a short note.
std::string differences(const DirContents& before, const DirContents& after);

}  // namespace fonedit::e2e
