/*
 * Turns one SDL key press and its modifiers into a BIOS code. bios_key_code asks the helpers in
 * turn, and the first that answers wins: function keys, navigation keys and keypad, keypad
 * operators, editing keys, and last the printable characters. All but the last go by scancode, the
 * physical key, while characters go by the keycode and so follow the user's layout. No state is
 * kept between calls.
 */
#include "platform/sdl/sdl_keymap.h"

#include <cstring>

namespace fonedit {

namespace {

struct Modifiers {
    bool shift, ctrl, alt, num_lock, caps_lock;
};

Modifiers modifiers_of(uint16_t mod) {
    return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_NUM) != 0,
            (mod & KMOD_CAPS) != 0};
}

// Scan code in the high byte, character in the low one: code(0x1C, 0x0A) is 0x1C0A. A low byte of
// 0 means the key types no character.
KeyCode code(int scan, int character = 0) { return static_cast<KeyCode>(scan << 8 | character); }

// F1..F10 and F11, F12 with their Shift, Ctrl and Alt codes.
std::optional<KeyCode> function_key(SDL_Scancode scancode, const Modifiers& m) {
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        int n = scancode - SDL_SCANCODE_F1 + 1;
        // With several modifiers held, Alt wins over Ctrl and Ctrl over Shift. n starts at 1, so
        // Alt-F1 gives scan code 0x68 and Alt-F10 gives 0x71.
        if (m.alt) return code(0x67 + n);
        if (m.ctrl) return code(0x5D + n);
        if (m.shift) return keys::shift_function_key(n);
        return keys::function_key(n);
    }
    if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12) {
        int k = scancode == SDL_SCANCODE_F11 ? 0 : 1;
        // F11 and F12 have neighbouring codes under each modifier: Ctrl-F12 gives 0x89 + 1 = 0x8A.
        int base = m.alt ? 0x8B : m.ctrl ? 0x89 : m.shift ? 0x87 : 0x85;
        return code(base + k);
    }
    return std::nullopt;
}

struct NavigationKey {
    SDL_Scancode gray, keypad;
    int scan;
    int ctrl_scan;  // 0: the same code with Ctrl
    char digit;     // the keypad key's digit with NumLock
};

constexpr NavigationKey kNavigation[] = {
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, 0x47, 0x77, '7'},
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, 0x48, 0x8D, '8'},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, 0x49, 0x84, '9'},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, 0x4B, 0x73, '4'},
    {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_KP_5, 0x4C, 0x8F, '5'},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, 0x4D, 0x74, '6'},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, 0x4F, 0x75, '1'},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, 0x50, 0x91, '2'},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, 0x51, 0x76, '3'},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, 0x52, 0x92, '0'},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, 0x53, 0x93, '.'},
};

// The gray cursor block, and the keypad, whose keys type digits when
// NumLock is on (Shift turns it around, as on a PC).
std::optional<KeyCode> navigation_key(SDL_Scancode scancode, const Modifiers& m) {
    for (const NavigationKey& key : kNavigation) {
        bool keypad = scancode == key.keypad;
        // The keypad 5 has no gray twin. Without the first test, a key that SDL cannot identify,
        // which carries SDL_SCANCODE_UNKNOWN too, would match its row.
        bool gray = key.gray != SDL_SCANCODE_UNKNOWN && scancode == key.gray;
        if (!gray && !keypad) continue;
        // NumLock and Shift cancel each other: keypad 7 gives 0x4737 with either one alone, 0x4700
        // with both or neither. Ctrl and Alt rule the digit out.
        if (keypad && (m.num_lock != m.shift) && !m.ctrl && !m.alt) return code(key.scan, key.digit);
        if (m.ctrl) return code(key.ctrl_scan);
        // Alt has no codes of its own here, so it gives the same code as the bare key.
        return code(key.scan);
    }
    return std::nullopt;
}

std::optional<KeyCode> keypad_operator(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_KP_DIVIDE: return code(0x35, '/');
        case SDL_SCANCODE_KP_MULTIPLY: return code(0x37, '*');
        case SDL_SCANCODE_KP_MINUS: return code(0x4A, '-');
        case SDL_SCANCODE_KP_PLUS: return code(0x4E, '+');
        case SDL_SCANCODE_KP_ENTER: return keys::kEnter;
        default: return std::nullopt;
    }
}

