// Code page 437, the character set of the ASCII library, as the PC screen
// shows it: the graphic forms of the control codes 0x00-0x1F and 0x7F
// included.
#pragma once

namespace fonedit {

// The character that code page 437 shows for a byte, 0 for byte 0 (blank);
// bytes 1-31 and 127 are the PC's graphic characters.
char32_t cp437_code_point(int code);
// The byte of a character in code page 437, -1 when it has none.
int cp437_code(char32_t cp);

}  // namespace fonedit
