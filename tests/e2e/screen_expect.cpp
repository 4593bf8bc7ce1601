#include "e2e/screen_expect.h"

#include "platform/display_surface.h"

namespace fonedit::e2e {

int text_mismatches(const Screenshot& shot, int row, int column, const std::string& gb_text, int fg, int bg,
                    int skip_lines) {
    DisplaySurface reference;
    reference.set_text_color(1);
    reference.set_text_position(row, column);
    reference.output_text(gb_text.c_str());
    const int cells = reference.text_column() - column;
    int bad = 0;
    for (int y = (row - 1) * 16 + skip_lines; y < row * 16; ++y)
        for (int x = (column - 1) * 8; x < (column - 1 + cells) * 8; ++x) {
            const int want = reference.pixel(x, y) ? (fg | bg) : bg;
            bad += shot.at(x, y) != want;
        }
    return bad;
}

GridGeometry grid_geometry(int width, int height) {
    GridGeometry g{};
    g.width = width;
    g.height = height;
    g.left = 383 - 4 * width * 2;
    g.top = 192 - 4 * height * 2;
    g.preview_x = 40 - width / 2;
    g.preview_y = 282 - height / 2 - height;
    g.aux_x = 40 - width / 2;
    g.aux_y = 288 - height / 2;
    return g;
}

int grid_mismatches(const Screenshot& shot, const GridGeometry& g, const GlyphLayout& layout,
                    const std::string& record, int cursor_x, int cursor_y) {
    int bad = 0;
    const auto* bits = reinterpret_cast<const uint8_t*>(record.data());
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            if (x == cursor_x && y == cursor_y) continue;
            const int want = layout.get(bits, x, y) ? 4 : 2;
            bool cell_ok = true;
            for (int py = 1; py < 16 && cell_ok; ++py)
                for (int px = 1; px < 16 && cell_ok; ++px)
                    cell_ok = shot.at(g.left + 16 * x + px, g.top + 16 * y + py) == want;
            bad += !cell_ok;
        }
    return bad;
}

int preview_mismatches(const Screenshot& shot, int x0, int y0, const GlyphLayout& layout, const std::string& record) {
    int bad = 0;
    const auto* bits = reinterpret_cast<const uint8_t*>(record.data());
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) bad += shot.at(x0 + x, y0 + y) != (layout.get(bits, x, y) ? 15 : 1);
        bad += shot.at(x0 + layout.width, y0 + y) != 1;
    }
    return bad;
}

}  // namespace fonedit::e2e
