#include "platform/sdl/sdl_video.h"

namespace fonedit {

PictureRect fit_picture(int, int) { return {}; }
int scale_to_fit(int, int) { return 1; }
SdlVideo::~SdlVideo() {}
bool SdlVideo::open() { return false; }
void SdlVideo::close() {}
void SdlVideo::present(const DisplaySurface&) {}
void SdlVideo::bell() {}
void SdlVideo::window_to_screen(int, int, int*, int*) const {}
void SdlVideo::screen_to_window(int, int, int*, int*) const {}

}  // namespace fonedit
