// A one-key question on the terminal the program was started from, for
// the time before any window exists (the window is where keys come from
// otherwise). No terminal: no answer.
#pragma once

#include <string>

namespace fonedit {

// Writes `prompt` on the controlling terminal and reads one key there,
// without waiting for Enter; the key is echoed and the line ended. The
// key's byte, or -1 when there is no terminal or it closed. An ending
// signal while it waits throws EndSignal, the terminal set back first.
int ask_on_terminal(const std::string& prompt);

}  // namespace fonedit
