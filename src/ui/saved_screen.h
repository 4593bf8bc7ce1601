// A copy of the whole screen and of the surface's drawing state, put back
// as it was: what a view drawn over the editing screen leaves behind.
#pragma once

#include <cstdint>
#include <vector>

namespace fonedit {

class DisplaySurface;

class SavedScreen {
public:
    explicit SavedScreen(DisplaySurface& s);
    // Every pixel, the colours and the text position as they were copied.
    void restore();

private:
    DisplaySurface& surface_;
    std::vector<uint8_t> image_;
    int colour_, text_colour_, text_row_, text_column_;
    uint32_t background_;
};

}  // namespace fonedit
