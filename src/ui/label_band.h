// The label band: every status and dialog text reaches the screen through
// it. It holds the text of the next label, the message line (80 bytes and
// a NUL), and draws it into a band of text cells, merging the band's
// colour into the freshly drawn text. The program owns one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fonedit {

class Console;
class DisplaySurface;

class LabelBand {
public:
    static constexpr std::size_t kLineBytes = 81;

    LabelBand(DisplaySurface& surface, Console& console) : surface_(surface), console_(console) {}
    LabelBand(const LabelBand&) = delete;
    LabelBand& operator=(const LabelBand&) = delete;

    // The message line: at most 80 bytes of `text` (which may be the line itself).
    void set(const char* text);
    void format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void clear();  // every byte 0
    char (&line())[kLineBytes] { return line_; }

    // The message line in the text cells from (top_row, left_col) to
    // (bottom_row, right_col) over a band of `band_color`. Every BEL of the
    // text sounds the bell, and so does a band copy that cannot be had
    // (the text is then drawn without the band's colour).
    void draw(int top_row, int left_col, int bottom_row, int right_col, int text_color, int band_color);
    // As draw(), but what the band still shows is not drawn again: when
    // this call last drew a label in the same place and colours and
    // nothing has written in its band since (the surface watches it), only
    // the text cells that differ from that label are drawn, and the
    // surface is left as draw() leaves it. For labels drawn at every key
    // whose text seldom changes, or changes in a few cells.
    void draw_unless_shown(int top_row, int left_col, int bottom_row, int right_col, int text_color, int band_color);
    // The console bell.
    void beep();

    DisplaySurface& surface() { return surface_; }

private:
    // draw(); returns the text cells put straight onto the band, or -1.
    int draw_label(int top_row, int left_col, int bottom_row, int right_col, int text_color, int band_color);

    // A label draw_unless_shown() drew, under the surface's watch.
    struct Shown {
        uint64_t watch = 0;
        int place[6] = {};  // its arguments
        int text_row = 0, text_column = 0;  // where it left the text cursor
        char line[kLineBytes] = {};
    };
    // Draws the cells of line_ that differ from shown.line; false, with
    // nothing drawn, when the two do not fill the same cells alike.
    bool draw_changed_cells(const Shown& shown, int band_color, int right_col);

    DisplaySurface& surface_;
    Console& console_;
    char line_[kLineBytes] = {};
    std::vector<uint8_t> band_image_;  // the band's copy, kept so that a label costs no allocation
    Shown shown_[2];  // as many as the surface keeps watches
    int next_shown_ = 0;
};

}  // namespace fonedit
