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

}  // namespace

std::string window_title(const EditorState& st, const FontDescriptor& font) {
    char code[32];
    if (font.is_chinese)
        std::snprintf(code, sizeof code, "%02d %02d", st.current_qu, st.current_wei);
    else
        std::snprintf(code, sizeof code, "%d", static_cast<int>(st.glyph_index + font.first_index));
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
