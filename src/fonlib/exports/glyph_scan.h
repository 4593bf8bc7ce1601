// The byte orders that displays and printers want a glyph in, for the C
// export: rows of bytes from the left (a display's arrangement), columns
// of bytes from the top (a printer's), or pages of eight rows with one
// byte a column (SSD1306, ST7565 and most monochrome LCD controllers).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/glyph_layout.h"

namespace fonedit::fonlib {

enum class Scan { kRow, kColumn, kPage };

struct ScanOrder {
    Scan scan = Scan::kRow;
    bool lsb_first = false;  // the first dot (leftmost of a row's byte, topmost of a column's or page's) in bit 0
    bool inverted = false;   // set dots as 0 bits, every bit of every byte turned over
};

// "row", "column", "page"
const char* scan_name(Scan scan);
// The order a library's records already have: rows, or columns for the
// print arrangement, the most significant bit first.
ScanOrder own_order(const GlyphLayout& layout);

// Bytes of one glyph in the scan: a row, a column or a page is padded to
// whole bytes (the padding bits blank).
int scanned_glyph_bytes(const GlyphLayout& layout, Scan scan);
// Bytes of one row, column or page.
int scanned_line_bytes(const GlyphLayout& layout, Scan scan);

// A record's dots in the order.
std::vector<uint8_t> scan_glyph(const uint8_t* record, const GlyphLayout& layout, const ScanOrder& order);

}  // namespace fonedit::fonlib
