#include "ui/grid_view.h"

#include <algorithm>
#include <cstring>

#include "platform/display_surface.h"
#include "ui/label_band.h"
#include "ui/status_panel.h"

namespace fonedit {

namespace {

constexpr int kPaneLeft = 127, kPaneTop = 0, kPaneRight = 639, kPaneBottom = 383;
constexpr int kPaneClearBottom = 319;  // takes in the whole ASCII table
constexpr uint8_t kCrossPattern[8] = {0x81, 0x42, 0x24, 0x18, 0x24, 0x42, 0x81, 0x00};

}  // namespace

void draw_cell(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x, int y,
               CellLook look) {
    // A dot outside the glyph has no cell (and no bit in the buffer).
    if (x < 0 || y < 0 || x >= st.width() || y >= st.height()) return;
    const bool set = st.dot(st.main_view, x, y);
    int colour;
    if (st.in_block(x, y))
        colour = set ? c.mark_fg : c.mark_bg;
    else
        colour = set ? c.dots_fg : c.dots_bg;
    if (look == CellLook::kCursor) colour ^= c.cursor_mode();

    const int p = at.pitch();
    const int left = at.cell_left(x), top = at.cell_top(y);
    s.set_color(colour);
    s.rectangle(RectStyle::kFill, left + 1, top + 1, left + p - 1, top + p - 1);
}

void show_cursor(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x, int y) {
    draw_cell(s, st, at, c, x, y, CellLook::kCursor);
}

void hide_cursor(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x, int y) {
    draw_cell(s, st, at, c, x, y, CellLook::kPlain);
}

void draw_block_cells(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c) {
    for (int x = st.block_x0; x <= st.block_x1; ++x)
        for (int y = st.block_y0; y <= st.block_y1; ++y) draw_cell(s, st, at, c, x, y, CellLook::kPlain);
}

void clear_grid_pane(DisplaySurface& s, const ColorScheme& c) {
    s.set_color(c.screen_bg);
    s.set_fill_mask(nullptr);
    s.rectangle(RectStyle::kFill, kPaneLeft, kPaneTop, kPaneRight, kPaneClearBottom);
}

void draw_frames(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c) {
    clear_grid_pane(s, c);
    if (!(st.width() == 64 && st.height() == 64)) {
        s.set_color(c.grid_fg);
        s.set_fill_mask(kCrossPattern);
        s.rectangle(RectStyle::kFill, kPaneLeft, kPaneTop, kPaneRight, kPaneBottom);
        s.set_fill_mask(nullptr);
    }
    s.set_color(c.border_fg);
    s.rectangle(RectStyle::kBorder, kPaneLeft, kPaneTop, kPaneRight, kPaneBottom);

    const int w = st.width(), h = st.height();
    auto preview_frame = [&](int px, int py) { s.rectangle(RectStyle::kBorder, px - 1, py - 1, px + w + 1, py + h); };
    preview_frame(at.main_preview_x, at.main_preview_y);
    preview_frame(at.aux_preview_x, at.aux_preview_y);
    s.rectangle(RectStyle::kBorder, at.grid_left, at.grid_top, at.grid_right(), at.grid_bottom());
}

namespace {

// The colour the plain drawing order leaves set: that of the last set dot
// (row by row), or the lines' when no dot is set.
int last_set_dot_colour(const EditorState& st, const ColorScheme& c) {
    for (int y = st.height() - 1; y >= 0; --y)
        for (int x = st.width() - 1; x >= 0; --x)
            if (st.dot(st.main_view, x, y)) return st.in_block(x, y) ? c.mark_fg : c.dots_fg;
    return c.grid_fg ^ c.dots_bg;
}

constexpr int kMaxPitch = 32;

// Four cells side by side, with the line down after each, for each of the
// sixteen ways four dots (the leftmost the most significant) may be set
// outside a block: a band row put together four cells a copy.
struct CellQuads {
    uint8_t of[16][4 * kMaxPitch];
};

// false for a pitch the band rows are not put together so for.
bool make_quads(const uint8_t (*cells)[kMaxPitch], int p, CellQuads& quads) {
    if (p != 8 && p != 16 && p != 32) return false;
    for (int n = 0; n < 16; ++n)
        // Whole cells of kMaxPitch bytes, each written over by the next.
        for (int k = 0; k < 4; ++k) std::memcpy(quads.of[n] + p * k, cells[(n >> (3 - k)) & 1], kMaxPitch);
    return true;
}

template <int P>
int put_quads_of(const CellQuads& quads, const uint8_t* dots, int w, uint8_t* band_row) {
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const unsigned nibble = (dots[x / 8] >> (x % 8 == 0 ? 4 : 0)) & 0x0F;
        std::memcpy(band_row + P * x, quads.of[nibble], 4 * P);
    }
    return x;
}

// The cells of a row of dots (its bytes, MSB leftmost) put four at a time;
// returns how many, the rest left to a cell at a time.
int put_quads(const CellQuads& quads, int p, const uint8_t* dots, int w, uint8_t* band_row) {
    switch (p) {
    case 8: return put_quads_of<8>(quads, dots, w, band_row);
    case 16: return put_quads_of<16>(quads, dots, w, band_row);
    default: return put_quads_of<32>(quads, dots, w, band_row);
    }
}

}  // namespace

