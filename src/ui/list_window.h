// A framed rectangle of text cells whose items are laid out in rows and
// columns, optionally with a movable selection: the status box and the
// font list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "store/font_table.h"

namespace fonedit {

class LabelBand;

struct ListWindow {
    enum Kind : int16_t { kPlainText = 1, kFilePaths = 2 };

    std::vector<const std::string*> items;
    int16_t top = 0, left = 0;
    int16_t rows = 1;
    int16_t inner_width = 0;
    int16_t item_width = 0, item_gap = 0;
    int16_t columns = 1;
    int16_t count = 0;
    int16_t text_color = 7, selected_text_color = 7;
    int16_t frame_color = 7;
    int32_t band_color = 0, selected_band_color = 0;
    int32_t frame_background = 0;
    uint8_t frame_chars[6] = {0x80, 0x82, 0x86, 0x88, 0x8A, 0x89};
    int16_t current_row = 0, current_column = 0;
    bool has_on_change = false;  // the font list's on_font_list_change
    Kind kind = kPlainText;

    int band_start(int j) const { return left + j * item_width + (j + 1) * item_gap; }
    int band_end(int j) const { return left + (j + 1) * (item_width + item_gap); }
    int selected_item() const { return current_row * columns + current_column; }
};

// The two windows of the font list's screen: the status box over the six
// status lines, the font list over the libraries found.
void set_up_status_window(ListWindow& w, const std::array<std::string, 6>& status_lines);
void set_up_font_list_window(ListWindow& w, const FontCatalogue& catalogue);

// The window's rows cleared and its frame drawn.
void draw_window_frame(LabelBand& labels, const ListWindow& w);
// Item k in its normal or its selected colours; every item in its normal ones.
void draw_list_item(LabelBand& labels, const ListWindow& w, int k, bool selected);
void draw_list_items(LabelBand& labels, const ListWindow& w);

// An arrow key moves the selection, wrapping around in its row or column
// and never onto a place the incomplete last row does not fill. false for
// every other key, which leaves it.
bool move_selection(ListWindow& w, KeyCode key);

}  // namespace fonedit
