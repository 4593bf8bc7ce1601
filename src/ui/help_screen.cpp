/*
 * Puts each line of the chosen page through the label band as a one-row label; both pages share
 * one line count.
 */
#include "ui/help_screen.h"

#include "ui/label_band.h"
#include "ui/texts.h"

namespace fonedit {

void draw_help(LabelBand& labels, const ColorScheme& c, HelpPage page) {
    const char* const* lines = page == HelpPage::kFirst ? texts::kHelpLines : texts::kHelpMoreLines;
    for (int i = 0; i < texts::kHelpLineCount; ++i) {
        labels.set(lines[i]);
        labels.draw(i + 2, 18, i + 2, 73, c.text_fg, c.screen_bg);
    }
}

}  // namespace fonedit
