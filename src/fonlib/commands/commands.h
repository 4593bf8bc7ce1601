// The subcommands, each a function of its arguments after its name, and the
// usage they name when their operands are wrong.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace fonedit::fonlib {

// The subcommands (cmd_*.cpp), each given its arguments after its name.
int run_build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_import(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_info(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_diff(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char kUsage[];

}  // namespace fonedit::fonlib
