/*
 * Wires up the windowless platform, with a HeadlessVideo standing in for a null video.
 */
#include "platform/headless/headless_platform.h"

#include "platform/headless/headless_video.h"

namespace fonedit {

namespace {

std::unique_ptr<VideoOutput> or_headless(std::unique_ptr<VideoOutput> video) {
    return video ? std::move(video) : std::make_unique<HeadlessVideo>();
}

}  // namespace

// The parameter is already moved from when set is built, so this->video names the member.
HeadlessPlatform::HeadlessPlatform(const PlatformSet::Settings& settings, std::unique_ptr<VideoOutput> video,
                                   InputSource* input)
    : video(or_headless(std::move(video))), set(surface, *this->video, input ? *input : script, settings) {}

}  // namespace fonedit
