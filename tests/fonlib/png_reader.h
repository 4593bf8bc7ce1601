// PNG files read back by fonlib's tests: an indexed image's palette indices.
#pragma once

#include <string>

#include "format/indexed_image.h"

namespace fonedit::fonlib::testing {

// The image of an 8-bit palette PNG file; 0x0 when it cannot be read as one.
IndexedImage read_indexed_png(const std::string& path);

}  // namespace fonedit::fonlib::testing
