#include "fonlib/sources/bdf_font.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "fonlib/output/fonlib_error.h"
#include "fonlib/library/glyph_names.h"
#include "fonlib/output/numbers.h"
#include "format/cp437.h"
#include "format/gb2312.h"
#include "format/ascii.h"

namespace fonedit::fonlib {

namespace {

// Bounds on what a font may say, checked before any arithmetic: glyph and
// box sizes (against absurd allocations), and offsets and advances, which
// place a glyph in its cell.
constexpr long long kMaxGlyphDots = 1024;
constexpr long long kMinPlacement = -32768, kMaxPlacement = 32767;
constexpr long long kMaxEncoding = 0x7FFFFFFF;
constexpr long long kMaxReservedGlyphs = 1 << 17;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The value of each byte as a hex digit, kNotHex for any other.
constexpr uint8_t kNotHex = 0xFF;
struct HexTable {
    uint8_t value[256];
    constexpr HexTable() : value() {
        for (int c = 0; c < 256; ++c) value[c] = kNotHex;
        for (int d = 0; d < 10; ++d) value['0' + d] = static_cast<uint8_t>(d);
        for (int d = 0; d < 6; ++d) {
            value['a' + d] = static_cast<uint8_t>(10 + d);
            value['A' + d] = static_cast<uint8_t>(10 + d);
        }
    }
    uint8_t operator[](char c) const { return value[static_cast<unsigned char>(c)]; }
};
constexpr HexTable kHex;

// Reads the text line by line, splitting each into words.
class BdfReader {
public:
    BdfReader(const std::string& text, std::string source) : text_(text), source_(std::move(source)) {}

    bool next() {
        while (next_line()) {
            words_.clear();
            const char* p = text_.data() + line_begin_;
            const char* const end = text_.data() + line_end_;
            while (p < end) {
                while (p < end && is_blank(*p)) ++p;
                const char* const word = p;
                while (p < end && !is_blank(*p)) ++p;
                if (p > word) words_.emplace_back(word, static_cast<size_t>(p - word));
            }
            if (!words_.empty()) return true;
        }
        return false;
    }

    // The next line when it is nothing but `digits` or more hex digits,
    // as nearly every bitmap row is: its first digit, moved past; null for
    // any other line (blanks, a word more, a bad digit, a short row), which
    // next_row then reads and judges.
    const char* next_plain_row(size_t digits) {
        const char* const from = text_.data() + at_;
        const char* const end = text_.data() + text_.size();
        const char* p = from;
        while (p < end && kHex[*p] != kNotHex) ++p;
        if (p == from || static_cast<size_t>(p - from) < digits) return nullptr;
        const char* line_end = p;
        if (p < end && *p == '\r') ++p;
        if (p < end && *p != '\n') return nullptr;
        line_begin_ = at_;
        line_end_ = static_cast<size_t>(line_end - text_.data());
        at_ = static_cast<size_t>(p - text_.data()) + 1;
        ++line_no_;
        return from;
    }

    // The next line with words, for a bitmap row, which has one word:
    // the line without its surrounding blanks, not split; `one_word` is
    // false when a blank stands inside it.
    bool next_row(std::string_view& row, bool& one_word) {
        while (next_line()) {
            size_t from = line_begin_, to = line_end_;
            while (from < to && is_blank(text_[from])) ++from;
            while (to > from && is_blank(text_[to - 1])) --to;
            if (from == to) continue;
            row = std::string_view(text_).substr(from, to - from);
            one_word = std::none_of(row.begin(), row.end(), [](char c) { return is_blank(c); });
            words_.assign(1, row);  // what keyword() gives, should a message want it
            return true;
        }
        return false;
    }

    std::string_view keyword() const { return words_[0]; }
    std::string_view keyword(size_t i) const { return words_[i]; }
    size_t word_count() const { return words_.size(); }
    int line_no() const { return line_no_; }

    // Word i as a whole number in [low, high]; `what` names it in the message.
    long long number(size_t i, long long low, long long high, const std::string& what) const {
        if (i >= words_.size()) fail(std::string(keyword()) + " is missing its " + what);
        std::optional<long long> n = whole_number(words_[i], low, high);
        if (!n) {
            fail(std::string(keyword()) + " " + what + " '" + std::string(words_[i]) + "' is not a whole number from " + std::to_string(low) +
                 " to " + std::to_string(high));
        }
        return *n;
    }
    int placement(size_t i, const std::string& what) const {
        return static_cast<int>(number(i, kMinPlacement, kMaxPlacement, what));
    }
    int dots(size_t i, const std::string& what) const { return static_cast<int>(number(i, 0, kMaxGlyphDots, what)); }

