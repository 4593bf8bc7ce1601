// What the editing screen should show after each command, worked out in the
// test from the glyphs as read from the library files: the dots of both
// views, the cursor, the block, the clipboard and whether the glyph counts
// as modified.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/dot_picture.h"

namespace fonedit::e2e {

// One of the sample libraries, as the font list offers it when the four
// files CHS16.FON, ASC12x24.FON, CHA24.FON and CHS24.FON are present.
struct SampleLibrary {
    const char* file;
    int list_index;  // position in the font list
    int width, height;
    bool print_layout;
    const char* pick_lines;  // key-script lines that fetch the worked glyph with F2
    int pick_index;          // its GlyphIndex
    int record_bytes() const { return width * height / 8; }
};

inline void PrintTo(const SampleLibrary& lib, std::ostream* out) { *out << lib.file; }

struct Dot {
    int x, y;
};

struct EditorModel {
    const SampleLibrary* lib = nullptr;
    int glyph_index = 0;
    DotPicture main, aux, saved;
    int cursor_x = 0, cursor_y = 0, aux_cursor_x = 0, aux_cursor_y = 0;
    int marked = 0;  // 0 none, 1 anchor only, 2 block
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool modified = false;
    bool clip_valid = false;
    DotPicture clip;
    int bells = 0;

    // A library opened on its first glyph; the aux view is emptied unless kept.
    void open(const SampleLibrary& library, const DotPicture& first, bool keep_aux);
    // A glyph read from the file into the main view.
    void read(const DotPicture& glyph);
    // The cells that show in the block colours.
    DotPicture marked_cells() const;

    void toggle_dot();
    void invert_dots();
    void fill_dots();
    void clear_dots();
    void mirror_dots();
    void rotate_glyph();
    void restore_glyph();
    void toggle_block_mark();
    void copy_block();
    void cut_block();
    void paste_block();
    void exchange_views();
    void copy_aux_to_main();
    // One shift of the F9 (insert) or Shift-F9 (remove) mode; direction is
    // one of "Up", "Down", "Left", "Right".
    void shift(bool insert, const std::string& direction);
    // A mouse stroke seen at these dots in turn: set (left) or clear (right).
    void stroke(bool set, const std::vector<Dot>& dots);

private:
    void for_block(void (*change)(DotPicture&, int, int));
};

}  // namespace fonedit::e2e
