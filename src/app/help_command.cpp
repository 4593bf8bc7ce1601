// F1: the help screen until a key, then the editing screen again.
#include "app/program.h"

namespace fonedit {

void Program::show_help() {
    draw_help(labels_, colours_);
    read_key();
    redraw_all();
}

}  // namespace fonedit
