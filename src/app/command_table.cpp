// The keys of the editor and the commands bound to them, searched from the
// first row; the first match wins. An editing command is a function of the
// session (editor/session_commands.h): its row is all the program needs,
// since what it returns goes to the screen's one paint.
#include "app/program.h"
#include "editor/session_commands.h"

namespace fonedit {

using Shift = CommandEntry::Shift;

const CommandEntry Program::kCommandTable[] = {
    {keys::kHome, commands::cursor_home},
    {keys::kEnd, commands::cursor_end},
    {keys::kPgUp, &Program::previous_glyph},
    {keys::kPgDn, &Program::next_glyph},
    {keys::kCtrlPgUp, &Program::first_glyph},
    {keys::kCtrlPgDn, &Program::last_glyph},
    {keys::kSpace, commands::toggle_dot},
    {keys::kEnter, &Program::redraw_all},
    {keys::kF1, &Program::show_help},
    {keys::kF2, &Program::pick_character},
    {keys::kF3, &Program::save_glyph_command},
    {keys::kF4, commands::exchange_views},
    {keys::kF5, commands::copy_aux_to_main},
    {keys::kF6, commands::toggle_block_mark},
    {keys::kF7, commands::rotate_glyph},
    {keys::kF8, commands::paste_block},
    {keys::kF9, &Program::add_row_column},
    {keys::kF10, &Program::leave_editor_command},
    {keys::kShiftF1, &Program::switch_font_command},
    {keys::kShiftF2, commands::restore_glyph},
    {keys::kShiftF3, commands::cut_block},
    {keys::kShiftF4, commands::copy_block},
    {keys::kShiftF5, commands::invert_dots},
    {keys::kShiftF6, commands::fill_dots},
    {keys::kShiftF7, commands::mirror_dots},
    {keys::kShiftF8, commands::clear_dots},
    {keys::kShiftF9, &Program::remove_row_column},
    {keys::kCtrlG, &Program::go_to_code},
    {keys::kCtrlT, &Program::preview_text},
    // Ctrl-Shift-Z arrives as Ctrl-Z with Shift held: redo, as elsewhere.
    {keys::kCtrlZ, commands::redo, Shift::kHeld},
    {keys::kCtrlZ, commands::undo},
    {keys::kCtrlY, commands::redo},
};
const std::size_t Program::kCommandRows = sizeof kCommandTable / sizeof kCommandTable[0];

bool Program::dispatch_command(KeyCode key, bool shift_held) {
    for (std::size_t i = 0; i < kCommandRows; ++i) {
        if (kCommandTable[i].matches(key, shift_held)) {
            run_command(kCommandTable[i]);
            return true;
        }
    }
    return false;
}

void Program::run_command(const CommandEntry& entry) {
    if (entry.edit)
        run_edit(entry.edit);
    else
        (this->*(entry.command))();
}

}  // namespace fonedit
