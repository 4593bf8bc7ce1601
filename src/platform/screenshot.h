// Screenshots: 640x480 8-bit indexed PNG with the VGA palette, so that each
// pixel's value is its palette index.
#pragma once

#include <string>

namespace fonedit {

class DisplaySurface;

// Returns false, with the reason alone in *error ("No such file or
// directory"), when the file cannot be written.
bool write_screenshot(const DisplaySurface& surface, const std::string& path, std::string* error);

}  // namespace fonedit
