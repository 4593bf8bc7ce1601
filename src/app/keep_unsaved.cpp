// The end of a run that a signal asked for: a modified glyph not yet saved
// is kept in a file of its own rather than lost.
#include <string>

#include "app/program.h"
#include "store/unsaved_glyph.h"

namespace fonedit {

void Program::keep_unsaved_glyph() {
    if (!session_.state.modified || session_.state.current_font_path.empty()) return;
    const FontDescriptor& d = font();
    UnsavedGlyph glyph;
    glyph.kind = d.kind();
    glyph.chinese = d.is_chinese != 0;
    glyph.layout = d.layout();
    glyph.code = d.first_index + session_.state.glyph_index;
    glyph.record = session_.state.main_view.data();
    const bool in_aux = is_chs16() && session_.state.glyph_index >= kChs16MainRecords;
    const std::string library =
        platform_.dos.map_path(in_aux ? session_.state.aux_path : session_.state.current_font_path);
    std::string why;
    const std::string kept =
        keep_in_new_file(unsaved_glyph_directories(library), glyph, unsaved_glyph_bdf(glyph), &why);
    const std::string what = "glyph " + glyph.code_label() + " of " + library + ", modified and not saved, ";
    if (kept.empty()) {
        platform_.console.note(what + "could not be kept: " + why);
        return;
    }
    platform_.console.note(what + "is kept in " + kept);
    // CHS16.FON is read-only again once the editor has ended.
    const std::string once_writable = is_chs16() && !in_aux ? ", once it is writable again (chmod u+w)" : "";
    platform_.console.note("fonlib import " + library + " --from " + kept + " puts it back" + once_writable);
}

}  // namespace fonedit
