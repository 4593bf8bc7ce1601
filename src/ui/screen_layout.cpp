#include "ui/screen_layout.h"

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

ScreenLayout ScreenLayout::for_glyph(const GlyphLayout& glyph) {
    ScreenLayout at;
    at.width = glyph.width;
    at.height = glyph.height;
    at.cell_size = cell_size_for(glyph.width, glyph.height);
    at.grid_left = kGridCentreX - 4 * glyph.width * at.cell_size;
    at.grid_top = kGridCentreY - 4 * glyph.height * at.cell_size;
    at.main_preview_x = kPreviewCentreX - glyph.width / 2;
    at.main_preview_y = kMainPreviewBaseY - glyph.height / 2 - glyph.height;
    at.aux_preview_x = at.main_preview_x;
    at.aux_preview_y = kAuxPreviewBaseY - glyph.height / 2;
    return at;
}

// The driver's limits keep the pointer over the grid; the clamp keeps the
// cursor inside the glyph even before any limits are set.
GlyphDot ScreenLayout::dot_under_pointer(int px, int py) const {
    const int p = pitch();
    return {std::clamp((px - grid_left) / p, 0, width - 1), std::clamp((py - grid_top) / p, 0, height - 1)};
}

}  // namespace fonedit
