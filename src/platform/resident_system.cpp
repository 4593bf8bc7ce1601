#include "platform/resident_system.h"

namespace fonedit {

std::optional<std::string> ResidentSystem::query_font_directory() const { return font_dir_option_; }

}  // namespace fonedit