// The interior, its lines and the set dots, each pixel written once: a
// band of cells is one pixel row (the cells' colours between the lines
// down) copied into the band's rows, and the line across below it one row
// of the line colour. The pixels are those of a fill of the whole
// interior, then every line across, every line down and every set cell
// (in the block's colour inside a marked block); the surface's colour
// afterwards is the last one that order sets.
void draw_grid(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c) {
    const int p = at.pitch(), w = st.width(), h = st.height();
    const int left = at.grid_left, top = at.grid_top;
    const int inside = at.grid_right() - left - 1;  // pixels from left + 1 to right - 1
    if (inside <= 0 || h <= 0) return;
    const auto line_colour = static_cast<uint8_t>((c.grid_fg ^ c.dots_bg) & 0x0F);

    // A cell and the line down after it, in each of the three colours a
    // cell may have; the band's row is these one after the other.
    if (p > kMaxPitch || p * w > DisplaySurface::kWidth) return;
    uint8_t cells[3][kMaxPitch];
    const int cell_colours[3] = {c.dots_bg, c.dots_fg, c.mark_fg};
    for (int k = 0; k < 3; ++k) {
        std::memset(cells[k], cell_colours[k] & 0x0F, kMaxPitch);
        cells[k][p - 1] = line_colour;
    }
    // Each cell is put as a whole kMaxPitch bytes, a copy of known size
    // the compiler makes two stores of; the next cell writes over the rest.
    uint8_t line_row[DisplaySurface::kWidth], band_row[DisplaySurface::kWidth + kMaxPitch];
    const int n = inside;  // the last cell's line down is the frame, not drawn here
    std::memset(line_row, line_colour, static_cast<std::size_t>(n));
    CellQuads quads;
    const bool by_quads = !st.layout.print_layout && make_quads(cells, p, quads);
    for (int y = 0; y < h; ++y) {
        // Without a branch on the dots, which follow no pattern a
        // predictor could learn.
        const unsigned block_row = st.in_block(st.block_x0, y) ? 1u : 0u;
        const int from = by_quads && !block_row ? put_quads(quads, p, st.main_view.data() + y * st.layout.line_bytes(), w, band_row) : 0;
        for (int x = from; x < w; ++x) {
            const unsigned on = st.dot(st.main_view, x, y) ? 1u : 0u;
            const unsigned in_block = block_row & static_cast<unsigned>(st.block_x0 <= x) &
                                      static_cast<unsigned>(x <= st.block_x1);
            std::memcpy(band_row + p * x, cells[on + (on & in_block)], kMaxPitch);
        }
        const int band_top = top + p * y + 1, line_y = top + p * (y + 1);
        s.put_rows(left + 1, band_top, band_top + p - 2, band_row, n);
        if (!s.fill_masked()) {
            if (y + 1 < h) s.put_rows(left + 1, line_y, line_y, line_row, n);
            continue;
        }
        // A fill mask left set reaches the cells but not the lines.
        s.set_color(line_colour);
        s.vertical_lines(left + p, p, w - 1, band_top, band_top + p - 2);
        if (y + 1 < h) {
            s.move_to(left + 1, line_y);
            s.line_to(left + inside, line_y);
        }
    }
    // The pen where the last line drawn one by one would leave it.
    if (w > 1)
        s.move_to(left + p * (w - 1), top + p * h - 1);
    else if (h > 1)
        s.move_to(left + inside, top + p * (h - 1));
    s.set_color(last_set_dot_colour(st, c));
}

