// Character codes of the libraries: GB2312 positions (zone and position,
// 94 x 94) with their Unicode characters, and the IBM PC code page 437 of
// the ASCII library.
#pragma once

#include <string>

namespace fonedit::fonlib {

constexpr int kZoneCount = 94;
constexpr int kPositionCount = 94 * 94;

struct QuWei {
    int zone;  // 1..94
    int pos;   // 1..94
};

// Positions are counted from 0: (zone - 1) * 94 + (pos - 1).
inline QuWei quwei_of(int position) { return QuWei{position / 94 + 1, position % 94 + 1}; }
inline int position_of(int zone, int pos) { return (zone - 1) * 94 + (pos - 1); }

// The Unicode character at a GB2312 position, 0 when the position is
// unassigned. The user-defined zones 10-15 and 88-94 map into the Private
// Use Area as code page 936 does (U+E000-U+E233, U+E234-U+E4C5).
char32_t gb2312_code_point(int position);
// The GB2312 position of a character, -1 when it has none.
int gb2312_position(char32_t cp);

// The character that code page 437 shows for a byte, 0 for byte 0 (blank);
// bytes 1-31 and 127 are the PC's graphic characters.
char32_t cp437_code_point(int code);
// The byte of a character in code page 437, -1 when it has none.
int cp437_code(char32_t cp);

std::string utf8_of(char32_t cp);

}  // namespace fonedit::fonlib
