// The variables of the preloaded device-error shim (preload/device_error.cpp)
// for the runs of one test, so that the editor meets failing reads, writes
// or openings of one file.
#pragma once

#include <cstdlib>
#include <string>

namespace fonedit::robustness {

class ShimmedRun {
public:
    ShimmedRun(const char* variable, const std::string& value) : variable_(variable) {
        ::setenv("LD_PRELOAD", FONEDIT_DEVICE_ERROR_LIBRARY, 1);
        ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        ::setenv(variable, value.c_str(), 1);
    }
    ~ShimmedRun() {
        ::unsetenv("LD_PRELOAD");
        ::unsetenv("ASAN_OPTIONS");
        ::unsetenv(variable_);
    }
    ShimmedRun(const ShimmedRun&) = delete;
    ShimmedRun& operator=(const ShimmedRun&) = delete;

private:
    const char* variable_;
};

}  // namespace fonedit::robustness
