// The 640x480 screen of 16 palette colours that everything is drawn on.
// It is the single source of truth: window and headless backends only
// present or save what is here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/zeroed_allocator.h"

namespace fonedit {

enum class RectStyle { kBorder, kFill };
// How put_image puts a copied image down: ORed into the pixels there, in
// place of them, or XORed with them.
enum class ImageAction { kOr, kCopy, kXor };

class DisplaySurface {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 16;
    static constexpr int kTextRows = kHeight / kCellHeight;  // 30
    static constexpr int kTextColumns = kWidth / kCellWidth;  // 80
    static constexpr int kXorText = 0x80;                     // text colour bit: XOR the glyph in

    DisplaySurface();

    // Pixels, palette indices 0-15. Out-of-screen coordinates are ignored.
    const uint8_t* pixels() const { return pixels_.data(); }
    uint8_t pixel(int x, int y) const;
    void plot_pixel(int x, int y, int colour);
    void clear_screen();

    // Rectangles and lines in the current colour. A rectangle is filled
    // (through the fill mask) or drawn as its one-pixel border; corners
    // are inclusive.
    void set_color(int colour);
    int color() const { return colour_; }
    void set_fill_mask(const uint8_t* mask8);  // nullptr: solid
    void rectangle(RectStyle style, int x1, int y1, int x2, int y2);
    void move_to(int x, int y);
    void line_to(int x, int y);
    // `count` lines from (x + k * step, y1) to (x + k * step, y2), k from 0:
    // a grid's lines, the same pixels and pen as drawing them one by one
    // with move_to and line_to, but written row by row.
    void vertical_lines(int x, int step, int count, int y1, int y2);
    // The `count` palette indices of `row` copied into rows y1 to y2 from
    // column x, through the fill mask as a fill goes: a picture built one
    // pixel row at a time, each pixel written once.
    void put_rows(int x, int y1, int y2, const uint8_t* row, int count);
    bool fill_masked() const { return masked_; }

    // Image copy: a buffer of image_size() bytes.
    std::size_t image_size(int x1, int y1, int x2, int y2) const;
    void get_image(int x1, int y1, int x2, int y2, uint8_t* buffer) const;
    void put_image(int x, int y, const uint8_t* buffer, ImageAction action);

    // Text cells of 8x16 pixels, rows and columns counted from 1.
    void set_text_position(int row, int column);
    int text_row() const { return text_row_; }
    int text_column() const { return text_column_; }
    void set_text_color(int colour) { text_colour_ = colour; }
    int text_color() const { return text_colour_; }
    void set_background_color(uint32_t value) { background_ = value; }
    uint32_t background_color() const { return background_; }
    void display_cursor(bool on) { cursor_visible_ = on; }

    // GB2312 text at the text cursor, which advances. output_text stops at
    // NUL and treats CR, LF and BEL as console controls; output_text_n draws
    // exactly `length` bytes, control bytes as glyphs.
    // Returns the number of BEL bytes met (the caller sounds them).
    int output_text(const char* text);
    void output_text_n(const char* text, int length);
    // The text as output_text draws it, every pixel of its cells then ORed
    // with `band` (the colour a label's band was just filled with), in one
    // pass. false, with nothing drawn, when that is not the same as
    // drawing it and ORing the band back: a control byte, XOR text, or
    // text that does not end on the text row by `last_column`.
    bool output_text_on_band(const char* text, int band, int last_column);
    // The text cells output_text_on_band would fill from the text cursor,
    // or -1 when it would draw nothing.
    int cells_on_band(const char* text, int last_column) const;

    // Incremented by every change; backends present when it moved.
    uint64_t generation() const { return generation_; }

    // A few watched rectangles, for drawers that would not draw again what
    // the screen still shows: every drawing here that writes a pixel of
    // one (or may: a whole rectangle drawn into) is noted. watch() begins
    // a new watch of the rectangle (corners inclusive) in place of
    // `renewing` while that one lasts, else of the oldest of the kWatches,
    // and returns its number; unwritten_since() is true while that watch
    // lasts and nothing has written in it since.
    static constexpr int kWatches = 2;
    uint64_t watch(int x1, int y1, int x2, int y2, uint64_t renewing = 0);
    bool unwritten_since(uint64_t watch) const {
        const Watch& w = watches_[watch % kWatches];
        return w.number == watch && !w.written;
    }

private:
    void horizontal_span(int x1, int x2, int y, uint8_t colour);
    void vertical_span(int x, int y1, int y2, uint8_t colour);
    // `band`: ORed into every pixel of a plain (not XOR) cell.
    void draw_glyph_cell(int row, int column, const uint8_t* rows, int width, uint8_t band = 0);
    void put_byte_glyph(uint8_t byte);
    void put_hanzi_glyph(uint8_t first, uint8_t second);
    void advance_cells(int cells);
    // Every change of pixels ends in one of these, with the rectangle it
    // wrote in (clipped or not), or the whole screen.
    void touch(int x1, int y1, int x2, int y2) {
        ++generation_;
        for (Watch& w : watches_)
            if (!w.written && x1 <= w.x2 && x2 >= w.x1 && y1 <= w.y2 && y2 >= w.y1 && x1 <= x2 && y1 <= y2)
                w.written = true;
    }
    void touch_all() { touch(0, 0, kWidth - 1, kHeight - 1); }

    struct Watch {
        uint64_t number = 0;
        int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
        bool written = true;
    };

    // Untouched until drawn on: a run that shows little maps little.
    std::vector<uint8_t, ZeroedAllocator<uint8_t>> pixels_;
    int colour_ = 15;
    uint8_t fill_mask_[8];
    bool masked_ = false;
    int pen_x_ = 0, pen_y_ = 0;
    int text_row_ = 1, text_column_ = 1;
    int text_colour_ = 7;
    uint32_t background_ = 0;
    bool cursor_visible_ = true;
    uint64_t generation_ = 0;
    Watch watches_[kWatches];  // the watch numbered n in watches_[n % kWatches]
    uint64_t watches_begun_ = 0;
};

}  // namespace fonedit
