/*
 * Clears the dialog rows, draws the prompt and the accepted forms around row 12, and leaves the
 * text position there for the field.
 */
#include "ui/goto_prompt.h"

#include "platform/display_surface.h"
#include "ui/dialog_rows.h"
#include "ui/label_band.h"
#include "ui/texts.h"

namespace fonedit {

void show_goto_prompt(LabelBand& labels, const ColorScheme& c, bool chinese) {
    dialog::clear(labels.surface(), c);
    dialog::draw_row(labels, c, dialog::kPromptRow, texts::kGotoPrompt);
    dialog::draw_row(labels, c, dialog::kKeyRow, chinese ? texts::kGotoFormsChinese : texts::kGotoFormsAscii);
    labels.surface().set_text_position(kGotoFieldRow, kGotoFieldColumn);
}

}  // namespace fonedit
