// The sheet, BDF and hex exports of a glyph set: by Unicode, whatever
// source each glyph came from, each glyph its own width.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "fonlib/exports/exporters.h"
#include "fonlib/output/numbers.h"
#include "fonlib/output/sheet_text.h"
#include "format/hex_font.h"

namespace fonedit::fonlib {

namespace {

enum Colour : uint8_t { kPaper, kInk, kGrid, kLabel, kAbsent };

// The grid as dark as the library sheet's, to keep glyphs that fill their cells apart.
const std::vector<Rgb> kPalette = {
    {255, 255, 255}, {0, 0, 0}, {150, 160, 190}, {20, 40, 140}, {235, 235, 235}};

// The glyph's rows top to bottom, each padded to whole bytes, the leftmost dot in the top bit.
std::vector<uint8_t> rows_of(const MonoBitmap& dots) {
    // Rounds up to whole bytes: 8 dots take one byte, 12 take two, with the last four bits left 0.
    const int line = (dots.width + 7) / 8;
    std::vector<uint8_t> bytes(static_cast<size_t>(line) * dots.height, 0);
    for (int y = 0; y < dots.height; ++y) {
        for (int x = 0; x < dots.width; ++x) {
            // Dot 10 of a row falls in its byte 1, at 0x80 >> 2 = 0x20.
            if (dots.get(x, y)) bytes[static_cast<size_t>(y * line + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return bytes;
}

ExportResult text_result(const std::string& text, int glyphs) {
    ExportResult r;
    r.bytes.assign(text.begin(), text.end());
    r.glyphs = glyphs;
    return r;
}

// Starts at 1, so that an empty set still gives a cell and a bounding box of some width.
int widest(const GlyphSet& set) {
    int w = 1;
    for (const SetGlyph& g : set.glyphs) w = std::max(w, g.dots.width);
    return w;
}

}  // namespace

// Only the padded rows are passed on, not the width in dots, so a glyph 12 dots wide goes out as
// rows of two bytes. The lines keep the order of the set.
ExportResult export_hex_set(const GlyphSet& set) {
    std::string s;
    for (const SetGlyph& g : set.glyphs) s += format_hex_line(g.cp, rows_of(g.dots));
    return text_result(s, static_cast<int>(set.glyphs.size()));
}

ExportResult export_bdf_set(const GlyphSet& set, const std::string& family) {
    const int h = set.height, descent = set.height - set.ascent, w = widest(set);
    // Stays true only while each glyph is as wide as the widest; one narrower glyph turns the
    // spacing from C to P.
    bool fixed = true;
    long long total = 0;
    for (const SetGlyph& g : set.glyphs) {
        fixed = fixed && g.dots.width == w;
        total += g.dots.width;
    }
    // In tenths of a dot, as the font name wants it: widths 8 and 16 give 24 * 10 / 2 = 120. The
    // test for an empty set avoids a division by zero.
    const long long average = set.glyphs.empty() ? 0 : total * 10 / static_cast<long long>(set.glyphs.size());
    const std::string spacing = fixed ? "C" : "P";
    std::string s = "STARTFONT 2.1\nFONT -fonedit-" + family + "-Medium-R-Normal--" + std::to_string(h) + "-" +
                    std::to_string(h * 10) + "-72-72-" + spacing + "-" + std::to_string(average) + "-ISO10646-1\n";
    s += "SIZE " + std::to_string(h) + " 72 72\nFONTBOUNDINGBOX " + std::to_string(w) + " " + std::to_string(h) + " 0 " +
         std::to_string(-descent) + "\n";
    // The 16 must equal the number of property lines up to ENDPROPERTIES; change it when one is
    // added or removed.
    s += "STARTPROPERTIES 16\nFOUNDRY \"fonedit\"\nFAMILY_NAME \"" + family + "\"\n";
    s += "WEIGHT_NAME \"Medium\"\nSLANT \"R\"\nSETWIDTH_NAME \"Normal\"\nADD_STYLE_NAME \"\"\n";
    s += "PIXEL_SIZE " + std::to_string(h) + "\nPOINT_SIZE " + std::to_string(h * 10) + "\nRESOLUTION_X 72\nRESOLUTION_Y 72\n";
    s += "SPACING \"" + spacing + "\"\nAVERAGE_WIDTH " + std::to_string(average) + "\n";
    s += "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nFONT_ASCENT " + std::to_string(set.ascent) +
         "\nFONT_DESCENT " + std::to_string(descent) + "\nENDPROPERTIES\n";
    s += "CHARS " + std::to_string(set.glyphs.size()) + "\n";
    for (const SetGlyph& g : set.glyphs) {
        const unsigned cp = static_cast<unsigned>(g.cp);
        const int gw = g.dots.width;
        // U+4E2D is named uni4E2D and U+1F600 u1F600. SWIDTH is in thousandths of the point size,
        // which at 72 dpi equals the height: 8 dots in a height of 16 give 500. The box is the
        // full cell, with no blank rows trimmed, so the bitmap must have exactly h rows.
        s += "STARTCHAR " + (cp <= 0xFFFF ? "uni" + hex_digits(cp, 4) : "u" + hex_digits(cp, 5)) + "\nENCODING " +
             std::to_string(cp) + "\nSWIDTH " + std::to_string(gw * 1000 / h) + " 0\nDWIDTH " + std::to_string(gw) +
             " 0\nBBX " + std::to_string(gw) + " " + std::to_string(h) + " 0 " + std::to_string(-descent) + "\nBITMAP\n";
        const std::vector<uint8_t> rows = rows_of(g.dots);
        const size_t line = static_cast<size_t>((gw + 7) / 8);
        // A glyph of width 0 has a line of 0 bytes but also no rows, so the loop ends before a
        // step of 0 could matter.
        for (size_t r = 0; r < rows.size(); r += line) {
            for (size_t b = 0; b < line; ++b) s += hex_digits(rows[r + b], 2);
            s += "\n";
        }
        s += "ENDCHAR\n";
    }
    s += "ENDFONT\n";
    return text_result(s, static_cast<int>(set.glyphs.size()));
}

// Lays the set out in rows of 16 code points and leaves out rows that hold no glyph, so a set with
// characters far apart still makes a compact sheet.
ExportResult export_png_set(const GlyphSet& set, int scale) {
    const int h = set.height, w = widest(set);
    std::map<char32_t, std::vector<const SetGlyph*>> rows;  // by the code point of the row's first cell
    for (const SetGlyph& g : set.glyphs) {
        // The low four bits choose the cell and the rest the row: U+4E2D goes to cell 13 of row
        // 4E20. If a code point occurs twice, the later glyph takes the cell. The map holds
        // pointers into the set, which must stay unchanged until the sheet is drawn.
        auto& row = rows[g.cp & ~char32_t{0xF}];
        if (row.empty()) row.assign(16, nullptr);
        row[g.cp & 0xF] = &g;
    }
    // Looks at the last glyph alone, which relies on the set being in ascending order; one code
    // point past FFFF widens all row labels to six digits.
    const int digits = !set.glyphs.empty() && set.glyphs.back().cp > 0xFFFF ? 6 : 4;
    const int pitch_x = (w + 1) * scale, pitch_y = (h + 1) * scale;
    const int dot = std::max(1, h * scale / 12);
    // A row label starts one dot in and has label_width up to the grid's edge, at left - scale.
    const int left = label_width(digits, dot) + dot + scale, top = (kLabelRows + 2) * dot + scale;
    const long long width = left + 16LL * pitch_x, height = top + static_cast<long long>(rows.size()) * pitch_y;
    check_sheet_size(width, height, "give a smaller --scale or fewer --chars");
    IndexedImage image(static_cast<int>(width), static_cast<int>(height), kPalette);
    image.fill(left - scale, top - scale, image.width, image.height, kGrid);
    for (int c = 0; c < 16; ++c) draw_label(image, left + c * pitch_x, dot, std::string(1, "0123456789ABCDEF"[c]), dot, kLabel);
    ExportResult result;
    int r = 0;
    // The map yields rows by ascending code point, while r counts rows drawn, so rows 0040 and
    // 4E00 can stand directly under each other.
    for (const auto& [first, cells] : rows) {
        const int y0 = top + r++ * pitch_y;
        draw_label(image, dot, y0 + (h * scale - kLabelRows * dot) / 2, hex_digits(static_cast<unsigned>(first), digits), dot,
                   kLabel);
        for (int c = 0; c < 16; ++c) {
            const int x0 = left + c * pitch_x;
            const SetGlyph* g = cells[static_cast<size_t>(c)];
            // The paper covers the widest cell, so a narrower glyph sits at the left with blank
            // paper beside it.
            image.fill(x0, y0, w * scale, h * scale, g ? kPaper : kAbsent);
            if (!g) continue;
            // Packing and drawing must share one layout, made with the glyph's own width, or the
            // dots would be read back from the wrong places.
            const GlyphLayout layout{g->dots.width, h, true};
            const std::vector<uint8_t> record = pack_record(g->dots, layout);
            draw_glyph(image, record.data(), layout, x0, y0, scale, kInk);
            ++result.glyphs;
        }
    }
    result.bytes = sheet_png(image);
    return result;
}

}  // namespace fonedit::fonlib
