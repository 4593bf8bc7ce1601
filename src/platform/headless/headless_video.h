// No window: the screen is only the surface (saved by screenshots), and the
// bell is a BEL byte on standard error.
#pragma once

#include <string>

#include "platform/video_output.h"

namespace fonedit {

class HeadlessVideo : public VideoOutput {
public:
    bool open() override { return true; }
    void close() override {}
    void present(const DisplaySurface&) override {}
    void bell() override;
    // Not shown anywhere; kept so that a test can read what a window would show.
    void set_title(const std::string& utf8) override { title_ = utf8; }
    const std::string& title() const { return title_; }

private:
    std::string title_;
};

}  // namespace fonedit
