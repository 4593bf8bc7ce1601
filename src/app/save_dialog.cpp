// F3: store the main view at the current glyph's code or at another code
// the user types, asking again until the target is confirmed.
#include "app/program.h"
#include "ui/dialog_rows.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

constexpr int kLastAsciiCode = 255;

bool confirms(KeyCode key) { return key == keys::kEnter || (key & 0x00DF) == 'Y'; }

}  // namespace

void Program::save_glyph_command() { save_current_glyph(); }

bool Program::save_current_glyph() {
    const int32_t offset = session_.state.glyph_index * font().glyph_bytes;
    return save_dialog(session_.state.current_qu, session_.state.current_wei, offset);
}

// Returns -1 only when a write was tried and failed; leaving the dialog or
// a refused target is 0, as nothing was meant to be written then.
bool Program::save_dialog(int zone, int pos, int32_t offset) {
    const FontDescriptor& d = font();
    const bool chinese = d.is_chinese;
    auto refuse = [this](const char* what) {
        report_failure(what, texts::kPressKeyBack, false);
        dialog::clear(surface(), colours_);
        return true;
    };
    // The ASCII library follows a typed code: left there unsaved, the glyph
    // is modified wherever it differs from that code's record.
    const int32_t first_index = session_.state.glyph_index;
    auto leave = [this, first_index] {
        dialog::clear(surface(), colours_);
        if (session_.state.glyph_index != first_index) keep_changes_if_unsaved(true);
        return true;
    };

    for (;;) {
        if (chinese)
            labels_.format(texts::kSaveAtQuWei, zone, pos);
        else
            labels_.format(texts::kSaveAtCode, static_cast<int>(session_.state.glyph_index));
        dialog::clear(surface(), colours_);
        labels_.draw(dialog::kPromptRow, dialog::kLeftColumn, dialog::kPromptRow, dialog::kRightColumn, colours_.text_fg,
                   colours_.screen_bg);
        dialog::draw_row(labels_, colours_, dialog::kMessageRow, texts::kYesNo, dialog::kYesNoRightColumn);

        const KeyCode key = read_key();
        if (key == keys::kEsc) return leave();
        if (confirms(key)) break;

        // Another target: zone and position, or the character code.
        int32_t index = 0;
        if (chinese) {
            dialog::clear(surface(), colours_);
            dialog::draw_row(labels_, colours_, dialog::kPromptRow, texts::kSaveZone);
            const std::optional<int> typed_zone = read_number(zone, 2);
            if (!typed_zone) return leave();
            const int q = *typed_zone;
            if (q < 1 || q > kZoneCount) return refuse(texts::kBadQuWei);
            dialog::draw_row(labels_, colours_, dialog::kMessageRow, texts::kSavePosition);
            const std::optional<int> typed_pos = read_number(pos, 2);
            if (!typed_pos) return leave();
            const int w = *typed_pos;
            if (w < 1 || w > kZoneSize) return refuse(texts::kBadQuWei);
            index = position_of(q, w) - d.first_index;
            zone = q;
            pos = w;
        } else {
            dialog::clear(surface(), colours_);
            dialog::draw_row(labels_, colours_, dialog::kPromptRow, texts::kSaveAsciiCode);
            const std::optional<int> typed_code = read_number(zone, 3);
            if (!typed_code) return leave();
            const int a = *typed_code;
            if (a < 0 || a > kLastAsciiCode) return refuse(texts::kBadCode);
            index = a - d.first_index;
            session_.state.glyph_index = index;  // the ASCII library follows the typed code
            zone = a;
        }
        if (index < 0) return refuse(texts::kBadCode);
        if (session_.state.current_font == kCha24 && index > d.glyph_count - 1) return refuse(texts::kBadCode);
        offset = index * d.glyph_bytes;
    }

    // A glyph before the library's first record has no place in the file.
    if (offset < 0) return refuse(texts::kBadCode);
    const GlyphWrite w = write_glyph(static_cast<uint32_t>(offset));
    if (!w.written()) {
        dialog::clear(surface(), colours_, dialog::kLastRow);
        return false;
    }
    // After a write into CHS16.AUX the dialog stays until the next redraw.
    if (w.file != RecordFile::kAux) dialog::clear(surface(), colours_, dialog::kLastRow);
    return true;
}

}  // namespace fonedit
