/*
 * Copies the full screen into a buffer whose size the surface gives, along with its drawing state,
 * all in the constructor. restore only reads the copy, so it can be called again; the surface is
 * held by reference and must outlive the object.
 */
#include "ui/saved_screen.h"

#include "platform/display_surface.h"

namespace fonedit {

namespace {
constexpr int kRight = DisplaySurface::kWidth - 1, kBottom = DisplaySurface::kHeight - 1;
}  // namespace

SavedScreen::SavedScreen(DisplaySurface& s)
    : surface_(s),
      image_(s.image_size(0, 0, kRight, kBottom)),
      colour_(s.color()),
      text_colour_(s.text_color()),
      text_row_(s.text_row()),
      text_column_(s.text_column()),
      background_(s.background_color()) {
    s.get_image(0, 0, kRight, kBottom, image_.data());
}

void SavedScreen::restore() {
    surface_.put_image(0, 0, image_.data(), ImageAction::kCopy);
    surface_.set_color(colour_);
    surface_.set_text_color(text_colour_);
    surface_.set_text_position(text_row_, text_column_);
    surface_.set_background_color(background_);
}

}  // namespace fonedit
