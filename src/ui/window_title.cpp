#include "ui/window_title.h"

#include <cstdio>

#include "format/cp437.h"
#include "format/gb2312.h"
#include "format/utf8.h"

namespace fonedit {

namespace {

constexpr int kLastAsciiCode = 255;

// The character a glyph stands for; 0 where there is none to show (a
// position GB2312 leaves empty, the zones left to the user, a blank).
char32_t character_of(const EditorState& st, const FontDescriptor& font) {
    if (font.is_chinese) {
        if (!is_quwei(st.current_qu, st.current_wei) || is_user_zone(st.current_qu)) return 0;
        return gb2312_code_point(position_of(st.current_qu, st.current_wei));
    }
    const int code = st.glyph_index + font.first_index;
    if (code < 0 || code > kLastAsciiCode) return 0;
    const char32_t cp = cp437_code_point(code);
    return cp == U' ' ? 0 : cp;
}

// As printf's "%02d".
std::string two_digits(int n) {
    std::string digits = std::to_string(n);
    if (n >= 0 && n < 10) digits.insert(digits.begin(), '0');
    return digits;
}

}  // namespace

std::string window_title(const EditorState& st, const FontDescriptor& font) {
    // The numbers without printf: the title is made at every key.
    const std::string code = font.is_chinese ? two_digits(st.current_qu) + " " + two_digits(st.current_wei)
                                             : std::to_string(st.glyph_index + font.first_index);
    // Put together in one string: the title is made again at every key.
    std::string title;
    title.reserve(64);
    if (st.modified) title += "* ";
    title += kProgramTitle;
    title += " - ";
    title += font.file_name();
    title += " - ";
    title += code;
    if (const char32_t cp = character_of(st, font)) {
        title += ' ';
        title += utf8_of(cp);
    }
    return title;
}

}  // namespace fonedit
