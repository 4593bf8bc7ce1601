// The font table at start-up: the directory from the resident system, the
// libraries present in it, and the font list's first selection.
#include <algorithm>

#include "app/program.h"
#include "store/font_discovery.h"

namespace fonedit {

void Program::build_font_table() {
    const auto answer = platform_.resident.query_font_directory();
    if (!answer) {
        beep();
        write_console("NUVA.DEF not found!\n");
        // Must come before the throw, which leaves this function at once.
        platform_.break_keys.restore();
        throw ProgramExit{1};
    }
    catalogue_ = FontCatalogue{};
    catalogue_.font_directory = font_directory_of(*answer);
    fonts_ = default_font_table();
    const std::string problem = font_directory_problem(platform_.dos, catalogue_.font_directory);
    // A problem is only noted; start-up goes on with whatever libraries are found.
    if (!problem.empty()) platform_.console.note(problem);
    // Needs the fresh table and catalogue set above; the count, paths and indexes read below are
    // its results.
    discover_libraries(platform_.dos, catalogue_.font_directory, fonts_, catalogue_, chs16_hold_);
    session_.state.aux_path = catalogue_.aux_path;

    const int found = catalogue_.found_count;
    font_list_window_.count = static_cast<int16_t>(found);
    // Five libraries to a row, rounded up: 7 found give (7 + 4) / 5 = 2 rows. None found still
    // gives one row.
    font_list_window_.rows = static_cast<int16_t>(std::max(1, (found + 4) / 5));
    font_list_window_.current_row = 0;
    font_list_window_.current_column = 0;

    // Read before the count is tested, so found_font_index must hold an entry even when no library
    // was found.
    session_.state.current_font = catalogue_.found_font_index[0];
    if (found > 0) {
        session_.state.current_font_path = catalogue_.found_paths[0];
    } else {
        no_font_files_ = true;
        session_.state.current_font_path.clear();
    }
}

}  // namespace fonedit
