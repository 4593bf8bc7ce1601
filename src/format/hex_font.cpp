#include "format/hex_font.h"

#include <cstdio>

#include "format/ascii.h"

namespace fonedit {

namespace {

bool glyph_width_allowed(int w) { return w == 8 || w == 16 || w == 24 || w == 32; }

constexpr size_t kMaxGlyphBytes = 32 * 32 / 8;  // the largest glyph shape

}  // namespace

std::optional<HexFont> read_hex_font(const std::string& text, const std::string& source_name, std::string* error) {
    HexFont font;
    size_t at = 0;
    int line_no = 0;
    auto bad_line = [&](const char* why) {
        if (error) *error = source_name + ":" + std::to_string(line_no) + ": " + why;
        return std::nullopt;
    };
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        ++line_no;
        std::string line = text.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;

        size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0 || colon > 8) return bad_line("expected CODE:DIGITS");
        char32_t cp = 0;
        for (size_t i = 0; i < colon; ++i) {
            int d = hex_digit(line[i]);
            if (d < 0) return bad_line("bad character code");
            cp = cp * 16 + static_cast<char32_t>(d);
        }
        if (cp > 0x10FFFF) return bad_line("character code beyond Unicode");
        size_t digits = line.size() - colon - 1;
        if (digits == 0 || digits % 2 != 0) return bad_line("glyph digits must be whole bytes");
        if (digits / 2 > kMaxGlyphBytes) return bad_line("glyph larger than 32x32 dots");
        std::vector<uint8_t> bytes(digits / 2);
        for (size_t i = 0; i < bytes.size(); ++i) {
            int hi = hex_digit(line[colon + 1 + 2 * i]);
            int lo = hex_digit(line[colon + 2 + 2 * i]);
            if (hi < 0 || lo < 0) return bad_line("bad glyph digit");
            bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
        }
        if (hex_rows(bytes.size(), 16) == 0) return bad_line("glyph size fits no glyph shape");
        font.glyphs.emplace(cp, std::move(bytes));  // the first glyph of a code stays
        font.order.push_back(cp);
    }
    return font;
}

int hex_rows(size_t byte_count, int preferred_rows) {
    if (byte_count == 0 || byte_count > kMaxGlyphBytes) return 0;
    const int bits = static_cast<int>(byte_count) * 8;
    for (int rows : {preferred_rows, 16, 24}) {
        if (rows > 0 && bits % rows == 0 && glyph_width_allowed(bits / rows)) return rows;
    }
    return 0;
}

MonoBitmap decode_hex_glyph(const std::vector<uint8_t>& bytes, int preferred_rows) {
    int rows = hex_rows(bytes.size(), preferred_rows);
    if (rows == 0) return MonoBitmap();
    int width = static_cast<int>(bytes.size()) * 8 / rows;
    MonoBitmap b(width, rows);
    int row_bytes = width / 8;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            b.set(x, y, (bytes[static_cast<size_t>(y * row_bytes + x / 8)] & (0x80 >> (x % 8))) != 0);
        }
    }
    return b;
}

std::string format_hex_line(char32_t cp, const std::vector<uint8_t>& row_bytes) {
    static const char digits[] = "0123456789ABCDEF";
    char code[16];
    std::snprintf(code, sizeof code, "%04X:", static_cast<unsigned>(cp));
    std::string line = code;
    for (uint8_t b : row_bytes) {
        line += digits[b >> 4];
        line += digits[b & 15];
    }
    line += '\n';
    return line;
}

}  // namespace fonedit
