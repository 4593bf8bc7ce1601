// The help screen (F1): the command table over the grid pane until a key.
#include "app/program.h"
#include "ui/texts.h"

namespace fonedit {

void Program::show_help() {
    for (int i = 0; i < texts::kHelpLineCount; ++i) {
        set_message(texts::kHelpLines[i]);
        draw_label(i + 2, 18, i + 2, 73, colours_.text_fg, colours_.screen_bg);
    }
    read_key();
    redraw_all();
}

}  // namespace fonedit
