#include "fonlib/library/library_content.h"

#include <cstring>

#include "format/ascii.h"

namespace fonedit::fonlib {

namespace {

bool starts_with(const uint8_t* data, size_t size, const char* prefix, size_t length) {
    return size >= length && std::memcmp(data, prefix, length) == 0;
}

bool is_letter_or_space(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '/'; }

// An sfnt header (TrueType, OpenType, a collection, WOFF) whose first
// table tag is four letters: a real glyph record seldom looks like that,
// as the version 00 01 00 00 alone might.
bool looks_like_sfnt(const uint8_t* d, size_t size) {
    static const char* const kTags[] = {"\0\1\0\0", "OTTO", "true", "typ1", "ttcf", "wOFF", "wOF2"};
    if (size < 16) return false;
    bool tagged = false;
    for (const char* tag : kTags) tagged = tagged || std::memcmp(d, tag, 4) == 0;
    if (!tagged) return false;
    if (std::memcmp(d, "ttcf", 4) == 0 || std::memcmp(d, "wOF", 3) == 0) return true;
    const int tables = d[4] << 8 | d[5];
    return tables >= 1 && tables <= 100 && is_letter_or_space(d[12]) && is_letter_or_space(d[13]) &&
           is_letter_or_space(d[14]) && is_letter_or_space(d[15]);
}

// Length of the UTF-8 sequence at `d`, 0 when it is none; a sequence cut
// off by the end of the sample counts as whole.
size_t utf8_length(const uint8_t* d, size_t left) {
    const uint8_t c = d[0];
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    for (size_t i = 1; i < n && i < left; ++i) {
        if ((d[i] & 0xC0) != 0x80) return 0;
    }
    return n;
}

// Every byte printable, a tab, a line or page break, or part of a UTF-8
// character: no zero byte, which nearly every record has.
bool is_text(const uint8_t* d, size_t size) {
    for (size_t i = 0; i < size;) {
        const uint8_t c = d[i];
        if (c >= 0x20 && c < 0x7F) {
            ++i;
        } else if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (size_t n = c >= 0x80 ? utf8_length(d + i, size - i) : 0) {
            i += n;
        } else {
            return false;
        }
    }
    return true;
}

bool is_hex_digit(uint8_t c) { return hex_digit(static_cast<char>(c)) >= 0; }

// The first line that is neither blank nor a comment is "CODE:DIGITS" and
// nothing else: hex digits and a colon up to a line break, which glyph
// records hardly ever spell.
bool looks_like_hex_font(const uint8_t* d, size_t size) {
    size_t at = 0;
    while (at < size) {
        size_t end = at;
        while (end < size && d[end] != '\n') ++end;
        size_t first = at;
        while (first < end && (d[first] == ' ' || d[first] == '\t' || d[first] == '\r')) ++first;
        if (first < end && d[first] != '#') {
            size_t last = end;
            while (last > first && (d[last - 1] == '\r' || d[last - 1] == ' ' || d[last - 1] == '\t')) --last;
            size_t colon = first;
            while (colon < last && is_hex_digit(d[colon])) ++colon;
            if (colon == first || colon - first > 8 || colon == last || d[colon] != ':' || end == size) return false;
            for (size_t i = colon + 1; i < last; ++i) {
                if (!is_hex_digit(d[i])) return false;
            }
            return last - colon - 1 >= 2;
        }
        at = end + 1;
    }
    return false;
}

}  // namespace

std::string foreign_content(const uint8_t* data, size_t size) {
    if (size == 0) return "";
    if (starts_with(data, size, "\x89PNG\r\n\x1a\n", 8)) return "a PNG image";
    if (starts_with(data, size, "\1fcp", 4)) return "a PCF font";
    if (starts_with(data, size, "\x1f\x8b\x08", 3)) return "a gzip-compressed file";
    if (looks_like_sfnt(data, size)) return "a TrueType or OpenType font";
    if (looks_like_bdf(std::string_view(reinterpret_cast<const char*>(data), size))) return "a BDF font";
    if (looks_like_hex_font(data, size)) return "a Unifont .hex file";
    return is_text(data, size) ? "text" : "";
}

bool looks_like_bdf(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text.substr(first, 9) == "STARTFONT";
}

}  // namespace fonedit::fonlib
