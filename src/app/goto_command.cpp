// Ctrl-G: going to a glyph by a code typed into a field of the dialog
// rows: a zone and position, a GB2312 code, a Unicode code point, or the
// character itself. The save question comes first, as for PgDn.
#include "app/program.h"
#include "editor/glyph_codes.h"
#include "editor/navigation.h"
#include "ui/goto_prompt.h"
#include "ui/texts.h"

namespace fonedit {

namespace {
constexpr int kFieldBytes = 80;
}  // namespace

void Program::go_to_code() {
    const bool had_changes = session_.state.modified;
    if (ask_save_if_modified() == SaveAnswer::kStay) {
        redraw_all();
        return;
    }
    const std::optional<int32_t> index = ask_for_code();
    if (!index) {
        keep_changes_if_unsaved(had_changes);
        return;
    }
    session_.state.glyph_index = *index;
    set_code_from_index(session_.state, font());
    read_glyph(session_.state.glyph_index);
    redraw_views();
}

std::optional<int32_t> Program::ask_for_code() {
    show_goto_prompt(labels_, colours_, font().is_chinese);
    char typed[kFieldBytes] = {};
    std::optional<int32_t> chosen;
    if (read_text(typed, kGotoFieldLength)) {
        // The symbols library never grows: as in the save dialog, no code past its last record.
        const TypedCode code = read_typed_code(typed, font(), session_.state.current_font != kCha24);
        if (code.verdict == CodeVerdict::kGlyph)
            chosen = code.index;
        else
            report_failure(code.verdict == CodeVerdict::kBadQuWei ? texts::kBadQuWei : texts::kBadCode,
                           texts::kPressKeyBack, false);
    }
    dialog::clear(surface(), colours_);
    return chosen;
}

}  // namespace fonedit
