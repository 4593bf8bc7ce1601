// The status box's lines for the library under the selection; filling them
// also checks that its file can be written.
#include "app/program.h"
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
    DosServices& dos = platform_.dos;
    const int handle = dos.open(session_.state.current_font_path, OpenMode::kReadWrite);
    if (handle < 0) {
        const int error = dos.last_error();
        beep();
        platform_.console.error_report(texts::kFontFileOpenError, error);
        read_key();
        throw ProgramExit{1};
    }
    dos.close(handle);
    fonedit::fill_font_properties(status_labels_, fonts_[session_.state.current_font]);
}

}  // namespace fonedit
