// The end of a run that a signal asked for: a modified glyph not yet saved
// is kept in a file of its own rather than lost. So is the glyph that a
// question or dialog on the screen would give back on Esc, changes and
// all, while it differs from its record: the changes the user dropped for
// a move that has not come yet.
#include <algorithm>
#include <string>

#include "app/program.h"
#include "store/unsaved_glyph.h"

namespace fonedit {

void Program::keep_unsaved_glyph() {
    if (session_.state.modified) return keep_glyph_of(session_.state);
    if (!given_back_) return;
    const EditorState& back = *given_back_;
    const FontDescriptor& d = fonts_[back.current_font];
    const LibraryFiles files{back.current_font_path, back.aux_path, back.current_font == kChs16};
    GlyphBitmap on_file{};
    read_glyph_record(platform_.dos, d, files, back.glyph_index, on_file.data(), back.bitmap_bytes());
    const auto end = back.main_view.begin() + back.bitmap_bytes();
    if (!std::equal(back.main_view.begin(), end, on_file.begin())) keep_glyph_of(back);
}

void Program::keep_glyph_of(const EditorState& s) {
    if (s.current_font_path.empty()) return;
    const FontDescriptor& d = fonts_[s.current_font];
    UnsavedGlyph glyph;
    glyph.kind = d.kind();
    glyph.chinese = d.is_chinese;
    glyph.layout = d.layout();
    glyph.code = d.first_index + s.glyph_index;
    glyph.record = s.main_view.data();
    const bool chs16 = s.current_font == kChs16;
    const bool in_aux = chs16 && s.glyph_index >= kChs16MainRecords;
    const std::string library = platform_.dos.map_path(s.current_font_path);
    const std::string file = platform_.dos.map_path(in_aux ? s.aux_path : s.current_font_path);
    std::string why;
    const std::string kept =
        keep_in_new_file(unsaved_glyph_directories(file), glyph, unsaved_glyph_bdf(glyph), &why);
    const std::string what = "glyph " + glyph.code_label() + " of " + file + ", modified and not saved, ";
    if (kept.empty()) {
        platform_.console.note(what + "could not be kept: " + why);
        return;
    }
    platform_.console.note(what + "is kept in " + kept);
    // The command names the library the user knows: fonlib puts a glyph of
    // zones 88-94 into CHS16.AUX, making it as the editor would. CHS16.FON
    // is read-only again once the editor has ended.
    const std::string once_writable = chs16 ? ", once it is writable again (chmod u+w)" : "";
    platform_.console.note("fonlib import " + library + " --from " + kept + " puts it back" + once_writable);
}

}  // namespace fonedit
