#include "platform/time_source.h"

#include <ctime>

namespace fonedit {

TimeOfDay SystemClock::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local {};
    if (!localtime_r(&seconds, &local)) return TimeOfDay{0, 0, 0};
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace fonedit
