/*
 * Reads the system's wall clock, as local time of day and as the milliseconds left in the current
 * second.
 */
#include "platform/time_source.h"

#include <ctime>

namespace fonedit {

TimeOfDay SystemClock::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local {};
    if (!localtime_r(&seconds, &local)) return TimeOfDay{0, 0, 0};
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

int SystemClock::ms_to_next_second() {
    timespec now {};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return 1000;
    // Stays within 1 to 1000: 999,999,999 ns leaves 1.
    return 1000 - static_cast<int>(now.tv_nsec / 1'000'000);
}

}  // namespace fonedit
