#include "editor/glyph_codes.h"

#include "format/ascii.h"
#include "format/cp437.h"
#include "format/gb2312.h"

namespace fonedit {

namespace {

constexpr uint8_t kFirstGbByte = 0xA1, kLastGbByte = 0xFE;
constexpr uint8_t kGbByteBase = 0xA0;  // byte = 0xA0 + zone (or position)
constexpr int kFullWidthZone = 3;
constexpr int kLastAsciiCode = 255;
constexpr int kMaxCodePointDigits = 6;

bool is_gb_byte(int b) { return b >= kFirstGbByte && b <= kLastGbByte; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!is_digit(c)) return false;
    return true;
}

// The value of hex digits, none when `s` is empty, too long or holds another character.
std::optional<long> hex_value(const std::string& s, std::size_t max_digits) {
    if (s.empty() || s.size() > max_digits) return std::nullopt;
    long v = 0;
    for (char c : s) {
        const int d = hex_digit(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + d;
    }
    return v;
}

// Decimal digits, at most four of them (more say no code the editor shows).
std::optional<long> decimal_value(const std::string& s) {
    if (!all_digits(s) || s.size() > 4) return std::nullopt;
    return std::stoi(s);
}

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The position of a GB2312 character's bytes.
int position_of_bytes(int first, int second) { return position_of(first - kGbByteBase, second - kGbByteBase); }

// "0xB0A1", "0X41": the hex digits after the prefix, or "" without one.
bool has_hex_prefix(const std::string& s) { return s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'); }

// A zone and position as they were typed: refused when outside 1-94.
TypedCode of_quwei(int zone, int pos, const FontDescriptor& d, bool grows) {
    if (!is_quwei(zone, pos)) return {CodeVerdict::kBadQuWei, 0};
    const int32_t index = position_of(zone, pos) - d.first_index;
    if (!code_reaches(d, grows, index)) return {CodeVerdict::kBadCode, 0};
    return {CodeVerdict::kGlyph, index};
}

TypedCode of_record(std::optional<int32_t> index, const FontDescriptor& d, bool grows) {
    if (!index || !code_reaches(d, grows, *index)) return {CodeVerdict::kBadCode, 0};
    return {CodeVerdict::kGlyph, *index};
}

// "U+554A": the character of a code point, as the library shows it.
std::optional<int32_t> record_of_code_point(char32_t cp, const FontDescriptor& d) {
    if (cp < 0x80) return record_of_character(d, TextCharacter{static_cast<uint8_t>(cp), std::nullopt});
    if (!d.is_chinese) {
        const int code = cp437_code(cp);
        if (code < 0) return std::nullopt;
        return code - d.first_index;
    }
    const int position = gb2312_position(cp);
    if (position < 0) return std::nullopt;
    return position - d.first_index;
}

// "16 01", "16 1": two numbers of one or two digits apart.
bool split_quwei(const std::string& s, int* zone, int* pos) {
    const std::size_t gap = s.find(' ');
    if (gap == std::string::npos) return false;
    const std::string a = s.substr(0, gap), b = trimmed(s.substr(gap));
    if (a.size() > 2 || b.size() > 2 || !all_digits(a) || !all_digits(b)) return false;
    *zone = std::stoi(a);
    *pos = std::stoi(b);
    return true;
}

// The two bytes of a GB2312 code: four hex digits, with a letter among them
// or after "0x" (which makes any four digits hex).
TypedCode read_chinese_code(const std::string& s, const FontDescriptor& d, bool grows) {
    int zone = 0, pos = 0;
    const bool prefixed = has_hex_prefix(s);
    if (!prefixed) {
        if (s.size() == 4 && all_digits(s)) return of_quwei(std::stoi(s.substr(0, 2)), std::stoi(s.substr(2)), d, grows);
        if (split_quwei(s, &zone, &pos)) return of_quwei(zone, pos, d, grows);
    }
    const std::string digits = prefixed ? s.substr(2) : s;
    const std::optional<long> code = digits.size() == 4 ? hex_value(digits, 4) : std::nullopt;
    if (!code) return {CodeVerdict::kBadCode, 0};
    const int first = static_cast<int>(*code >> 8), second = static_cast<int>(*code & 0xFF);
    if (!is_gb_byte(first) || !is_gb_byte(second)) return {CodeVerdict::kBadCode, 0};
    return of_record(position_of_bytes(first, second) - d.first_index, d, grows);
}

}  // namespace

std::vector<TextCharacter> split_gb2312_text(const std::string& text) {
    std::vector<TextCharacter> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (is_gb_byte(b) && i + 1 < text.size() && is_gb_byte(static_cast<uint8_t>(text[i + 1]))) {
            out.push_back({b, static_cast<uint8_t>(text[++i])});
        } else {
            out.push_back({b, std::nullopt});
        }
    }
    return out;
}

std::optional<int> full_width_position(uint8_t ascii) {
    if (ascii == ' ') return 0;  // zone 1, position 1
    if (ascii < 0x21 || ascii > 0x7E) return std::nullopt;
    return position_of(kFullWidthZone, ascii - 0x20);
}

std::optional<int32_t> record_of_character(const FontDescriptor& d, TextCharacter c) {
    if (!d.is_chinese) {
        if (!c.double_byte()) return c.first - d.first_index;
        // Text arrives in GB2312: é (A8A6) and ° (A1E3) are code page 437's 130 and 248.
        const int code = cp437_code(gb2312_code_point(position_of_bytes(c.first, *c.second)));
        if (code < 0) return std::nullopt;
        return code - d.first_index;
    }
    if (c.double_byte()) return position_of_bytes(c.first, *c.second) - d.first_index;
    const std::optional<int> position = full_width_position(c.first);
    if (!position) return std::nullopt;
    return *position - d.first_index;
}

bool is_blank_character(TextCharacter c) {
    return c.double_byte() ? c.first == kFirstGbByte && c.second == kFirstGbByte : c.first == ' ';
}

bool code_reaches(const FontDescriptor& d, bool grows, int32_t index) {
    if (index < 0) return false;
    if (!d.is_chinese || !grows) return index < d.glyph_count;
    return index < d.reachable && index + d.first_index < kPositionCount;
}

TypedCode read_typed_code(const std::string& text, const FontDescriptor& d, bool grows) {
    // Blanks alone are what was typed: the blank character.
    const std::string s = text.find_first_not_of(' ') == std::string::npos ? text : trimmed(text);
    // One character stands for itself, unless it is a digit of the ASCII
    // library's decimal codes.
    const std::vector<TextCharacter> chars = split_gb2312_text(s);
    const bool one_digit = s.size() == 1 && is_digit(s[0]);
    if (chars.size() == 1 && !(one_digit && !d.is_chinese)) {
        if (!chars[0].double_byte() && (chars[0].first < 0x20 || chars[0].first > 0x7E))
            return {CodeVerdict::kBadCode, 0};
        return of_record(record_of_character(d, chars[0]), d, grows);
    }

    if (s.size() > 2 && (s[0] == 'U' || s[0] == 'u') && s[1] == '+') {
        const std::optional<long> cp = hex_value(s.substr(2), kMaxCodePointDigits);
        if (!cp || *cp > 0x10FFFF) return {CodeVerdict::kBadCode, 0};
        return of_record(record_of_code_point(static_cast<char32_t>(*cp), d), d, grows);
    }
    if (d.is_chinese) return read_chinese_code(s, d, grows);

    // "0x41": the code in hex, as "65" is in decimal.
    const std::optional<long> code = has_hex_prefix(s) ? hex_value(s.substr(2), 4) : decimal_value(s);
    if (!code || *code > kLastAsciiCode) return {CodeVerdict::kBadCode, 0};
    return of_record(static_cast<int32_t>(*code) - d.first_index, d, grows);
}

}  // namespace fonedit
