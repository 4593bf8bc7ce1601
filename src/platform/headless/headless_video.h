// No window: the screen is only the surface (saved by screenshots), and the
// bell is a BEL byte on standard error.
#pragma once

#include "platform/video_output.h"

namespace fonedit {

class HeadlessVideo : public VideoOutput {
public:
    bool open() override { return true; }
    void close() override {}
    void present(const DisplaySurface&) override {}
    void bell() override;
};

}  // namespace fonedit
