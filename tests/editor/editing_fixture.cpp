#include "editor/editing_fixture.h"

#include <sstream>
#include <stdexcept>

namespace fonedit::testing {


namespace {

struct Geometry {
    int font;
    int grid_left, grid_top, main_x, main_y, aux_x, aux_y;
};
constexpr Geometry kGeometries[] = {
    {kChs16, 255, 64, 32, 258, 32, 280},
    {kAsc12x24, 287, 0, 34, 246, 34, 276},
    {kChs24, 191, 0, 28, 246, 28, 276},
};

void set_geometry(ProgramProbe p, int font) {
    const Geometry* g = nullptr;
    for (const Geometry& candidate : kGeometries)
        if (candidate.font == font) g = &candidate;
    if (!g) throw std::invalid_argument("no geometry for this library");
    EditorState& s = p.state();
    p.fonts() = default_font_table();
    s.current_font = static_cast<uint8_t>(font);
    s.layout = p.font().layout();
    s.grid_width = static_cast<int16_t>(s.layout.width);
    s.grid_height = static_cast<int16_t>(s.layout.height);
    s.line_count = static_cast<int16_t>(s.layout.line_count());
    s.line_dots = static_cast<int16_t>(s.layout.line_dots());
    s.line_bytes = static_cast<int16_t>(s.layout.line_bytes());
    s.bitmap_bytes = static_cast<uint16_t>(s.layout.bitmap_bytes());
    s.cell_size = 2;
    s.grid_left = static_cast<int16_t>(g->grid_left);
    s.grid_top = static_cast<int16_t>(g->grid_top);
    s.main_preview_x = static_cast<int16_t>(g->main_x);
    s.main_preview_y = static_cast<int16_t>(g->main_y);
    s.aux_preview_x = static_cast<int16_t>(g->aux_x);
    s.aux_preview_y = static_cast<int16_t>(g->aux_y);
    s.cursor_x = s.cursor_y = s.aux_cursor_x = s.aux_cursor_y = 0;
    s.block_marked = 0;
    s.block_x0 = s.block_y0 = 0;
    s.block_x1 = static_cast<int16_t>(s.grid_width - 1);
    s.block_y1 = static_cast<int16_t>(s.grid_height - 1);
    s.main_view.fill(0);
    s.aux_view.fill(0);
    s.saved_glyph.fill(0);
    s.modified = 0;
}


}  // namespace

// The colour in the middle of the magnified cell of dot (x, y).
int cell_colour(ProgramProbe p, int x, int y) {
    const EditorState& s = p.state();
    const int pitch = s.pitch();
    return p.platform().surface.pixel(s.grid_left + pitch * x + pitch / 2, s.grid_top + pitch * y + pitch / 2);
}

Editor::Editor(int font, bool with_mouse) : rig_(dir_.path(), with_mouse) { set_geometry(program(), font); }

Picture Editor::sample(bool second) {
    if (width() == height()) return unifont_picture(second ? U'\u5B57' : U'\u6C49', width(), height());
    return unifont_picture(second ? U'g' : U'R', width(), height());
}

void Editor::load(const Picture& p) {
    state().main_view = bitmap_of(state().layout, p);
    state().saved_glyph = state().main_view;
    state().modified = 0;
    program().redraw_views();
    draw_aux_preview(program().surface(), program().state(), program().colours());
}

void Editor::load_aux(const Picture& p) {
    state().aux_view = bitmap_of(state().layout, p);
    draw_aux_preview(program().surface(), program().state(), program().colours());
}

Picture picture_of(const EditorState& s, const GlyphBitmap& bitmap) { return picture_of(s.layout, bitmap); }

Picture Editor::main_view() { return picture_of(state(), state().main_view); }
Picture Editor::aux_view() { return picture_of(state(), state().aux_view); }

int Editor::cell_colour(int x, int y) { return testing::cell_colour(program(), x, y); }

int Editor::main_preview_pixel(int x, int y) {
    return rig_.pixel(state().main_preview_x + x, state().main_preview_y + y);
}

int Editor::aux_preview_pixel(int x, int y) {
    return rig_.pixel(state().aux_preview_x + x, state().aux_preview_y + y);
}

::testing::AssertionResult screen_shows(ProgramProbe p, const Picture& expected, bool with_cursor) {
    const ColorScheme& c = p.colours();
    const EditorState& s = p.state();
    std::ostringstream faults;
    int fault_count = 0;
    for (int y = 0; y < s.grid_height; ++y) {
        for (int x = 0; x < s.grid_width; ++x) {
            const bool on = expected.at(x, y);
            const bool in_block =
                s.block_marked != 0 && x >= s.block_x0 && x <= s.block_x1 && y >= s.block_y0 && y <= s.block_y1;
            int cell = in_block ? (on ? c.mark_fg : c.mark_bg) : (on ? c.dots_fg : c.dots_bg);
            if (with_cursor && x == s.cursor_x && y == s.cursor_y) cell ^= (c.grid_fg | c.aux_fg);
            const int preview = on ? c.aux_fg : c.aux_bg;
            const int shown_cell = cell_colour(p, x, y);
            const int shown_preview = p.platform().surface.pixel(s.main_preview_x + x, s.main_preview_y + y);
            if (shown_cell != cell || shown_preview != preview) {
                if (++fault_count <= 5)
                    faults << " dot (" << x << ", " << y << "): cell " << shown_cell << " want " << cell
                           << ", preview " << shown_preview << " want " << preview << ";";
            }
        }
    }
    if (fault_count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fault_count << " dots shown wrongly:" << faults.str();
}

::testing::AssertionResult aux_preview_shows(ProgramProbe p, const Picture& expected) {
    const ColorScheme& c = p.colours();
    const EditorState& s = p.state();
    int fault_count = 0;
    for (int y = 0; y < s.grid_height; ++y)
        for (int x = 0; x < s.grid_width; ++x)
            fault_count += p.platform().surface.pixel(s.aux_preview_x + x, s.aux_preview_y + y) !=
                           (expected.at(x, y) ? c.aux_fg : c.aux_bg);
    if (fault_count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fault_count << " aux preview pixels wrong";
}

}  // namespace fonedit::testing
