// The text exports: BDF and Unifont hex.
#include <algorithm>
#include <cstdio>
#include <string>

#include "fonlib/exporters.h"
#include "fonlib/glyph_names.h"
#include "fonlib/hex_font.h"
#include "format/ascii.h"
#include "format/mono_bitmap.h"

namespace fonedit::fonlib {

namespace {

// Takes integers only, at most four; printf ignores those the format does not use. Output past 127
// characters would be cut, so longer lines and strings are joined outside.
std::string format(const char* fmt, int a, int b = 0, int c = 0, int d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    return text;
}

// The glyph's rows, each padded to whole bytes, top to bottom.
std::vector<uint8_t> row_bytes(const Library& library, int record) {
    const GlyphLayout layout = library.kind.layout();
    // Rounds up to whole bytes: a width of 12 gives (12 + 7) / 8 = 2 bytes, the last four bits
    // staying zero.
    const int per_row = (layout.width + 7) / 8;
    std::vector<uint8_t> rows(static_cast<size_t>(per_row) * layout.height, 0);
    const uint8_t* r = library.record(record);
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            // Dots are read through the layout, so libraries stored by columns come out in rows
            // too. The leftmost dot is the highest bit: x = 9 sets 0x80 >> 1 = 0x40 in byte 1 of
            // its row.
            if (layout.get(r, x, y)) rows[static_cast<size_t>(y * per_row + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return rows;
}

std::string bdf_encoding(const Library& library, int record) {
    // Must agree with the character set named in the font's header: the code itself for CP437, the
    // row and column code for GB 2312.
    if (!library.kind.chinese()) return std::to_string(library.code_of(record));
    return std::to_string(gb2312_row_column_code(quwei_of(library.code_of(record))));
}

ExportResult text_result(const std::string& text, int glyphs, int skipped = 0) {
    ExportResult r;
    r.bytes.assign(text.begin(), text.end());
    r.glyphs = glyphs;
    r.skipped = skipped;
    return r;
}

}  // namespace

int library_ascent(const LibraryKind& kind) {
    const int h = kind.font.height;
    // Integer division throughout: a Chinese height of 24 gives 24 - 3 = 21 and 16 gives 14; an
    // ASCII height of 24 gives 24 - 120 / 24 = 19.
    return kind.chinese() ? h - h / 8 : h - h * 5 / 24;
}

std::vector<int> exported_records(const Library& library, const ZoneRange& zones) {
    std::vector<int> records;
    RecordSpan span = records_in_zones(library, zones);
    // The end of the span is exclusive.
    for (int r = span.first; r < span.last; ++r) {
        char32_t cp = library.code_point(r);
        bool character = cp != 0 && !is_private_use(cp);
        // A code with a character is kept even when its record is empty, so that spaces stay in
        // the font; a private use code or one without a character is kept only if it has dots.
        if (character || !library.record_empty(r)) records.push_back(r);
    }
    return records;
}

ExportResult export_bdf(const Library& library, const ZoneRange& zones) {
    const LibraryKind& kind = library.kind;
    const int w = kind.font.width, h = kind.font.height;
    // The descent is what the ascent leaves, so the two always add up to the height.
    const int ascent = library_ascent(kind), descent = h - ascent;
    const bool chinese = kind.chinese();
    const std::string family = kind.label;
    const std::vector<int> records = exported_records(library, zones);

    std::string s = "STARTFONT 2.1\n";
    // Point size and average width are in tenths; at 72 dots an inch a pixel is a point, so a
    // height of 24 gives 240.
    s += "FONT -fonedit-" + family + "-Medium-R-Normal--" + format("%d-%d-72-72-C-%d-", h, h * 10, w * 10) +
         (chinese ? "GB2312.1980-0" : "IBM-CP437") + "\n";
    s += format("SIZE %d 72 72\n", h);
    s += format("FONTBOUNDINGBOX %d %d 0 %d\n", w, h, -descent);
    // The blank glyph stands in for missing ones, where the export has it:
    // a library that begins at zone 16 has no ideographic space.
    const int blank_code = chinese ? position_of(1, 1) : 0x20;
    // Turns the code into a record index. It is negative where the library begins after the blank,
    // and the search below then finds nothing.
    const int blank_record = blank_code - kind.first_code;
    const bool has_blank = std::find(records.begin(), records.end(), blank_record) != records.end();
    // BDF wants the exact number of property lines: sixteen are written whatever the library, and
    // DEFAULT_CHAR makes seventeen. Adding or removing a property means changing both numbers.
    s += format("STARTPROPERTIES %d\n", has_blank ? 17 : 16);
    s += "FOUNDRY \"fonedit\"\nFAMILY_NAME \"" + family + "\"\n";
    s += "WEIGHT_NAME \"Medium\"\nSLANT \"R\"\nSETWIDTH_NAME \"Normal\"\nADD_STYLE_NAME \"\"\n";
    s += format("PIXEL_SIZE %d\nPOINT_SIZE %d\nRESOLUTION_X 72\nRESOLUTION_Y 72\n", h, h * 10);
    s += format("SPACING \"C\"\nAVERAGE_WIDTH %d\n", w * 10);
    s += chinese ? "CHARSET_REGISTRY \"GB2312.1980\"\nCHARSET_ENCODING \"0\"\n"
                 : "CHARSET_REGISTRY \"IBM\"\nCHARSET_ENCODING \"CP437\"\n";
    s += format("FONT_ASCENT %d\nFONT_DESCENT %d\n", ascent, descent);
    if (has_blank) s += "DEFAULT_CHAR " + bdf_encoding(library, blank_record) + "\n";
    s += "ENDPROPERTIES\n";
    s += format("CHARS %d\n", static_cast<int>(records.size()));
    // In thousandths of the font size: a 12x24 glyph gives 12 * 1000 / 24 = 500.
    const int swidth = w * 1000 / h;
    for (int r : records) {
        s += "STARTCHAR " + bdf_glyph_name(library, r) + "\n";
        s += "ENCODING " + bdf_encoding(library, r) + "\n";
        // The box begins below the baseline by the descent, hence the minus sign; this fifth
        // number is joined on because format takes four.
        s += format("SWIDTH %d 0\nDWIDTH %d 0\nBBX %d %d 0 ", swidth, w, w, h) + std::to_string(-descent) + "\n";
        s += "BITMAP\n";
        std::vector<uint8_t> rows = row_bytes(library, r);
        // Recovers the padded row length: 24x24 dots take 72 bytes, 72 / 24 = 3 a row.
        const size_t per_row = rows.size() / h;
        for (int y = 0; y < h; ++y) {
            for (size_t i = 0; i < per_row; ++i) s += format("%02X", rows[y * per_row + i]);
            s += "\n";
        }
        s += "ENDCHAR\n";
    }
    s += "ENDFONT\n";
    return text_result(s, static_cast<int>(records.size()));
}

ExportResult export_hex(const Library& library, const ZoneRange& zones) {
    std::vector<std::pair<char32_t, int>> glyphs;
    int skipped = 0;
    for (int r : exported_records(library, zones)) {
        char32_t cp = library.code_point(r);
        // Hex lines are keyed by code point, so a record without one cannot be written and is
        // counted instead; private use codes with dots do go out.
        if (cp == 0) {
            ++skipped;  // dots at a code that has no character
            continue;
        }
        glyphs.emplace_back(cp, r);
    }
    // Library order is not Unicode order, so the pairs are sorted by code point, and by record
    // where code points are equal.
    std::sort(glyphs.begin(), glyphs.end());
    std::string s;
    for (const auto& [cp, r] : glyphs) s += format_hex_line(cp, row_bytes(library, r));
    return text_result(s, static_cast<int>(glyphs.size()), skipped);
}

}  // namespace fonedit::fonlib
