// The HBF header: a text file that tells TeX's hbf2gf, gbdfed and other
// readers of Hanzi Bitmap Fonts where the bitmaps of each GB2312 code lie
// in the library files themselves. A library's records follow the codes
// zone after zone, 94 a zone, which is exactly the sequence an HBF code
// range with the second bytes 0xA1 to 0xFE walks; so one range a file
// describes it, with nothing copied.
#include <cstdio>
#include <string>

#include "fonlib/exports/exporters.h"
#include "fonlib/output/fonlib_error.h"
#include "format/bdf_glyph.h"

namespace fonedit::fonlib {

namespace {

// The GR code of a GB2312 position, as HBF writes codes: "0xB0A1" for 16-01.
std::string hex_code(int position) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", gb2312_row_column_code(quwei_of(position)) | 0x8080);
    return text;
}

// A name HBF can hold: its tokens are split at spaces and its lines at line breaks.
void check_hbf_name(const std::string& name) {
    for (unsigned char c : name) {
        if (c <= ' ' || c == 0x7F) {
            throw FonlibError("an HBF header names its bitmap files by paths without spaces or control characters; '" +
                              name + "' has one");
        }
    }
}

struct CodeRange {
    int first_position, last_position;  // GB2312 positions, inclusive
    std::string file;
    long long offset;  // bytes into the file
};

// The records of one file within the zones, as a range; false when none.
bool range_of(const HbfLibrary& part, const ZoneRange& zones, CodeRange& range) {
    const RecordSpan span = records_in_zones(*part.library, zones);
    if (span.empty()) return false;
    range = CodeRange{part.library->code_of(span.first), part.library->code_of(span.last - 1), part.file,
                      static_cast<long long>(span.first) * part.library->kind.record_bytes()};
    return true;
}

}  // namespace

void check_hbf_describes(const LibraryKind& kind) {
    if (kind.layout().print_layout) {
        throw FonlibError(kind.label +
                          "'s records are columns of dots (the print arrangement); HBF describes bitmaps "
                          "stored row by row, so no HBF header can describe this library");
    }
    if (!kind.chinese()) throw FonlibError("HBF describes libraries of GB2312 codes; " + kind.label + " has none");
}

ExportResult export_hbf(const std::vector<HbfLibrary>& parts, const ZoneRange& zones) {
    const LibraryKind& kind = parts.front().library->kind;
    check_hbf_describes(kind);
    std::vector<CodeRange> ranges;
    int chars = 0;
    for (const HbfLibrary& part : parts) {
        check_hbf_name(part.file);
        CodeRange range;
        if (!range_of(part, zones, range)) continue;
        ranges.push_back(range);
        chars += range.last_position - range.first_position + 1;
    }
    const int w = kind.font.width, h = kind.font.height;
    const int descent = bdf_descent(true, h);
    char box[64];
    std::snprintf(box, sizeof box, "%d %d 0 %d\n", w, h, -descent);

    std::string s = "HBF_START_FONT 1.1\nHBF_CODE_SCHEME GB2312-1980\n";
    s += "FONT -fonedit-" + kind.font.kind_name() + "-Medium-R-Normal--" + std::to_string(h) + "-" +
         std::to_string(h * 10) + "-72-72-C-" + std::to_string(w * 10) + "-GB2312.1980-1\n";
    s += "SIZE " + std::to_string(h) + " 72 72\n";
    s += "HBF_BITMAP_BOUNDING_BOX " + std::string(box) + "FONTBOUNDINGBOX " + box;
    s += "STARTPROPERTIES 6\nFAMILY_NAME \"" + kind.font.kind_name() + "\"\n";
    s += "PIXEL_SIZE " + std::to_string(h) + "\nCHARSET_REGISTRY \"GB2312.1980\"\nCHARSET_ENCODING \"1\"\n";
    s += "FONT_ASCENT " + std::to_string(h - descent) + "\nFONT_DESCENT " + std::to_string(descent) + "\n";
    s += "ENDPROPERTIES\n";
    s += "CHARS " + std::to_string(chars) + "\n";
    s += "HBF_START_BYTE_2_RANGES 1\nHBF_BYTE_2_RANGE 0xA1-0xFE\nHBF_END_BYTE_2_RANGES\n";
    s += "HBF_START_CODE_RANGES " + std::to_string(ranges.size()) + "\n";
    for (const CodeRange& r : ranges) {
        s += "HBF_CODE_RANGE " + hex_code(r.first_position) + "-" + hex_code(r.last_position) + " " + r.file + " " +
             std::to_string(r.offset) + "\n";
    }
    s += "HBF_END_CODE_RANGES\nHBF_END_FONT\n";
    ExportResult result;
    result.bytes.assign(s.begin(), s.end());
    result.glyphs = chars;
    return result;
}

}  // namespace fonedit::fonlib
