#include "platform/break_keys.h"

namespace fonedit {

void BreakKeys::ignore() {}
void BreakKeys::restore() {}

}  // namespace fonedit
