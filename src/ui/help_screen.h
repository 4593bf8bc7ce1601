// The help screen (F1): the table of the editor's keys over the grid pane,
// on two pages: the first the table of the DOS editor as it always was, the
// second the keys added since.
#pragma once

#include "ui/color_scheme.h"

namespace fonedit {

class LabelBand;

enum class HelpPage { kFirst, kMore };

// Both pages cover rows 2 to 22, columns 18 to 73: either hides the other.
void draw_help(LabelBand& labels, const ColorScheme& c, HelpPage page = HelpPage::kFirst);

}  // namespace fonedit
