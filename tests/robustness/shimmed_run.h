// The variables of the preloaded device-error shim (preload/device_error.cpp)
// for the runs of one test, so that the editor meets failing reads, writes
// or openings of one file.
#pragma once

#include <string>

#include "robustness/preload_env.h"

namespace fonedit::robustness {

class ShimmedRun : public PreloadEnv {
public:
    ShimmedRun(const char* variable, const std::string& value)
        : PreloadEnv(FONEDIT_DEVICE_ERROR_LIBRARY, {{variable, value}}) {}
};

}  // namespace fonedit::robustness