namespace {

// For each byte of dots, its eight pixels as bytes of 0xFF (dot set) or 0
// in screen order, the most significant bit first.
struct DotSpreads {
    uint8_t bytes[256][8];
    constexpr DotSpreads() : bytes() {
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k) bytes[b][k] = (b & (0x80 >> k)) ? 0xFF : 0x00;
    }
};
constexpr DotSpreads kDotSpreads;

// One row of the preview: the glyph's dots in aux_fg on aux_bg, and the
// blank column after them.
void preview_row(const EditorState& st, const ColorScheme& c, const GlyphBitmap& bitmap, int y, uint8_t* out) {
    const auto on = static_cast<uint8_t>(c.aux_fg & 0x0F), off = static_cast<uint8_t>(c.aux_bg & 0x0F);
    const int w = st.width();
    if (!st.layout.print_layout && w % 8 == 0) {
        const uint8_t* bytes = bitmap.data() + y * st.layout.line_bytes();
        // Eight pixels a word: off, or on where the spread byte is 0xFF.
        constexpr uint64_t kEveryByte = 0x0101010101010101ull;
        const uint64_t off8 = kEveryByte * off, flip8 = kEveryByte * static_cast<uint8_t>(on ^ off);
        for (int k = 0; k < w / 8; ++k) {
            uint64_t spread;
            std::memcpy(&spread, kDotSpreads.bytes[bytes[k]], sizeof spread);
            const uint64_t pixels = off8 ^ (flip8 & spread);
            std::memcpy(out + 8 * k, &pixels, sizeof pixels);
        }
    } else {
        for (int x = 0; x < w; ++x) out[x] = st.dot(bitmap, x, y) ? on : off;
    }
    out[w] = off;
}

void draw_preview(DisplaySurface& s, const EditorState& st, const ColorScheme& c, const GlyphBitmap& bitmap, int px,
                  int py) {
    const int w = st.width(), h = st.height();
    uint8_t row[DisplaySurface::kWidth + 1];
    if (w + 1 > DisplaySurface::kWidth) return;
    for (int y = 0; y < h; ++y) {
        preview_row(st, c, bitmap, y, row);
        s.put_rows(px, py + y, py + y, row, w + 1);  // one column wider than the glyph
    }
    s.set_color(c.aux_bg);
}

}  // namespace

void draw_main_preview(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c) {
    draw_preview(s, st, c, st.main_view, at.main_preview_x, at.main_preview_y);
}

void draw_aux_preview(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c) {
    draw_preview(s, st, c, st.aux_view, at.aux_preview_x, at.aux_preview_y);
}

void draw_main_preview_dot(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c,
                           int x, int y) {
    s.plot_pixel(at.main_preview_x + x, at.main_preview_y + y, st.dot(st.main_view, x, y) ? c.aux_fg : c.aux_bg);
}

void show_changed_dot(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c, int x,
                      int y) {
    draw_main_preview_dot(s, st, at, c, x, y);
    draw_cell(s, st, at, c, x, y, CellLook::kPlain);
}

// Column by column: the order in which the block commands show their dots.
void show_changed_dots(DisplaySurface& s, const EditorState& st, const ScreenLayout& at, const ColorScheme& c,
                       const GlyphRect& dots) {
    for (int x = dots.x0; x <= dots.x1; ++x)
        for (int y = dots.y0; y <= dots.y1; ++y) show_changed_dot(s, st, at, c, x, y);
}

void redraw_views(LabelBand& labels, const EditorState& st, const ScreenLayout& at, const FontDescriptor& font,
                  const ColorScheme& c) {
    DisplaySurface& s = labels.surface();
    draw_grid(s, st, at, c);
    draw_main_preview(s, st, at, c);
    if (st.block_mark != BlockMark::kNone) draw_block_cells(s, st, at, c);
    show_glyph_code(labels, st, font, c);
}

void draw_editing_screen(LabelBand& labels, const EditorState& st, const ScreenLayout& at, const FontDescriptor& font,
                         const ColorScheme& c) {
    DisplaySurface& s = labels.surface();
    draw_labels(labels, st, at, font, c);
    draw_frames(s, st, at, c);
    draw_grid(s, st, at, c);
    draw_main_preview(s, st, at, c);
    draw_aux_preview(s, st, at, c);
    if (st.block_mark != BlockMark::kNone) draw_block_cells(s, st, at, c);
    show_glyph_code(labels, st, font, c);
    show_cursor(s, st, at, c, st.cursor_x, st.cursor_y);
}

}  // namespace fonedit