std::optional<KeyCode> editing_key(SDL_Scancode scancode, const Modifiers& m) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE: return m.alt ? code(0x01) : keys::kEsc;
        // Alt is tested before Ctrl for these keys; only Tab also tells Shift apart.
        case SDL_SCANCODE_RETURN: return m.alt ? code(0x1C) : m.ctrl ? code(0x1C, 0x0A) : keys::kEnter;
        case SDL_SCANCODE_BACKSPACE: return m.alt ? code(0x0E) : m.ctrl ? code(0x0E, 0x7F) : keys::kBackspace;
        case SDL_SCANCODE_TAB: return m.alt ? code(0xA5) : m.ctrl ? code(0x94) : m.shift ? code(0x0F) : keys::kTab;
        default: return std::nullopt;
    }
}

// What Shift types on the US keyboard, whose scan codes the BIOS codes carry.
char shifted_us(char c) {
    // The strings pair up by position and must stay equally long: '1' is at index 1, where
    // kShifted has '!'.
    static const char kPlain[] = "`1234567890-=[]\\;',./";
    static const char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
    const char* at = std::strchr(kPlain, c);
    // strchr also finds the closing zero, hence the test of *at. A character outside the list
    // comes back unchanged.
    return at && *at ? kShifted[at - kPlain] : c;
}

std::optional<KeyCode> ctrl_character(char c) {
    // A code of zero means no match here, and the switch is tried next.
    if (KeyCode letter = ctrl_letter_key_code(c)) return letter;
    switch (c) {
        case '[': return code(0x1A, 0x1B);
        case '\\': return code(0x2B, 0x1C);
        case ']': return code(0x1B, 0x1D);
        case '-': return code(0x0C, 0x1F);
        case '2': return code(0x03, 0x00);
        case '6': return code(0x07, 0x1E);
        case ' ': return keys::kSpace;
        default: return std::nullopt;
    }
}

std::optional<KeyCode> alt_character(char c) {
    // The letter's ordinary code with the character byte cleared, which leaves its scan code.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(ascii_key_code(c) & 0xFF00);
    // '1' to '9' run from 0x78 to 0x80, and '0' follows at 0x81, the order of the keys on the top
    // row.
    if (c >= '1' && c <= '9') return code(0x78 + (c - '1'));
    switch (c) {
        case '0': return code(0x81);
        case '-': return code(0x82);
        case '=': return code(0x83);
        case ' ': return keys::kSpace;
        default: return std::nullopt;
    }
}

// Keys that type an ASCII character; SDL names them by their unshifted
// character in the user's layout.
std::optional<KeyCode> character_key(SDL_Keycode sym, const Modifiers& m) {
    // Tested before the cast to char: keycodes of keys without a character have a high bit set,
    // and cutting them to a byte could yield an unrelated character.
    if (sym < 0x20 || sym > 0x7E) return std::nullopt;
    char c = static_cast<char>(sym);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Here Ctrl goes before Alt, unlike in the function and editing keys, and its answer is final
    // even when it is nullopt.
    if (m.ctrl) return ctrl_character(c);
    if (m.alt) return alt_character(c);
    if (c >= 'a' && c <= 'z') {
        // Shift and Caps Lock together give a small letter again. Caps Lock leaves digits and
        // signs alone.
        if (m.shift != m.caps_lock) c = static_cast<char>(c - 'a' + 'A');
    } else if (m.shift) {
        c = shifted_us(c);
    }
    KeyCode key = ascii_key_code(c);
    if (key == 0) return std::nullopt;
    return key;
}

}  // namespace

std::optional<KeyCode> bios_key_code(const SDL_Keysym& key) {
    const Modifiers m = modifiers_of(key.mod);
    // Ctrl-Break: the BIOS code 0000h, which the editor receives as FFFFh.
    if (key.scancode == SDL_SCANCODE_PAUSE || key.sym == SDLK_PAUSE)
        return m.ctrl ? std::optional<KeyCode>(keys::kCtrlBreak) : std::nullopt;
    if (auto k = function_key(key.scancode, m)) return k;
    if (auto k = navigation_key(key.scancode, m)) return k;
    if (auto k = keypad_operator(key.scancode)) return k;
    if (auto k = editing_key(key.scancode, m)) return k;
    return character_key(key.sym, m);
}

// Ctrl and Alt have one bit for both sides, while each Shift has its own: left Shift with Ctrl
// gives 0x02 | 0x04 = 0x06. NumLock and Caps Lock are not reported.
uint8_t bios_shift_flags(uint16_t mod) {
    uint8_t flags = 0;
    if (mod & KMOD_RSHIFT) flags |= keys::kRightShift;
    if (mod & KMOD_LSHIFT) flags |= keys::kLeftShift;
    if (mod & KMOD_CTRL) flags |= 0x04;
    if (mod & KMOD_ALT) flags |= 0x08;
    return flags;
}

}  // namespace fonedit
