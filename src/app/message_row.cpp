/*
 * The constructor copies the row's state and the destructor writes it back, so the object must be
 * made before the message is drawn and must go while the surface and the message buffer still
 * exist.
 */
#include "app/message_row.h"

#include <cstring>

namespace fonedit {

namespace {
// Text rows count from 1, 16 pixels each: row 30 is pixel rows 464 to 479.
constexpr int kTop = 16 * (kMessageRow - 1), kBottom = 16 * kMessageRow - 1;
}  // namespace

ScreenUnderMessage::ScreenUnderMessage(DisplaySurface& surface, char (&message)[LabelBand::kLineBytes], int last_column)
    : surface_(surface), message_(message), last_column_(last_column), row_(surface.text_row()),
      column_(surface.text_column()), text_colour_(surface.text_color()), colour_(surface.color()) {
    // Columns are 8 pixels wide: a last column of 60 saves x 0 to 479.
    pixels_.resize(surface.image_size(0, kTop, 8 * last_column_ - 1, kBottom));
    surface.get_image(0, kTop, 8 * last_column_ - 1, kBottom, pixels_.data());
    std::memcpy(saved_message_, message_, sizeof saved_message_);
}

ScreenUnderMessage::~ScreenUnderMessage() {
    surface_.put_image(0, kTop, pixels_.data(), ImageAction::kCopy);
    std::memcpy(message_, saved_message_, sizeof saved_message_);
    surface_.set_text_position(row_, column_);
    surface_.set_text_color(text_colour_);
    surface_.set_color(colour_);
}

}  // namespace fonedit
