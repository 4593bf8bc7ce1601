/*
 * Reads, indexes and writes Unifont .hex text. One scanner checks the lines and hands each glyph's
 * code and digits to a callback: read_hex_font turns them all into bytes, while index_hex_font
 * notes only where the digits lie, to be looked up with find and read with hex_digit_bytes. The
 * index holds offsets, so it is of use only together with the text it was made from. hex_rows
 * derives a glyph's shape from its byte count, both for the scanner's check and for
 * decode_hex_glyph.
 */
#include "format/hex_font.h"

#include <algorithm>
#include <cstdio>

#include "format/ascii.h"

namespace fonedit {

namespace {

bool glyph_width_allowed(int w) { return w == 8 || w == 16 || w == 24 || w == 32; }

constexpr size_t kMaxGlyphBytes = 32 * 32 / 8;  // the largest glyph shape


// Each glyph line of the text, checked, as its code and its digits (an
// even number, every one a hex digit, of a glyph shape); false, with
// "SOURCE:LINE: why" in *error, at the first malformed line.
template <typename OnLine>
bool scan_hex_lines(const std::string& text, const std::string& source_name, std::string* error, OnLine on_line) {
    size_t at = 0;
    int line_no = 0;
    // Returns false so that a check can report and leave the scan in one statement; error may be
    // null.
    auto bad_line = [&](const char* why) {
        if (error) *error = source_name + ":" + std::to_string(line_no) + ": " + why;
        return false;
    };
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // Counted before blank lines and comments are skipped, so that messages give the line's
        // true number in the file.
        ++line_no;
        std::string_view line(text.data() + at, end - at);
        // For a last line without a newline this lands one past the size, which ends the loop.
        at = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;

        size_t colon = line.find(':');
        // Eight hex digits are the most that fit the 32 bits of cp, so the sum below cannot
        // overflow before the Unicode limit is tested.
        if (colon == std::string::npos || colon == 0 || colon > 8) return bad_line("expected CODE:DIGITS");
        char32_t cp = 0;
        for (size_t i = 0; i < colon; ++i) {
            int d = hex_digit(line[i]);
            if (d < 0) return bad_line("bad character code");
            cp = cp * 16 + static_cast<char32_t>(d);
        }
        if (cp > 0x10FFFF) return bad_line("character code beyond Unicode");
        const std::string_view digits = line.substr(colon + 1);
        if (digits.empty() || digits.size() % 2 != 0) return bad_line("glyph digits must be whole bytes");
        if (digits.size() / 2 > kMaxGlyphBytes) return bad_line("glyph larger than 32x32 dots");
        int any_bad = 0;
        // hex_digit gives -1 for a bad character, and once that is ORed in the result stays
        // negative whatever follows.
        for (char c : digits) any_bad |= hex_digit(c);
        if (any_bad < 0) return bad_line("bad glyph digit");
        if (hex_rows(digits.size() / 2, 16) == 0) return bad_line("glyph size fits no glyph shape");
        // Glyphs ahead of a malformed line have already been passed on by the time the scan fails,
        // so both callers discard what they gathered. The digits are a view into text, not a copy.
        on_line(cp, digits);
    }
    return true;
}

}  // namespace

// Expects checked digits; "3C" becomes 3 << 4 | 12 = 0x3C.
std::vector<uint8_t> hex_digit_bytes(std::string_view digits) {
    std::vector<uint8_t> bytes(digits.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(hex_digit(digits[2 * i]) << 4 | hex_digit(digits[2 * i + 1]));
    }
    return bytes;
}

std::optional<HexFont> read_hex_font(const std::string& text, const std::string& source_name, std::string* error) {
    HexFont font;
    const bool read = scan_hex_lines(text, source_name, error, [&font](char32_t cp, std::string_view digits) {
        font.glyphs.emplace(cp, hex_digit_bytes(digits));  // the first glyph of a code stays
        font.order.push_back(cp);
    });
    if (!read) return std::nullopt;
    return font;
}

std::optional<HexIndex> index_hex_font(const std::string& text, const std::string& source_name, std::string* error) {
    HexIndex index;
    const bool read = scan_hex_lines(text, source_name, error, [&](char32_t cp, std::string_view digits) {
        // The view's distance from the start of text is the offset, which holds because the
        // scanner cuts its views from text itself.
        index.lines.push_back(HexIndex::Line{cp, static_cast<size_t>(digits.data() - text.data()), digits.size()});
    });
    if (!read) return std::nullopt;
    // By code, the first line of a code before its repeats, which are
    // dropped. Unifont comes in order already.
    const auto by_code = [](const HexIndex::Line& a, const HexIndex::Line& b) { return a.code < b.code; };
    if (!std::is_sorted(index.lines.begin(), index.lines.end(), by_code)) {
        // Must be stable: unique below keeps the first of equal neighbours, and that has to be the
        // line that came first in the text.
        std::stable_sort(index.lines.begin(), index.lines.end(), by_code);
    }
    index.lines.erase(std::unique(index.lines.begin(), index.lines.end(),
                                  [](const HexIndex::Line& a, const HexIndex::Line& b) { return a.code == b.code; }),
                      index.lines.end());
    return index;
}

const HexIndex::Line* HexIndex::find(char32_t cp) const {
    // The binary search relies on lines being sorted by code. The pointer returned leads into
    // lines and lasts only until that vector changes.
    auto it = std::lower_bound(lines.begin(), lines.end(), cp, [](const Line& l, char32_t c) { return l.code < c; });
    return it != lines.end() && it->code == cp ? &*it : nullptr;
}

int hex_rows(size_t byte_count, int preferred_rows) {
    if (byte_count == 0 || byte_count > kMaxGlyphBytes) return 0;
    const int bits = static_cast<int>(byte_count) * 8;
    // The order settles ambiguous sizes: 48 bytes are 384 bits, 24 dots wide at 16 rows but 16
    // wide if 24 rows are preferred. 72 bytes would be 36 wide at 16 rows, which is not allowed,
    // so they fall through to 24 rows of 24.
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
    // Exact, since hex_rows admits only widths that are multiples of 8. For 32 bytes at 16 rows a
    // row is 2 bytes, so row 3 is read from byte 6 and written from dot 48.
    const int row_bytes = width / 8;
    for (int y = 0; y < rows; ++y) {
        unpack_dots(bytes.data() + static_cast<size_t>(y) * row_bytes, width, b.dots.data() + static_cast<size_t>(y) * width);
    }
    return b;
}

std::string format_hex_line(char32_t cp, const std::vector<uint8_t>& row_bytes) {
    static const char digits[] = "0123456789ABCDEF";
    char code[16];
    // Pads short codes and lets long ones grow: 0x41 gives "0041:", 0x1F600 gives "1F600:".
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
