// The keys of the editor and the commands bound to them, searched from the
// first entry; the first match wins.
#include "app/program.h"

namespace fonedit {

const CommandEntry Program::kCommandTable[kCommandCount + 1] = {
    {keys::kHome, &Program::cursor_home},
    {keys::kEnd, &Program::cursor_end},
    {keys::kPgUp, &Program::previous_glyph},
    {keys::kPgDn, &Program::next_glyph},
    {keys::kCtrlPgUp, &Program::first_glyph},
    {keys::kCtrlPgDn, &Program::last_glyph},
    {keys::kSpace, &Program::toggle_dot},
    {keys::kEnter, &Program::redraw_all},
    {keys::kF1, &Program::show_help},
    {keys::kF2, &Program::pick_character},
    {keys::kF3, &Program::save_glyph_command},
    {keys::kF4, &Program::exchange_views},
    {keys::kF5, &Program::copy_aux_to_main},
    {keys::kF6, &Program::toggle_block_mark},
    {keys::kF7, &Program::rotate_glyph},
    {keys::kF8, &Program::paste_block},
    {keys::kF9, &Program::add_row_column},
    {keys::kF10, &Program::leave_editor_command},
    {keys::kShiftF1, &Program::switch_font_command},
    {keys::kShiftF2, &Program::restore_glyph},
    {keys::kShiftF3, &Program::cut_block},
    {keys::kShiftF4, &Program::copy_block},
    {keys::kShiftF5, &Program::invert_dots},
    {keys::kShiftF6, &Program::fill_dots},
    {keys::kShiftF7, &Program::mirror_dots},
    {keys::kShiftF8, &Program::clear_dots},
    {keys::kShiftF9, &Program::remove_row_column},
    {keys::kCtrlG, &Program::go_to_code},
    {keys::kCtrlT, &Program::preview_text},
    {keys::kCtrlZ, &Program::undo_edit},
    {keys::kCtrlY, &Program::redo_edit},
    {0, nullptr},
};

bool Program::dispatch_command(KeyCode key) {
    for (const CommandEntry* entry = kCommandTable; entry->command; ++entry) {
        if (entry->key == key) {
            (this->*(entry->command))();
            return true;
        }
    }
    return false;
}

}  // namespace fonedit
