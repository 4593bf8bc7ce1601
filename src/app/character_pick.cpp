// F2: jumping to a glyph by its code, a typed Hanzi for the Chinese
// libraries, a pick from the table of all 256 codes for the ASCII library.
#include "app/program.h"
#include "editor/glyph_codes.h"
#include "editor/navigation.h"
#include "format/gb2312.h"

namespace fonedit {

namespace {

// A byte of a character typed through the input method: a key without a
// scan code whose byte may begin or end a GB2312 character.
bool is_typed_gb_byte(KeyCode key) { return (key >> 8) == 0 && is_gb2312_byte(static_cast<uint8_t>(key & 0xFF)); }

}  // namespace

bool Program::enter_hanzi() {
    DisplaySurface& s = surface();
    const int16_t first_index = font().first_index;
    const int32_t remembered = session_.state.glyph_index;

    for (;;) {
        show_hanzi_prompt(s, colours_);
        const KeyCode first = read_key();
        const KeyCode second = first == keys::kEsc ? first : read_key();
        if (second == keys::kEsc) {
            blank_hanzi_prompt(s, colours_);
            session_.state.glyph_index = remembered;
            set_code_from_index(session_.state, font());
            return false;
        }

        // GB2312 bytes are 0xA0 + zone and 0xA0 + position.
        const uint16_t code = static_cast<uint16_t>(((first & 0xFF) << 8) + (second & 0xFF) + 0x5F60);
        const int zone = code >> 8, position = code & 0xFF;
        session_.state.current_qu = static_cast<int16_t>(zone);
        session_.state.current_wei = static_cast<int16_t>(position);
        if (is_quwei(zone, position)) {
            blank_hanzi_prompt(s, colours_);
            session_.state.glyph_index = position_of(zone, position) - first_index;
            set_code_from_index(session_.state, font());
            read_glyph(session_.state.glyph_index);
            return true;
        }
        beep();
        show_bad_hanzi(s, colours_);
        session_.state.glyph_index = remembered;
    }
}

void Program::pick_ascii() {
    DisplaySurface& s = surface();
    draw_ascii_table(s, colours_);

    // A glyph index outside the table starts the highlight on code 0.
    const int start =
        session_.state.glyph_index >= 0 && session_.state.glyph_index < 256 ? session_.state.glyph_index : 0;
    int r = start / 16, k = start % 16;
    std::optional<KeyCode> held;  // read ahead after a typed byte, not yet acted on
    for (;;) {
        mark_ascii_code(s, colours_, 16 * r + k);
        while (!held && !platform_.keyboard.key_waiting()) {
        }
        unmark_ascii_code(s, colours_, 16 * r + k);

        const KeyCode key = held ? *held : read_key();
        held.reset();
        // A typed character arrives as its two GB2312 bytes: one of code
        // page 437 (é, A8A6) jumps to its code; any other to its second
        // byte's, where the two jumps of its bytes would end.
        if (is_typed_gb_byte(key) && platform_.keyboard.key_waiting()) {
            const KeyCode second = read_key();
            if (is_typed_gb_byte(second)) {
                const TextCharacter c{static_cast<uint8_t>(key & 0xFF), static_cast<uint8_t>(second & 0xFF)};
                const int code = record_of_character(font(), c).value_or(second & 0xFF);
                r = code / 16, k = code % 16;
                continue;
            }
            held = second;
        }
        switch (key) {
            case keys::kEsc: return;
            case keys::kEnter: session_.state.glyph_index = 16 * r + k; return;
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
