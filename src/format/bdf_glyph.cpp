/*
 * Builds the text of a BDF font in pieces: the opening lines, the charset properties and a block
 * for a glyph, each returned as a string for the caller to join. All three take the baseline from
 * bdf_descent, so the font's box, its ascent and descent and the glyph's box agree. A glyph's
 * record first goes through glyph_row_bytes, which brings either dot arrangement into padded rows,
 * and is then written as hex.
 */
#include "format/bdf_glyph.h"

#include <cstdio>

#include "format/gb2312.h"

namespace fonedit {

namespace {

std::string format(const char* fmt, int a, int b = 0, int c = 0, int d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    return text;
}

}  // namespace

// The division rounds down: 24 dots give 3 for Hanzi and 5 for ASCII, 16 dots give 2 and 3.
int bdf_descent(bool chinese, int height) { return chinese ? height / 8 : height * 5 / 24; }

// Position 1410 is zone 16, position 1, and becomes 0x3021.
int bdf_encoding(bool chinese, int code) { return chinese ? gb2312_row_column_code(quwei_of(code)) : code; }

std::string bdf_font_lines(const std::string& family, bool chinese, const GlyphLayout& layout, bool unicode) {
    const int w = layout.width, h = layout.height;
    return "FONT -fonedit-" + family + "-Medium-R-Normal--" + format("%d-%d-72-72-C-%d-", h, h * 10, w * 10) +
           (unicode ? "ISO10646-1" : chinese ? "GB2312.1980-0" : "IBM-CP437") + "\n" + format("SIZE %d 72 72\n", h) +
           format("FONTBOUNDINGBOX %d %d 0 %d\n", w, h, -bdf_descent(chinese, h));
}

std::string bdf_charset_lines(bool chinese, int height, bool unicode) {
    const int descent = bdf_descent(chinese, height);
    return std::string(unicode   ? "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
                       : chinese ? "CHARSET_REGISTRY \"GB2312.1980\"\nCHARSET_ENCODING \"0\"\n"
                               : "CHARSET_REGISTRY \"IBM\"\nCHARSET_ENCODING \"CP437\"\n") +
           format("FONT_ASCENT %d\nFONT_DESCENT %d\n", height - descent, descent);
}

std::string bdf_glyph(const std::string& name, int encoding, bool chinese, const GlyphLayout& layout,
                      const uint8_t* record) {
    const int w = layout.width, h = layout.height;
    std::string s = "STARTCHAR " + name + "\n";
    s += "ENCODING " + std::to_string(encoding) + "\n";
    // The height must not be 0. format takes at most four numbers, so the box's vertical offset,
    // the fifth, is appended separately; it is negative because the cell reaches below the
    // baseline.
    s += format("SWIDTH %d 0\nDWIDTH %d 0\nBBX %d %d 0 ", w * 1000 / h, w, w, h) +
         std::to_string(-bdf_descent(chinese, h)) + "\n";
    s += "BITMAP\n";
    const std::vector<uint8_t> rows = glyph_row_bytes(layout, record);
    const std::size_t per_row = rows.size() / static_cast<std::size_t>(h);
    for (int y = 0; y < h; ++y) {
        for (std::size_t i = 0; i < per_row; ++i) s += format("%02X", rows[y * per_row + i]);
        s += "\n";
    }
    return s + "ENDCHAR\n";
}

std::vector<uint8_t> glyph_row_bytes(const GlyphLayout& layout, const uint8_t* record) {
    const int per_row = (layout.width + 7) / 8;
    // Rows of whole bytes are the record as it stands.
    if (!layout.print_layout && layout.width % 8 == 0) {
        return std::vector<uint8_t>(record, record + layout.bitmap_bytes());
    }
    // Starting from zeros leaves the padding bits clear. In a print cell 24 dots wide, dot (10, 2)
    // sets byte 2 * 3 + 1 = 7 with mask 0x80 >> 2 = 0x20.
    std::vector<uint8_t> rows(static_cast<std::size_t>(per_row) * layout.height, 0);
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            if (layout.get(record, x, y))
                rows[static_cast<std::size_t>(y * per_row + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return rows;
}

}  // namespace fonedit
