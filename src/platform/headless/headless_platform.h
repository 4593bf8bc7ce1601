// The platform without a window: the surface in memory, keys from a key
// script (or from a source of the caller's own), the headless video unless
// another is given. What `--display headless` and `--keys` run on, and
// the tests, fuzzers and benchmarks with them.
#pragma once

#include <memory>

#include "platform/headless/key_script.h"
#include "platform/platform.h"

namespace fonedit {

class HeadlessPlatform {
public:
    // `video`: what shows the surface (nothing shows it by default);
    // `input`: where the keys come from instead of the script.
    explicit HeadlessPlatform(const PlatformSet::Settings& settings, std::unique_ptr<VideoOutput> video = nullptr,
                              InputSource* input = nullptr);

    Platform services() { return set.services(); }

    DisplaySurface surface;
    std::unique_ptr<VideoOutput> video;
    ScriptInput script{&surface};
    PlatformSet set;
};

}  // namespace fonedit
