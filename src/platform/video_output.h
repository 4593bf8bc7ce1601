// What shows the surface to a person: the SDL window (platform/sdl), or
// nothing (platform/headless).
#pragma once

#include <string>

namespace fonedit {

class DisplaySurface;

class VideoOutput {
public:
    virtual ~VideoOutput() = default;
    // Graphics mode 12h: opens the window. false when no window can be shown.
    virtual bool open() = 0;
    // Back to the start mode: closes the window.
    virtual void close() = 0;
    // Presents the surface if it changed since the last frame.
    virtual void present(const DisplaySurface& surface) = 0;
    // A short audible tone (the window) or one BEL byte on stderr (headless).
    virtual void bell() = 0;
    // The window's title (UTF-8), kept for a window opened later; an
    // output without a window has none to show.
    virtual void set_title(const std::string& utf8) { (void)utf8; }
    // The last open() found no display to show a window on (or could not
    // make one there).
    virtual bool found_no_display() const { return false; }
};

}  // namespace fonedit
