// The status box's lines for the library under the selection; filling them
// also checks that its file can be written.
#include "app/program.h"
#include "store/glyph_records.h"
#include "ui/texts.h"

namespace fonedit {

void Program::fill_status_labels() {
    if (no_font_files_) {
        show_no_libraries(status_labels_);
        return;
    }
    show_library_path(status_labels_, session_.state.current_font_path);
    fill_font_properties();
}

void Program::fill_font_properties() {
    const LibraryCheck check = check_library_writable(platform_.dos, session_.state.current_font_path);
    if (!check.opened()) {
        beep();
        platform_.console.error_report(texts::kFontFileOpenError, check.system_error);
        read_key();
        throw ProgramExit{1};
    }
    fonedit::fill_font_properties(status_labels_, fonts_[session_.state.current_font]);
}

}  // namespace fonedit
