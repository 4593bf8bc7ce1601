// The program's console: standard output before the graphics screen, the
// text cursor of the surface on it. Every BEL sounds the bell.
#pragma once

#include <string>

namespace fonedit {

class DisplaySurface;
class VideoOutput;

class Console {
public:
    Console(DisplaySurface& surface, VideoOutput& video) : surface_(surface), video_(video) {}

    void set_graphics(bool on) { graphics_ = on; }
    bool graphics() const { return graphics_; }

    // GB2312 text: to stdout (as UTF-8) before the graphics screen, drawn at
    // the text cursor on it.
    void write(const std::string& text);
    void bell();
    // The standard error report: "message: system description", drawn on the
    // graphics screen (when it is up) and written to stderr in UTF-8.
    void error_report(const std::string& message, int error_code);
    // A note for the person who started the program, on standard error
    // whatever the screen: "fonedit: " and the UTF-8 text, one line.
    void note(const std::string& utf8_text);

private:
    DisplaySurface& surface_;
    VideoOutput& video_;
    bool graphics_ = false;
};

}  // namespace fonedit
