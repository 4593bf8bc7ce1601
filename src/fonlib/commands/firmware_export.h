// fonlib export --format u8g2|lvgl|lvgl-bin: the glyphs as the fonts that
// firmware graphics libraries load.
#pragma once

#include <ostream>
#include <string>

#include "fonlib/commands/arguments.h"
#include "fonlib/library/library.h"

namespace fonedit::fonlib {

int run_firmware_export(const std::string& format, const ParsedArguments& a, const Library& library,
                        const ZoneRange& zones, const std::string& path, const std::string& output, std::ostream& out,
                        std::ostream& err);

}  // namespace fonedit::fonlib
