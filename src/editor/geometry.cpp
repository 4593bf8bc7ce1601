#include "editor/geometry.h"

#include <algorithm>

namespace fonedit {

namespace {

// The grid is centred on (383, 192); the previews' origins follow from
// fixed points beside the status panel.
constexpr int kGridCentreX = 383;
constexpr int kGridCentreY = 192;
constexpr int kPreviewCentreX = 40;
constexpr int kMainPreviewBaseY = 282;
constexpr int kAuxPreviewBaseY = 288;

int cell_size_for(int width, int height) {
    const int larger = std::max(width, height);
    if (larger < 16) return 4;
    if (larger < 32) return 2;
    return 1;
}

}  // namespace

void set_up_geometry(EditorState& s, const FontDescriptor& d, bool keep_aux) {
    s.cursor_x = s.cursor_y = s.aux_cursor_x = s.aux_cursor_y = 0;
    s.block_marked = 0;
    s.block_x0 = s.block_y0 = 0;
    s.block_x1 = static_cast<int16_t>(d.width - 1);
    s.block_y1 = static_cast<int16_t>(d.height - 1);

    s.layout = d.layout();
    s.grid_width = d.width;
    s.grid_height = d.height;
    s.line_count = static_cast<int16_t>(s.layout.line_count());
    s.line_dots = static_cast<int16_t>(s.layout.line_dots());
    s.line_bytes = static_cast<int16_t>(s.layout.line_bytes());
    s.bitmap_bytes = static_cast<uint16_t>(s.layout.bitmap_bytes());
    s.cell_size = static_cast<int16_t>(cell_size_for(d.width, d.height));
    s.grid_left = static_cast<int16_t>(kGridCentreX - 4 * d.width * s.cell_size);
    s.grid_top = static_cast<int16_t>(kGridCentreY - 4 * d.height * s.cell_size);
    s.main_preview_x = static_cast<int16_t>(kPreviewCentreX - d.width / 2);
    s.main_preview_y = static_cast<int16_t>(kMainPreviewBaseY - d.height / 2 - d.height);
    s.aux_preview_x = s.main_preview_x;
    s.aux_preview_y = static_cast<int16_t>(kAuxPreviewBaseY - d.height / 2);

    if (!keep_aux) s.aux_view.fill(0);
}

// The driver's limits keep the pointer over the grid; the clamp keeps the
// cursor inside the glyph even before any limits are set.
GlyphDot dot_under_pointer(const EditorState& s, int px, int py) {
    const int p = s.pitch();
    return {std::clamp((px - s.grid_left) / p, 0, s.grid_width - 1),
            std::clamp((py - s.grid_top) / p, 0, s.grid_height - 1)};
}

}  // namespace fonedit
