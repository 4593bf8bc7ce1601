/*
 * Parses the text of a BDF font into a BdfFont in one forward pass. parse_bdf handles the font's
 * own keywords and, at STARTCHAR, hands the same reader to read_glyph, which consumes lines up to
 * ENDCHAR and leaves the bitmap rows to read_bitmap_rows. BdfReader holds just the current line,
 * so each function continues where the last one stopped. Keywords that no branch knows are
 * skipped, while malformed input throws FonlibError with the source name and line number.
 */
#include "fonlib/bdf_font.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "fonlib/fonlib_error.h"

namespace fonedit::fonlib {

namespace {

constexpr int kMaxGlyphDots = 1024;  // a bound on BBX sizes, against absurd allocations

std::string upper(std::string s) {
    // toupper is defined for unsigned char values and EOF, so a byte above 0x7F has to be cast
    // before the call.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the text line by line, splitting each into words.
class BdfReader {
public:
    // The text is kept by reference and must outlive the reader; the source name is the reader's
    // own copy.
    BdfReader(const std::string& text, std::string source) : text_(text), source_(std::move(source)) {}

    // Goes on to the next line that has a word; blank lines are passed over but still counted.
    // After false there may be no words, so keyword() must not be called, while fail() still
    // works.
    bool next() {
        while (at_ < text_.size()) {
            size_t end = text_.find('\n', at_);
            // A last line without a newline ends at the end of the text; at_ then lies beyond it
            // and the next call returns false.
            if (end == std::string::npos) end = text_.size();
            line_ = text_.substr(at_, end - at_);
            at_ = end + 1;
            ++line_no_;
            if (!line_.empty() && line_.back() == '\r') line_.pop_back();
            words_.clear();
            std::istringstream in(line_);
            for (std::string w; in >> w;) words_.push_back(w);
            if (!words_.empty()) return true;
        }
        return false;
    }

    // The reference is valid until next() runs, which clears the words. A caller that lets another
    // function read on must not use its old keyword afterwards.
    const std::string& keyword() const { return words_[0]; }
    size_t word_count() const { return words_.size(); }
    const std::string& line() const { return line_; }
    int line_no() const { return line_no_; }

    // Word 0 is the keyword, so arguments count from 1. Anything left after the digits is refused:
    // "12x" and "1.5" both fail.
    long number(size_t i) const {
        if (i >= words_.size()) fail(keyword() + " is missing a number");
        char* end = nullptr;
        long n = std::strtol(words_[i].c_str(), &end, 10);
        if (*end != '\0') fail("'" + words_[i] + "' is not a number");
        return n;
    }

    // The rest of the line after the keyword, without surrounding quotes.
    std::string text_value() const {
        // Cut from the raw line, not joined from the words, so that runs of spaces inside the
        // value survive.
        std::string v = line_.substr(line_.find(keyword()) + keyword().size());
        size_t first = v.find_first_not_of(" \t");
        v = first == std::string::npos ? "" : v.substr(first);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.pop_back();
        // The size test keeps a lone quote, which is both front and back, from being taken for a
        // pair.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return v;
    }

    // Being noreturn, it lets read_glyph end in a call to it without a return value.
    [[noreturn]] void fail(const std::string& why) const {
        throw FonlibError(source_ + ":" + std::to_string(line_no_) + ": " + why);
    }

private:
    const std::string& text_;
    std::string source_;
    size_t at_ = 0;
    int line_no_ = 0;
    std::string line_;
    std::vector<std::string> words_;
};

void read_bitmap_rows(BdfReader& in, BdfGlyph& glyph) {
    const int width = glyph.bitmap.width;
    // Rows are padded to whole bytes of two digits each: a width of 12 gives (12 + 7) / 8 * 2 = 4
    // digits.
    const size_t digits = static_cast<size_t>((width + 7) / 8 * 2);
    for (int y = 0; y < glyph.bitmap.height; ++y) {
        if (!in.next()) in.fail("the file ends inside the bitmap of " + glyph.name);
        const std::string& row = in.keyword();
        if (in.word_count() != 1 || row.size() < digits) in.fail("bitmap row of " + glyph.name + " is too short");
        for (int x = 0; x < width; ++x) {
            int d = hex_digit(row[static_cast<size_t>(x / 4)]);
            if (d < 0) in.fail("bad digit in the bitmap of " + glyph.name);
            // The leftmost dot is the high bit of its digit: x = 5 reads the second digit with
            // mask 4.
            glyph.bitmap.set(x, y, (d & (8 >> (x % 4))) != 0);
        }
        // Checks the padding and surplus digits that the loop over the dots never reaches; a row
        // longer than needed is accepted.
        for (char c : row) {
            if (hex_digit(c) < 0) in.fail("bad digit in the bitmap of " + glyph.name);
        }
    }
}

// Called with the reader on the STARTCHAR line. Size and offsets start from the font's bounding
// box, so FONTBOUNDINGBOX must have been read before a glyph that has no BBX of its own.
BdfGlyph read_glyph(BdfReader& in, const BdfFont& font) {
    BdfGlyph glyph;
    glyph.name = in.text_value();
    glyph.line = in.line_no();
    int w = font.box_width, h = font.box_height;
    glyph.x_offset = font.box_x;
    glyph.y_offset = font.box_y;
    bool has_advance = false;
    while (in.next()) {
        const std::string& k = in.keyword();
        if (k == "ENCODING") {
            glyph.encoding = in.number(1);
            if (glyph.encoding < -1) glyph.encoding = -1;
        } else if (k == "DWIDTH") {
            glyph.advance = static_cast<int>(in.number(1));
            has_advance = true;
        } else if (k == "BBX") {
            w = static_cast<int>(in.number(1));
            h = static_cast<int>(in.number(2));
            glyph.x_offset = static_cast<int>(in.number(3));
            glyph.y_offset = static_cast<int>(in.number(4));
            // Checked here because BITMAP allocates from these sizes. BBX has to come before
            // BITMAP to shape it.
            if (w < 0 || h < 0 || w > kMaxGlyphDots || h > kMaxGlyphDots) in.fail("bad BBX size of " + glyph.name);
        } else if (k == "BITMAP") {
            glyph.bitmap = MonoBitmap(w, h);
            read_bitmap_rows(in, glyph);
        } else if (k == "ENDCHAR") {
            // Without DWIDTH the glyph advances by the width of its box.
            if (!has_advance) glyph.advance = w;
            return glyph;
        } else if (k == "STARTCHAR" || k == "ENDFONT") {
            // Stopping here keeps a glyph without its end from swallowing the next one.
            in.fail("glyph " + glyph.name + " lacks ENDCHAR");
        }
    }
    in.fail("the file ends inside glyph " + glyph.name);
}

// CHARSET_REGISTRY and CHARSET_ENCODING from the last two fields of an XLFD name.
void charset_from_name(const std::string& name, BdfFont& font) {
    // A name ending in "-gb2312.1980-0" gives the registry "GB2312.1980" and the encoding "0".
    // With fewer than two hyphens both fields stay as they were.
    size_t last = name.rfind('-');
    if (last == std::string::npos || last == 0) return;
    size_t before = name.rfind('-', last - 1);
    if (before == std::string::npos) return;
    font.registry = upper(name.substr(before + 1, last - before - 1));
    font.encoding = upper(name.substr(last + 1));
}

}  // namespace

bool looks_like_bdf(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    // Tests a prefix after leading white space; parse_bdf is stricter and wants STARTFONT as a
    // whole word.
    return first != std::string::npos && text.compare(first, 9, "STARTFONT") == 0;
}

BdfFont parse_bdf(const std::string& text, const std::string& source_name) {
    BdfReader in(text, source_name);
    if (!in.next() || in.keyword() != "STARTFONT") in.fail("not a BDF font (no STARTFONT)");
    BdfFont font;
    std::string xlfd;
    bool has_registry = false, ended = false;
    while (!ended && in.next()) {
        const std::string& k = in.keyword();
        if (k == "FONT") {
            xlfd = in.text_value();
        } else if (k == "FONTBOUNDINGBOX") {
            font.box_width = static_cast<int>(in.number(1));
            font.box_height = static_cast<int>(in.number(2));
            font.box_x = static_cast<int>(in.number(3));
            font.box_y = static_cast<int>(in.number(4));
            if (font.box_width < 0 || font.box_height < 0 || font.box_width > kMaxGlyphDots ||
                font.box_height > kMaxGlyphDots) {
                in.fail("bad FONTBOUNDINGBOX");
            }
        } else if (k == "CHARSET_REGISTRY") {
            font.registry = upper(in.text_value());
            has_registry = true;
        } else if (k == "CHARSET_ENCODING") {
            font.encoding = upper(in.text_value());
        } else if (k == "STARTCHAR") {
            font.glyphs.push_back(read_glyph(in, font));
        } else if (k == "ENDFONT") {
            ended = true;
        }
    }
    if (!ended) in.fail("the font lacks ENDFONT");
    // Waits for the end of the font, since CHARSET_REGISTRY may follow FONT. If only
    // CHARSET_ENCODING was given, a usable name replaces that too.
    if (!has_registry) charset_from_name(xlfd, font);
    return font;
}

}  // namespace fonedit::fonlib
