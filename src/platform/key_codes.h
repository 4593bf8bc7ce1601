// BIOS keyboard codes: scan code in the high byte, character in the low byte.
#pragma once

#include <cstdint>

namespace fonedit {

using KeyCode = uint16_t;

namespace keys {
constexpr KeyCode kEsc = 0x011B;
constexpr KeyCode kEnter = 0x1C0D;
constexpr KeyCode kSpace = 0x3920;
constexpr KeyCode kBackspace = 0x0E08;
constexpr KeyCode kTab = 0x0F09;
constexpr KeyCode kUp = 0x4800;
constexpr KeyCode kDown = 0x5000;
constexpr KeyCode kLeft = 0x4B00;
constexpr KeyCode kRight = 0x4D00;
constexpr KeyCode kHome = 0x4700;
constexpr KeyCode kEnd = 0x4F00;
constexpr KeyCode kPgUp = 0x4900;
constexpr KeyCode kPgDn = 0x5100;
constexpr KeyCode kIns = 0x5200;
constexpr KeyCode kDel = 0x5300;
constexpr KeyCode kCtrlPgUp = 0x8400;
constexpr KeyCode kCtrlPgDn = 0x7600;
constexpr KeyCode kKeypad8 = 0x4838;
constexpr KeyCode kKeypad4 = 0x4B34;
constexpr KeyCode kKeypad6 = 0x4D36;
constexpr KeyCode kKeypad2 = 0x5032;
constexpr KeyCode kCtrlBreak = 0xFFFF;
constexpr KeyCode kCtrlG = 0x2207;  // go to a code
constexpr KeyCode kCtrlT = 0x1414;  // the text preview
constexpr KeyCode kF1 = 0x3B00;  // F1..F10: 0x3B00..0x4400
constexpr KeyCode kF2 = 0x3C00;
constexpr KeyCode kF3 = 0x3D00;
constexpr KeyCode kF4 = 0x3E00;
constexpr KeyCode kF5 = 0x3F00;
constexpr KeyCode kF6 = 0x4000;
constexpr KeyCode kF7 = 0x4100;
constexpr KeyCode kF8 = 0x4200;
constexpr KeyCode kF9 = 0x4300;
constexpr KeyCode kF10 = 0x4400;
constexpr KeyCode kShiftF1 = 0x5400;  // Shift-F1..F10: 0x5400..0x5D00
constexpr KeyCode kShiftF2 = 0x5500;
constexpr KeyCode kShiftF3 = 0x5600;
constexpr KeyCode kShiftF4 = 0x5700;
constexpr KeyCode kShiftF5 = 0x5800;
constexpr KeyCode kShiftF6 = 0x5900;
constexpr KeyCode kShiftF7 = 0x5A00;
constexpr KeyCode kShiftF8 = 0x5B00;
constexpr KeyCode kShiftF9 = 0x5C00;
constexpr KeyCode kShiftF10 = 0x5D00;
constexpr KeyCode kCtrlY = 0x1519;  // redo
constexpr KeyCode kCtrlZ = 0x2C1A;  // undo; with Shift, redo

constexpr KeyCode function_key(int n) { return static_cast<KeyCode>(0x3A00 + n * 0x100); }
constexpr KeyCode shift_function_key(int n) { return static_cast<KeyCode>(0x5300 + n * 0x100); }

// Shift flags (BIOS keyboard flags byte)
constexpr uint8_t kRightShift = 0x01;
constexpr uint8_t kLeftShift = 0x02;
}  // namespace keys

// The BIOS code of a printable ASCII character typed on a US keyboard
// (scan code of its key, the character itself), e.g. 'y' -> 0x1579.
// Returns 0 for bytes outside 0x20-0x7E.
KeyCode ascii_key_code(char c);

// The BIOS code of Ctrl with a letter, in either case: the letter key's
// scan code and the letter's place in the alphabet (Ctrl-A 0x1E01 ...
// Ctrl-Z 0x2C1A). Returns 0 for other characters.
KeyCode ctrl_letter_key_code(char letter);

}  // namespace fonedit
