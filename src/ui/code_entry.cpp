// Jumping to a glyph by its code: a typed Hanzi for the Chinese libraries,
// a pick from the table of all 256 codes for the ASCII library.
#include "app/program.h"
#include "editor/navigation.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

constexpr int kPromptRow = 12, kErrorRow = 13;
constexpr int kPromptBlanks = 14;
constexpr int kTableTop = 4, kTableLeft = 32;

}  // namespace

void Program::enter_hanzi() {
    DisplaySurface& s = surface();
    const int16_t first_index = font().first_index;
    const int32_t remembered = state_.glyph_index;

    auto at = [&](int row) {
        s.set_text_position(row, 1);
        s.set_text_color(colours_.prompt_fg);
        s.set_background_color(static_cast<uint32_t>(colours_.screen_bg));
    };
    auto blank_prompt_rows = [&] {
        for (int row : {kPromptRow, kErrorRow}) {
            at(row);
            for (int i = 0; i < kPromptBlanks; ++i) s.output_text(" ");
        }
    };

    for (;;) {
        at(kPromptRow);
        s.output_text(texts::kEnterHanzi);
        const KeyCode first = read_key();
        const KeyCode second = first == keys::kEsc ? first : read_key();
        if (second == keys::kEsc) {
            blank_prompt_rows();
            state_.glyph_index = remembered;
            set_code_from_index(state_, font());
            return;
        }

        // GB2312 bytes are 0xA0 + zone and 0xA0 + position.
        const uint16_t code = static_cast<uint16_t>(((first & 0xFF) << 8) + (second & 0xFF) + 0x5F60);
        const int zone = code >> 8, position = code & 0xFF;
        state_.current_qu = static_cast<int16_t>(zone);
        state_.current_wei = static_cast<int16_t>(position);
        if (is_quwei(zone, position)) {
            blank_prompt_rows();
            state_.glyph_index = position_of(zone, position) - first_index;
            set_code_from_index(state_, font());
            read_glyph(state_.glyph_index);
            return;
        }
        at(kErrorRow);
        beep();
        s.output_text(texts::kBadCodeAgain);
        state_.glyph_index = remembered;
    }
}

void Program::pick_ascii() {
    DisplaySurface& s = surface();
    s.set_text_color(colours_.aux_fg);
    s.set_background_color(static_cast<uint32_t>(colours_.dots_bg));
    for (int r = 0; r < 16; ++r) {
        s.set_text_position(r + kTableTop, kTableLeft);
        s.output_text(" ");
        for (int k = 0; k < 16; ++k) {
            const char byte = static_cast<char>(16 * r + k);
            s.output_text_n(&byte, 1);
            s.output_text(" ");
        }
    }

    // A glyph index outside the table starts the highlight on code 0.
    const int start = state_.glyph_index >= 0 && state_.glyph_index < 256 ? state_.glyph_index : 0;
    int r = start / 16, k = start % 16;
    for (;;) {
        const char code = static_cast<char>(16 * r + k);
        s.set_text_position(r + kTableTop, 2 * k + kTableLeft + 1);
        s.set_text_color(colours_.dots_fg);
        s.output_text_n(&code, 1);

        while (!platform_.keyboard.key_waiting()) {
        }

        const char unmarked[3] = {' ', code, ' '};
        s.set_text_position(r + kTableTop, 2 * k + kTableLeft);
        s.set_text_color(colours_.aux_fg);
        s.output_text_n(unmarked, 3);

        const KeyCode key = read_key();
        switch (key) {
            case keys::kEsc: return;
            case keys::kEnter: state_.glyph_index = 16 * r + k; return;
            case keys::kHome: r = 0, k = 0; break;
            case keys::kEnd: r = 15, k = 15; break;
            case keys::kUp: r = (r + 15) % 16; break;
            case keys::kDown: r = (r + 1) % 16; break;
            case keys::kLeft: k = (k + 15) % 16; break;
            case keys::kRight: k = (k + 1) % 16; break;
            default: r = (key & 0xFF) / 16, k = (key & 0xFF) % 16; break;
        }
    }
}

}  // namespace fonedit