    // The rest of the line after the keyword, without surrounding quotes.
    std::string text_value() const {
        size_t from = static_cast<size_t>(keyword().data() - text_.data()) + keyword().size();
        size_t to = line_end_;
        while (from < to && is_blank(text_[from])) ++from;
        while (to > from && is_blank(text_[to - 1])) --to;
        std::string v = text_.substr(from, to - from);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return v;
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw FonlibError(source_ + ":" + std::to_string(line_no_) + ": " + why);
    }

private:
    // Moves to the next line of the text; false at its end.
    bool next_line() {
        if (at_ >= text_.size()) return false;
        const void* const newline = std::memchr(text_.data() + at_, '\n', text_.size() - at_);
        const size_t end = newline ? static_cast<size_t>(static_cast<const char*>(newline) - text_.data()) : text_.size();
        line_begin_ = at_;
        line_end_ = end;
        at_ = end + 1;
        ++line_no_;
        return true;
    }

    const std::string& text_;
    std::string source_;
    size_t at_ = 0, line_begin_ = 0, line_end_ = 0;
    int line_no_ = 0;
    std::vector<std::string_view> words_;  // of the current line, in text_
};

// The row's bytes from its first `digits` hex digits, all checked.
void decode_row(const char* hex, size_t digits, uint8_t* bytes) {
    for (size_t i = 0; i < digits / 2; ++i) {
        bytes[i] = static_cast<uint8_t>(kHex[hex[2 * i]] << 4 | kHex[hex[2 * i + 1]]);
    }
}

void read_bitmap_rows(BdfReader& in, BdfGlyph& glyph) {
    const int width = glyph.bitmap.width;
    const size_t digits = static_cast<size_t>((width + 7) / 8 * 2);
    for (int y = 0; y < glyph.bitmap.height; ++y) {
        uint8_t* bytes = glyph.bitmap.row(y);
        if (const char* plain = in.next_plain_row(digits)) {
            decode_row(plain, digits, bytes);
        } else {
            std::string_view row;
            bool one_word = true;
            if (!in.next_row(row, one_word)) in.fail("the file ends inside the bitmap of " + glyph.name);
            if (!one_word || row.size() < digits) in.fail("bitmap row of " + glyph.name + " is too short");
            for (char c : row) {
                if (kHex[c] == kNotHex) in.fail("bad digit in the bitmap of " + glyph.name);
            }
            decode_row(row.data(), digits, bytes);
        }
        // Bits past the width are padding, whatever the file sets there.
        if (width % 8) bytes[digits / 2 - 1] &= static_cast<uint8_t>(0xFF << (8 - width % 8));
    }
}

BdfGlyph read_glyph(BdfReader& in, const BdfFont& font) {
    BdfGlyph glyph;
    glyph.name = in.text_value();
    glyph.line = in.line_no();
    int w = font.box_width, h = font.box_height;
    glyph.x_offset = font.box_x;
    glyph.y_offset = font.box_y;
    bool has_advance = false, has_bitmap = false;
    while (in.next()) {
        const std::string_view k = in.keyword();
        if (k == "ENCODING") {
            glyph.encoding = static_cast<long>(in.number(1, -1, kMaxEncoding, "code"));
        } else if (k == "DWIDTH") {
            glyph.advance = in.placement(1, "advance");
            has_advance = true;
        } else if (k == "BBX") {
            if (has_bitmap) in.fail("BBX of " + glyph.name + " after its BITMAP");
            w = in.dots(1, "width");
            h = in.dots(2, "height");
            glyph.x_offset = in.placement(3, "x offset");
            glyph.y_offset = in.placement(4, "y offset");
        } else if (k == "BITMAP") {
            if (has_bitmap) in.fail("glyph " + glyph.name + " has two BITMAPs");
            glyph.bitmap = PackedRows(w, h);
            read_bitmap_rows(in, glyph);
            has_bitmap = true;
        } else if (k == "ENDCHAR") {
            // A box without dots would come out as an empty glyph, over a real one.
            if (!has_bitmap && w > 0 && h > 0) {
                in.fail("glyph " + glyph.name + " has a box of " + std::to_string(w) + "x" + std::to_string(h) +
                        " dots but no BITMAP");
            }
            if (!has_advance) glyph.advance = w;
            return glyph;
        } else if (k == "STARTCHAR" || k == "ENDFONT") {
            in.fail("glyph " + glyph.name + " lacks ENDCHAR");
        }
    }
    in.fail("the file ends inside glyph " + glyph.name);
}

// CHARSET_REGISTRY and CHARSET_ENCODING from the last two fields of an XLFD name.
void charset_from_name(const std::string& name, BdfFont& font) {
    size_t last = name.rfind('-');
    if (last == std::string::npos || last == 0) return;
    size_t before = name.rfind('-', last - 1);
    if (before == std::string::npos) return;
    font.registry = upper(name.substr(before + 1, last - before - 1));
    font.encoding = upper(name.substr(last + 1));
}

}  // namespace

BdfFont parse_bdf(const std::string& text, const std::string& source_name) {
    BdfReader in(text, source_name);
    if (!in.next() || in.keyword() != "STARTFONT") in.fail("not a BDF font (no STARTFONT)");
    BdfFont font;
    std::string xlfd;
    bool has_registry = false, has_ascent = false, has_descent = false, ended = false;
    while (!ended && in.next()) {
        const std::string_view k = in.keyword();
        if (k == "FONT") {
            xlfd = in.text_value();
        } else if (k == "FONTBOUNDINGBOX") {
            font.box_width = in.dots(1, "width");
            font.box_height = in.dots(2, "height");
            font.box_x = in.placement(3, "x offset");
            font.box_y = in.placement(4, "y offset");
        } else if (k == "CHARSET_REGISTRY") {
            font.registry = upper(in.text_value());
            has_registry = true;
        } else if (k == "CHARSET_ENCODING") {
            font.encoding = upper(in.text_value());
        } else if (k == "FONT_ASCENT") {
            font.ascent = in.placement(1, "value");
            has_ascent = true;
        } else if (k == "FONT_DESCENT") {
            font.descent = in.placement(1, "value");
            has_descent = true;
        } else if (k == "CHARS" && in.word_count() > 1) {
            // Room for the glyphs it announces, within reason: it may be wrong.
            const std::optional<long long> n = whole_number(std::string(in.keyword(1)), 0, kMaxReservedGlyphs);
            if (n) font.glyphs.reserve(static_cast<size_t>(*n));
        } else if (k == "STARTCHAR") {
            font.glyphs.push_back(read_glyph(in, font));
        } else if (k == "ENDFONT") {
            ended = true;
        }
    }
    if (!ended) in.fail("the font lacks ENDFONT");
    if (!has_registry) charset_from_name(xlfd, font);
    font.has_line = has_ascent && has_descent;
    return font;
}

BdfCodes bdf_codes(const BdfFont& font, const std::string& source) {
    const std::string& reg = font.registry;
    if (reg.empty() || reg == "ISO10646" || (reg == "ISO8859" && font.encoding == "1")) return BdfCodes::kUnicode;
    if (reg.rfind("GB2312", 0) == 0) return BdfCodes::kGb2312;
    if (reg == "IBM" && font.encoding == "CP437") return BdfCodes::kCp437;
    throw FonlibError("'" + source + "' is encoded in " + reg + "-" + font.encoding +
                      "; fonlib reads Unicode (ISO10646), GB2312.1980 and IBM-CP437 fonts");
}

BdfCode code_of_bdf_glyph(const BdfGlyph& glyph, BdfCodes font_codes) {
    if (glyph.encoding >= 0) return BdfCode{glyph.encoding, font_codes, false};
    std::optional<NamedCode> named = code_of_glyph_name(glyph.name);
    if (!named) return BdfCode{};
    const BdfCodes codes = named->kind == NamedCode::kUnicode          ? BdfCodes::kUnicode
                           : named->kind == NamedCode::kGb2312Position ? BdfCodes::kGb2312Position
                                                                       : BdfCodes::kCp437;
    return BdfCode{named->code, codes, true};
}

char32_t unicode_of_bdf_code(const BdfCode& c) {
    if (c.code < 0) return 0;
    switch (c.codes) {
        case BdfCodes::kUnicode:
            return c.code <= 0x10FFFF ? static_cast<char32_t>(c.code) : 0;
        case BdfCodes::kCp437:
            return c.code <= 255 ? cp437_code_point(static_cast<int>(c.code)) : 0;
        case BdfCodes::kGb2312Position:
            return c.code < kPositionCount ? gb2312_code_point(static_cast<int>(c.code)) : 0;
        case BdfCodes::kGb2312: {
            const int hi = static_cast<int>(c.code >> 8 & 0x7F), lo = static_cast<int>(c.code & 0x7F);
            if (c.code > 0xFFFF || hi < 0x21 || hi > 0x7E || lo < 0x21 || lo > 0x7E) return 0;
            return gb2312_code_point(position_of(hi - 0x20, lo - 0x20));
        }
    }
    return 0;
}

}  // namespace fonedit::fonlib
