// The glyph sheet: a grid of the glyphs at `scale`, a column of row labels
// on the left and position labels on top, drawn in a small 3x5 digit font.
#include <algorithm>
#include <string>

#include "fonlib/exports/exporters.h"
#include "fonlib/output/sheet_text.h"

namespace fonedit::fonlib {

namespace {

// The values are indices into kPalette, so the two must keep the same order: kLabel is 3, the dark
// blue.
enum Colour : uint8_t { kPaper, kInk, kGrid, kLabel, kAbsent };

// The grid between the cells is dark enough to keep glyphs that fill
// their cells (box drawing, blocks) apart.
const std::vector<Rgb> kPalette = {
    {255, 255, 255}, {0, 0, 0}, {150, 160, 190}, {20, 40, 140}, {235, 235, 235}};

void draw_text(IndexedImage& image, int x, int y, const std::string& text, int dot) {
    draw_label(image, x, y, text, dot, kLabel);
}

// A row is placed by code and not by record number, so it can begin before the library's first
// record.
struct SheetRow {
    std::string label;
    int first_code;  // code of the row's first cell
};

struct Sheet {
    int columns;
    std::vector<SheetRow> rows;
};

// Without GB2312 codes the zones are ignored and each row covers 16 codes from 0: 100 coded
// records make 7 rows, labelled 00 to 60.
Sheet plan_sheet(const Library& library, const ZoneRange& zones) {
    Sheet sheet;
    if (!library.kind.chinese()) {
        sheet.columns = 16;
        const char* hex = "0123456789ABCDEF";
        for (int r = 0; r * 16 < library.coded_records(); ++r) sheet.rows.push_back({std::string{hex[r], '0'}, r * 16});
        return sheet;
    }
    sheet.columns = kZoneSize;
    RecordSpan span = records_in_zones(library, zones);
    // No rows, but the column count is set, so the caller still draws a sheet with its top labels.
    if (span.empty()) return sheet;
    // span.last is exclusive, hence the - 1. A row starts at position 1 of its zone even if the
    // records begin further in.
    for (int z = library.zone_of(span.first); z <= library.zone_of(span.last - 1); ++z) {
        sheet.rows.push_back({(z < 10 ? "0" : "") + std::to_string(z), position_of(z, 1)});
    }
    return sheet;
}

// Of the GB2312 positions only 1, 10, 20 and so on are labelled: column 0 gives "1", column 1
// nothing, column 9 "10".
std::string column_label(const Library& library, int column) {
    if (!library.kind.chinese()) return std::string(1, "0123456789ABCDEF"[column]);
    int pos = column + 1;
    return pos == 1 || pos % 10 == 0 ? std::to_string(pos) : "";
}

}  // namespace

ExportResult export_png(const Library& library, const ZoneRange& zones, int scale) {
    const LibraryKind& kind = library.kind;
    const int w = kind.font.width, h = kind.font.height;
    const Sheet sheet = plan_sheet(library, zones);
    const int pitch_x = (w + 1) * scale, pitch_y = (h + 1) * scale;
    // At height 16 and scale 2 this is 32 / 12 = 2 pixels; the floor of 1 keeps labels visible on
    // small sheets.
    const int dot = std::max(1, h * scale / 12);  // label dot size
    const int left = 9 * dot + scale, top = 7 * dot + scale;

    // Computed in 64 bits and checked before the casts to int below, which could otherwise cut off
    // a large sheet's size.
    const int64_t width = left + int64_t{sheet.columns} * pitch_x;
    const int64_t height = top + static_cast<int64_t>(sheet.rows.size()) * pitch_y;
    check_sheet_size(width, height, "give a smaller --scale or fewer --zones");
    IndexedImage image(static_cast<int>(width), static_cast<int>(height), kPalette);
    // The grid is painted first as one area; the cells then cover all but a strip one scale wide
    // between them.
    image.fill(left - scale, top - scale, image.width, image.height, kGrid);
    for (int c = 0; c < sheet.columns; ++c) draw_text(image, left + c * pitch_x, dot, column_label(library, c), dot);

    ExportResult result;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const int y0 = top + static_cast<int>(r) * pitch_y;
        draw_text(image, dot, y0 + (h * scale - 5 * dot) / 2, sheet.rows[r].label, dot);
        for (int c = 0; c < sheet.columns; ++c) {
            const int x0 = left + c * pitch_x;
            // With a first code of 32, code 40 is record 8 and code 5 is -27, which is drawn as
            // absent and not counted.
            const int record = sheet.rows[r].first_code + c - kind.first_code;
            bool present = record >= 0 && record < library.coded_records();
            image.fill(x0, y0, w * scale, h * scale, present ? kPaper : kAbsent);
            if (!present) continue;
            draw_glyph(image, library.record(record), kind.layout(), x0, y0, scale, kInk);
            ++result.glyphs;
        }
    }
    result.bytes = sheet_png(image);
    return result;
}

}  // namespace fonedit::fonlib
