/*
 * Rewrites one glyph record in the byte order a target device reads. scan_glyph takes its dots
 * through the layout, so the record's own arrangement does not matter here, and sets them in a
 * zeroed buffer that scanned_glyph_bytes sizes. Sizes and dot positions both rest on
 * scanned_line_bytes, so a new scan has to be added to all of these together.
 */
#include "fonlib/exports/glyph_scan.h"

namespace fonedit::fonlib {

namespace {

int bytes_for(int dots) { return (dots + 7) / 8; }

uint8_t bit_of(int k, bool lsb_first) { return static_cast<uint8_t>(lsb_first ? 1 << k : 0x80 >> k); }

}  // namespace

const char* scan_name(Scan scan) {
    switch (scan) {
        case Scan::kRow: return "row";
        case Scan::kColumn: return "column";
        case Scan::kPage: return "page";
    }
    return "row";
}

ScanOrder own_order(const GlyphLayout& layout) {
    return ScanOrder{layout.print_layout ? Scan::kColumn : Scan::kRow, false, false};
}

int scanned_line_bytes(const GlyphLayout& layout, Scan scan) {
    switch (scan) {
        case Scan::kRow: return bytes_for(layout.width);
        case Scan::kColumn: return bytes_for(layout.height);
        case Scan::kPage: return layout.width;
    }
    return 0;
}

// A page scan has one line for every eight rows, the last perhaps partly filled: a 12x24 glyph
// takes 3 pages of 12 bytes, 36 in all.
int scanned_glyph_bytes(const GlyphLayout& layout, Scan scan) {
    const int lines = scan == Scan::kRow ? layout.height : scan == Scan::kColumn ? layout.width : bytes_for(layout.height);
    return lines * scanned_line_bytes(layout, scan);
}

std::vector<uint8_t> scan_glyph(const uint8_t* record, const GlyphLayout& layout, const ScanOrder& order) {
    std::vector<uint8_t> bytes(static_cast<size_t>(scanned_glyph_bytes(layout, order.scan)), 0);
    const int line_bytes = scanned_line_bytes(layout, order.scan);
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            if (!layout.get(record, x, y)) continue;
            size_t at = 0;
            int k = 0;  // the dot's place in its byte, from the first
            switch (order.scan) {
                case Scan::kRow:
                    at = static_cast<size_t>(y * line_bytes + x / 8), k = x % 8;
                    break;
                case Scan::kColumn:
                    at = static_cast<size_t>(x * line_bytes + y / 8), k = y % 8;
                    break;
                case Scan::kPage:
                    // Dot (5, 10) of a 12-dot-wide glyph falls in byte 10 / 8 * 12 + 5 = 17, with
                    // k = 2: 0x04 with lsb_first, 0x20 without.
                    at = static_cast<size_t>(y / 8 * line_bytes + x), k = y % 8;
                    break;
            }
            bytes[at] |= bit_of(k, order.lsb_first);
        }
    }
    // Done last, over whole bytes, so the padding bits turn to 1 as well and read as blank like
    // any unset dot.
    if (order.inverted) {
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
    }
    return bytes;
}

}  // namespace fonedit::fonlib
