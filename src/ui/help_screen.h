// The help screen (F1): the table of the editor's keys over the grid pane.
#pragma once

#include "ui/color_scheme.h"

namespace fonedit {

class LabelBand;

void draw_help(LabelBand& labels, const ColorScheme& c);

}  // namespace fonedit
