// Ctrl-T: a line of text typed below the key hints, then set in the open
// library over the grid pane, the glyph being edited as the main view has
// it; any key puts the editing screen back as it was.
#include "app/program.h"
#include "editor/line_glyphs.h"
#include "ui/input_fields.h"
#include "ui/saved_screen.h"
#include "ui/text_preview.h"

namespace fonedit {

namespace {
constexpr int kFieldBytes = 80;
}  // namespace

// The line set last is shown in the field, so that Enter sets it again
// (after an edit, to judge it once more) and a key typed replaces it.
void Program::offer_last_line(char* line) {
    if (preview_line_.empty()) return;
    preview_line_.copy(line, kFieldBytes - 1);
    const int row = surface().text_row(), column = surface().text_column();
    show_field(surface(), row, column, kPreviewFieldLength, line);
    surface().set_text_position(row, column);
}

void Program::preview_text() {
    SavedScreen editing_screen(surface());
    show_preview_prompt(labels_, colours_);
    char line[kFieldBytes] = {};
    offer_last_line(line);
    if (read_text(line, kPreviewFieldLength, Field::kTextWithDefault)) {
        preview_line_ = line;
        const RecordReader read = [this](int32_t index, uint8_t* out) {
            read_glyph_record(platform_.dos, font(), library_files(), index, out, session_.state.bitmap_bytes());
        };
        draw_text_preview(surface(), session_.state, colours_, glyphs_of_text(line, font(), session_.state, read));
        show_preview_key_hint(labels_, colours_);
        read_key();
    }
    editing_screen.restore();
}

}  // namespace fonedit
