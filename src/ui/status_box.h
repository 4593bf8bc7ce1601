// The six lines of the status box that describe the library under the
// font list's selection: its file, kind, style, arrangement, size and
// place. Text only; the box draws them as the items of its list window.
#pragma once

#include <array>
#include <string>

#include "store/font_table.h"

namespace fonedit {

using StatusLines = std::array<std::string, 6>;

// The labels with their value fields blank.
StatusLines initial_status_lines();
// The file line: "no libraries", or the path after blanks (cut to the field).
void show_no_libraries(StatusLines& lines);
void show_library_path(StatusLines& lines, const std::string& path);
// The file line's field cleared to NULs and the path put in: a move in the list.
void show_path_in_status(StatusLines& lines, const std::string& path);
// The other five lines, from the library's descriptor.
void fill_font_properties(StatusLines& lines, const FontDescriptor& d);

}  // namespace fonedit
