// GB2312, the character set of the Chinese libraries and of every text of
// the system: 94 zones of 94 positions, each character two bytes (0xA0 +
// zone, 0xA0 + position). Positions are counted from 0 over the whole set,
// (zone - 1) * 94 + (position - 1), which is how the libraries number their
// records. Conversions go through iconv.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fonedit {

constexpr int kZoneCount = 94;                      // zones of the set
constexpr int kZoneSize = 94;                       // positions of a zone
constexpr int kPositionCount = kZoneCount * kZoneSize;

// A zone and a position, 1 to 94 each.
struct QuWei {
    int zone;
    int pos;
};

// The zone and position of a position counted from 0 over the whole set.
constexpr QuWei quwei_of(int position) { return QuWei{position / kZoneSize + 1, position % kZoneSize + 1}; }
// The position counted from 0 of a zone and a position.
constexpr int position_of(int zone, int pos) { return (zone - 1) * kZoneSize + (pos - 1); }
constexpr bool is_quwei(int zone, int pos) { return zone >= 1 && zone <= kZoneCount && pos >= 1 && pos <= kZoneSize; }
// The code of a zone and position in the form BDF fonts of GB2312.1980-0
// give it: 0x20 + zone in the high byte, 0x20 + position in the low.
constexpr int gb2312_row_column_code(QuWei q) { return (0x20 + q.zone) << 8 | (0x20 + q.pos); }

// A byte of a two-byte GB2312 code (EUC-CN): 0xA1 to 0xFE, the lead and
// the trail alike; text cells take two such bytes in a row as one Hanzi.
constexpr bool is_gb2312_byte(uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

// The zones no character is assigned to, left to the user: 10-15 and 88-94.
constexpr bool is_user_zone(int zone) { return (zone >= 10 && zone <= 15) || zone >= 88; }

// The Unicode character at a position, 0 when the position holds none. The
// user zones map into the Private Use Area as code page 936 does
// (U+E000-U+E233 for zones 10-15, U+E234-U+E4C5 for 88-94).
char32_t gb2312_code_point(int position);
// The position of a character, -1 when GB2312 has none for it.
int gb2312_position(char32_t cp);

// GB2312 text as UTF-8; bytes that are not GB2312 come out as '?'.
std::string gb2312_to_utf8(const std::string& gb);
// UTF-8 text as GB2312; nullopt when a character has no GB2312 form.
std::optional<std::string> utf8_to_gb2312(const std::string& utf8);

}  // namespace fonedit
