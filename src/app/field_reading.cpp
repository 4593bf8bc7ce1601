// One-line input fields that edit in place at the text position.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/program.h"

namespace fonedit {

namespace {

constexpr int kFieldBytes = 80;
constexpr int kFieldMaxLen = kFieldBytes - 1;

// Decimal number at the start of text (blanks skipped, optional sign);
// false when the text starts with no number.
bool parse_decimal(const char* text, int* value) {
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(text, &end, 10);
    if (end == text) return false;
    if (parsed > INT_MAX || (errno == ERANGE && parsed > 0)) parsed = INT_MAX;
    if (parsed < INT_MIN || (errno == ERANGE && parsed < 0)) parsed = INT_MIN;
    *value = static_cast<int>(parsed);
    return true;
}

}  // namespace

std::optional<int> Program::read_text(char* buffer, int max_len, Field field) {
    if (max_len > kFieldMaxLen) max_len = kFieldMaxLen;
    if (max_len < 0) max_len = 0;
    const int row = surface().text_row(), column = surface().text_column();

    // What is typed, NUL-terminated; in a number field a key with character
    // byte 0 counts in `length` but ends the visible (and copied) text.
    char typed[kFieldBytes] = {};
    int length = 0;

    auto show = [&](const char* text) {
        const int bells = show_field(surface(), row, column, max_len, text);
        for (int i = 0; i < bells; ++i) beep();
    };
    auto finish = [&] {
        std::memcpy(buffer, typed, std::strlen(typed) + 1);
        return length;
    };

    for (;;) {
        const KeyCode key = read_key();
        if (key == keys::kEsc) {
            show(buffer);
            return std::nullopt;
        }
        if (key == keys::kEnter) {
            if (length == 0 && field == Field::kTextWithDefault && buffer[0] != '\0') return static_cast<int>(std::strlen(buffer));
            if (length == 0) {
                beep();
                continue;
            }
            return finish();
        }
        if (key == keys::kBackspace) {
            if (length > 0) {
                typed[--length] = '\0';
                show(typed);
            }
            continue;
        }
        if (field != Field::kDialogNumber && ((key & 0xFF) == 0 || length >= max_len)) {
            beep();  // a key without a character, or the field is full: the key stays out
            continue;
        }
        if (length >= max_len) {
            beep();  // the number field is full: the input ends, the key is dropped
            return finish();
        }
        typed[length++] = static_cast<char>(key & 0xFF);
        typed[length] = '\0';
        show(typed);
    }
}

std::optional<int> Program::read_number(int value, int max_len) {
    char text[kFieldBytes];
    std::snprintf(text, sizeof(text), "%d", value);
    if (!read_text(text, max_len, Field::kDialogNumber)) return std::nullopt;
    int number;
    return parse_decimal(text, &number) ? number : value;
}

}  // namespace fonedit
