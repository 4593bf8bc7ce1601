#include "platform/time_source.h"

namespace fonedit {

TimeOfDay SystemClock::now() { return TimeOfDay{0, 0, 0}; }

}  // namespace fonedit
