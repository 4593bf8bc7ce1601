#include "app/command_line.h"

namespace fonedit {

ParseResult parse_command_line(int, char**) { return ParseResult{Options{}, {}}; }
std::string usage_text() { return {}; }
std::string version_text() { return "fonedit " FONEDIT_VERSION; }

}  // namespace fonedit
