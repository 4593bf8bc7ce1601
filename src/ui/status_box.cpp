/*
 * Builds six text lines of fixed width and overwrites the value part of each in place.
 * initial_status_lines must come first, since the other functions write at fixed offsets into the
 * 34 bytes it gives each line and do not check the length. The file line is padded with NULs by
 * put_terminated; the other five take exactly 19 bytes each.
 */
#include "ui/status_box.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ui/texts.h"

namespace fonedit {

namespace {

constexpr int kLabelLength = 34;
constexpr int kPathField = 7;      // after "文件:" and two blanks
constexpr int kPathFieldLength = 25;
// Both fields end at byte 31 (7 + 25 and 13 + 19 are 32), so the last two of a line's 34 bytes
// keep the label's text.
constexpr int kValueField = 13;
constexpr int kValueFieldLength = 19;

// strncpy into a fixed field: at most `length` bytes, the rest NUL.
void put_terminated(std::string& line, int at, int length, const std::string& text) {
    // Every byte of the field is written, so nothing of a longer earlier text remains. A path of
    // 10 bytes fills bytes 7 to 16, with NULs from 17 to 31; one of 25 bytes or more is cut and
    // leaves no NUL in the field.
    for (int k = 0; k < length; ++k)
        line[at + k] = k < static_cast<int>(text.size()) ? text[k] : '\0';
    // A NUL inside the text ends it, as with a C string copy.
    const auto nul = line.find('\0', at);
    if (nul != std::string::npos && nul < static_cast<std::size_t>(at + length))
        std::fill(line.begin() + nul, line.begin() + at + length, '\0');
}

// Exactly 19 bytes over the value field, without a terminator.
void put_value(std::string& line, const char* text) {
    // The text must hold at least 19 bytes, padding included, as its length is not looked at.
    std::memcpy(&line[kValueField], text, kValueFieldLength);
}

const char* style_text(int style) {
    switch (style) {
        case kStyleUnknown: return texts::kValueStyleUnknown;
        case kStyleSong: return texts::kValueStyleSong;
        case kStyleKai: return texts::kValueStyleKai;
        case kStyleHei: return texts::kValueStyleHei;
        case kStyleFangSong: return texts::kValueStyleFangSong;
        case kStyleSymbols: return texts::kValueStyleSymbols;
        default: return nullptr;
    }
}

}  // namespace

StatusLines initial_status_lines() {
    const char* initial[6] = {texts::kStatusFile,   texts::kStatusKind, texts::kStatusStyle,
                              texts::kStatusLayout, texts::kStatusSize, texts::kStatusPlace};
    StatusLines lines;
    for (int i = 0; i < 6; ++i) lines[i].assign(initial[i], kLabelLength);
    return lines;
}

void show_no_libraries(StatusLines& lines) {
    put_terminated(lines[0], kPathField, kPathFieldLength, texts::kStatusNoFiles);
}

void show_library_path(StatusLines& lines, const std::string& path) {
    std::string& file_line = lines[0];
    std::fill(file_line.begin() + kPathField, file_line.begin() + kPathField + kPathFieldLength, ' ');
    put_terminated(file_line, kPathField, kPathFieldLength, path);
}

void show_path_in_status(StatusLines& lines, const std::string& path) {
    std::string& file_line = lines[0];
    std::fill(file_line.begin() + kPathField, file_line.begin() + kPathField + kPathFieldLength, '\0');
    put_terminated(file_line, kPathField, kPathFieldLength, path);
}

void fill_font_properties(StatusLines& lines, const FontDescriptor& d) {
    put_value(lines[1], d.is_chinese ? texts::kValueChinese : texts::kValueAscii);
    if (!d.is_chinese) {
        // Without this the style of a Chinese library shown before would stay on the line.
        put_value(lines[2], texts::kValueBlank);
    } else if (const char* style = style_text(d.style)) {
        put_value(lines[2], style);
    }
    put_value(lines[3], d.print_layout ? texts::kValuePrintLayout : texts::kValueDisplayLayout);
    char size[32];
    // Two-digit sizes give 7 characters, as in "12 x 24", and 12 blanks, which is the field's 19;
    // longer numbers only push blanks past the cut.
    std::snprintf(size, sizeof size, "%2d x %2d            ", d.width, d.height);
    size[kValueFieldLength] = '\0';
    std::memcpy(&lines[4][kValueField], size, kValueFieldLength);
    put_value(lines[5], texts::kValueInFontFile);
}

}  // namespace fonedit
