// The title of the editor's window, which tells what the DOS screen leaves
// to the status panel: the program, the open library, the glyph's code
// (zone and position, or the ASCII library's code) and its character, and
// a mark while the glyph has changes not saved.
#pragma once

#include <string>

#include "editor/editor_state.h"
#include "store/font_table.h"

namespace fonedit {

// Before a library is opened the title is the program's name alone.
constexpr const char kProgramTitle[] = "fonedit";

// UTF-8, e.g. "fonedit - CHS16.FON - 16 01 啊", "* fonedit - ASC12x24.FON - 65 A".
std::string window_title(const EditorState& st, const FontDescriptor& font);

}  // namespace fonedit
