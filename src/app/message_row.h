// The bottom row of the screen, where the device-error question and the
// notice of a long wait for a lock are shown over whatever is there. What
// they draw over (the row's pixels up to the last column they use, the
// message line and the text cursor and colours) is put back when the
// object goes, however the wait ends.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display_surface.h"
#include "ui/label_band.h"

namespace fonedit {

constexpr int kMessageRow = 30;

class ScreenUnderMessage {
public:
    ScreenUnderMessage(DisplaySurface& surface, char (&message)[LabelBand::kLineBytes], int last_column);
    ~ScreenUnderMessage();
    ScreenUnderMessage(const ScreenUnderMessage&) = delete;
    ScreenUnderMessage& operator=(const ScreenUnderMessage&) = delete;

private:
    DisplaySurface& surface_;
    char (&message_)[LabelBand::kLineBytes];
    char saved_message_[LabelBand::kLineBytes];
    int last_column_;
    int row_, column_, text_colour_, colour_;
    std::vector<uint8_t> pixels_;
};

}  // namespace fonedit
