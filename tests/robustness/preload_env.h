// The environment of the editor runs of one test that preload a shim:
// LD_PRELOAD, the shim's own variables, and the sanitizer's consent to a
// library before its runtime. Set for the object's life; the runs inherit it.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace fonedit::robustness {

class PreloadEnv {
public:
    PreloadEnv(const char* library, std::vector<std::pair<std::string, std::string>> variables)
        : variables_(std::move(variables)) {
        variables_.emplace_back("LD_PRELOAD", library);
        variables_.emplace_back("ASAN_OPTIONS", "verify_asan_link_order=0");
        for (const auto& [name, value] : variables_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~PreloadEnv() {
        for (const auto& variable : variables_) ::unsetenv(variable.first.c_str());
    }
    PreloadEnv(const PreloadEnv&) = delete;
    PreloadEnv& operator=(const PreloadEnv&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> variables_;
};

}  // namespace fonedit::robustness
