// The text exports: BDF and Unifont hex.
#include <algorithm>
#include <cstdio>
#include <string>

#include "fonlib/exports/exporters.h"
#include "fonlib/library/glyph_names.h"
#include "format/hex_font.h"
#include "format/ascii.h"
#include "format/bdf_glyph.h"
#include "format/mono_bitmap.h"

namespace fonedit::fonlib {

namespace {

std::string format(const char* fmt, int a, int b = 0, int c = 0, int d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    return text;
}

// The glyph's rows, each padded to whole bytes, top to bottom.
std::vector<uint8_t> row_bytes(const Library& library, int record) {
    return glyph_row_bytes(library.kind.layout(), library.record(record));
}

// A record's ENCODING: its code in the library's charset, or its Unicode
// value (-1 for a code that holds no character; its name tells it).
int bdf_encoding(const Library& library, int record, BdfEncoding encoding) {
    if (encoding == BdfEncoding::kUnicode) {
        const char32_t cp = library.code_point(record);
        return cp == 0 ? -1 : static_cast<int>(cp);
    }
    return fonedit::bdf_encoding(library.kind.chinese(), library.code_of(record));
}

ExportResult text_result(const std::string& text, int glyphs, int skipped = 0) {
    ExportResult r;
    r.bytes.assign(text.begin(), text.end());
    r.glyphs = glyphs;
    r.skipped = skipped;
    return r;
}

}  // namespace

std::vector<int> exported_records(const Library& library, const ZoneRange& zones) {
    std::vector<int> records;
    RecordSpan span = records_in_zones(library, zones);
    for (int r = span.first; r < span.last; ++r) {
        char32_t cp = library.code_point(r);
        bool character = cp != 0 && !is_private_use(cp);
        if (character || !library.record_empty(r)) records.push_back(r);
    }
    return records;
}

ExportResult export_bdf(const Library& library, const ZoneRange& zones, BdfEncoding encoding) {
    const bool unicode = encoding == BdfEncoding::kUnicode;
    const LibraryKind& kind = library.kind;
    const int w = kind.font.width, h = kind.font.height;
    const bool chinese = kind.chinese();
    const std::string family = kind.label;
    const std::vector<int> records = exported_records(library, zones);

    std::string s = "STARTFONT 2.1\n";
    s += bdf_font_lines(family, chinese, kind.layout(), unicode);
    // The blank glyph stands in for missing ones, where the export has it:
    // a library that begins at zone 16 has no ideographic space.
    const int blank_code = chinese ? position_of(1, 1) : 0x20;
    const int blank_record = blank_code - kind.first_code;
    const bool has_blank = std::find(records.begin(), records.end(), blank_record) != records.end();
    s += format("STARTPROPERTIES %d\n", has_blank ? 17 : 16);
    s += "FOUNDRY \"fonedit\"\nFAMILY_NAME \"" + family + "\"\n";
    s += "WEIGHT_NAME \"Medium\"\nSLANT \"R\"\nSETWIDTH_NAME \"Normal\"\nADD_STYLE_NAME \"\"\n";
    s += format("PIXEL_SIZE %d\nPOINT_SIZE %d\nRESOLUTION_X 72\nRESOLUTION_Y 72\n", h, h * 10);
    s += format("SPACING \"C\"\nAVERAGE_WIDTH %d\n", w * 10);
    s += bdf_charset_lines(chinese, h, unicode);
    if (has_blank) s += "DEFAULT_CHAR " + std::to_string(bdf_encoding(library, blank_record, encoding)) + "\n";
    s += "ENDPROPERTIES\n";
    s += format("CHARS %d\n", static_cast<int>(records.size()));
    for (int r : records)
        s += bdf_glyph(bdf_glyph_name(library, r), bdf_encoding(library, r, encoding), chinese, kind.layout(), library.record(r));
    s += "ENDFONT\n";
    return text_result(s, static_cast<int>(records.size()));
}

ExportResult export_hex(const Library& library, const ZoneRange& zones) {
    std::vector<std::pair<char32_t, int>> glyphs;
    int skipped = 0;
    for (int r : exported_records(library, zones)) {
        char32_t cp = library.code_point(r);
        if (cp == 0) {
            ++skipped;  // dots at a code that has no character
            continue;
        }
        glyphs.emplace_back(cp, r);
    }
    std::sort(glyphs.begin(), glyphs.end());
    std::string s;
    for (const auto& [cp, r] : glyphs) s += format_hex_line(cp, row_bytes(library, r));
    return text_result(s, static_cast<int>(glyphs.size()), skipped);
}

}  // namespace fonedit::fonlib
