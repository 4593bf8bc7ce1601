#include "fonlib/library/library_diff.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fonlib/library/characters.h"
#include "fonlib/output/sheet_bands.h"
#include "fonlib/output/sheet_text.h"
#include "format/bdf_glyph.h"

namespace fonedit::fonlib {

namespace {

constexpr int kColumns = 6;

const std::vector<Rgb> kPalette = {{225, 225, 225}, {255, 255, 255}, {0, 0, 0},
                                   {20, 40, 140},   {0, 160, 0},     {220, 0, 0}};

// A record's rows, each padded to whole bytes, most significant bit
// leftmost; a record past the library's end reads as empty.
std::vector<uint8_t> rows_of(const Library& library, int record) {
    const GlyphLayout layout = library.kind.layout();
    if (record < library.record_count()) return glyph_row_bytes(layout, library.record(record));
    return std::vector<uint8_t>(static_cast<size_t>((layout.width + 7) / 8 * layout.height), 0);
}

// By table: without a popcount instruction the library's count goes bit by bit.
struct BitCounts {
    uint8_t of[256];
    constexpr BitCounts() : of() {
        for (int b = 0; b < 256; ++b) of[b] = static_cast<uint8_t>((b & 1) + (b >> 1 & 1) + (b >> 2 & 1) + (b >> 3 & 1) +
                                                                   (b >> 4 & 1) + (b >> 5 & 1) + (b >> 6 & 1) + (b >> 7 & 1));
    }
};
constexpr BitCounts kBitCounts;

int bits_set(uint8_t byte) { return kBitCounts.of[byte]; }

// Change n's three views, a glyph row at a time: its first pixel row dot by
// dot, then copied into the row's other `scale - 1` pixel rows. `image` is
// the band of the sheet from row `top`, which holds the whole entry.
// Scale is a constant in the common cases, so that a dot's pixels are one store.
template <int S>
void put_dot(uint8_t* p, uint8_t colour, int s) {
    if constexpr (S > 0) {
        std::memset(p, colour, S);
    } else {
        std::memset(p, colour, static_cast<size_t>(s));
    }
}

// A byte of a glyph row as eight bytes of 0 or 1, its leftmost dot lowest.
struct DotSpread {
    uint64_t of[256];
    constexpr DotSpread() : of() {
        for (int b = 0; b < 256; ++b) {
            for (int k = 0; k < 8; ++k) of[b] |= static_cast<uint64_t>((b >> (7 - k)) & 1) << (8 * k);
        }
    }
};
constexpr DotSpread kDotSpread;

// The colours of eight dots in each view, a byte a dot, from the dots that
// were and are set, by arithmetic on all eight at once (no lane carries:
// every colour past paper's index, and each lane's sum at most 8).
static_assert(kDiffInk > kDiffPaper && kDiffSet > kDiffPaper && kDiffCleared > kDiffPaper, "colours as the sum needs");
inline void eight_dots(uint8_t was, uint8_t is, uint64_t colours[3]) {
    constexpr uint64_t kPaper = 0x0101010101010101ull * kDiffPaper;
    const uint64_t a = kDotSpread.of[was], b = kDotSpread.of[is];
    colours[0] = kPaper + a * (kDiffInk - kDiffPaper);
    colours[1] = kPaper + b * (kDiffInk - kDiffPaper);
    colours[2] = kPaper + a * (kDiffCleared - kDiffPaper) + b * (kDiffSet - kDiffPaper) -
                 (a & b) * (kDiffCleared + kDiffSet - kDiffPaper - kDiffInk);
}

// Eight pixels, or each twice, lowest byte leftmost.
template <int S>
void store_dots(uint8_t* p, uint64_t v) {
    if constexpr (S == 1) {
        std::memcpy(p, &v, 8);
    } else {
        auto twice = [](uint64_t x) {
            x = (x | x << 16) & 0x0000FFFF0000FFFFull;
            x = (x | x << 8) & 0x00FF00FF00FF00FFull;
            return x | x << 8;
        };
        const uint64_t lo = twice(v & 0xFFFFFFFFu), hi = twice(v >> 32);
        std::memcpy(p, &lo, 8);
        std::memcpy(p + 8, &hi, 8);
    }
}

template <int S>
void draw_views_at(IndexedImage& image, long long top, const DiffSheetLayout& l, int n, const std::vector<uint8_t>& was_rows,
                   const std::vector<uint8_t>& is_rows) {
    const int per_row = (l.glyph_width + 7) / 8, s = S > 0 ? S : l.scale;
    const size_t span = static_cast<size_t>(l.glyph_width) * static_cast<size_t>(s);
    const size_t stride = static_cast<size_t>(image.width);
    // Each view's colour for a dot that was (bit 0) and is (bit 1) set.
    static constexpr uint8_t kColours[3][4] = {{kDiffPaper, kDiffInk, kDiffPaper, kDiffInk},
                                               {kDiffPaper, kDiffPaper, kDiffInk, kDiffInk},
                                               {kDiffPaper, kDiffCleared, kDiffSet, kDiffInk}};
    for (int y = 0; y < l.glyph_height; ++y) {
        const size_t row_top = static_cast<size_t>(l.glyph_y(n) - top + y * s) * stride;
        uint8_t* views[3];
        for (int v = 0; v < 3; ++v) views[v] = &image.pixels[row_top + static_cast<size_t>(l.glyph_x(n, v))];
        int x = 0;
        if constexpr ((S == 1 || S == 2) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
            for (; x + 8 <= l.glyph_width; x += 8) {
                const size_t byte = static_cast<size_t>(y * per_row + x / 8);
                uint64_t colours[3];
                eight_dots(was_rows[byte], is_rows[byte], colours);
                for (int v = 0; v < 3; ++v) store_dots<S>(views[v] + x * S, colours[v]);
            }
        }
        for (; x < l.glyph_width; ++x) {
            const size_t byte = static_cast<size_t>(y * per_row + x / 8);
            const int shift = 7 - x % 8;
            const int dot = (was_rows[byte] >> shift & 1) | (is_rows[byte] >> shift & 1) << 1;
            for (int v = 0; v < 3; ++v) put_dot<S>(views[v] + x * s, kColours[v][dot], s);
        }
        for (int k = 1; k < s; ++k) {
            for (uint8_t* view : views) std::memcpy(view + static_cast<size_t>(k) * stride, view, span);
        }
    }
}

// Change n's three views, a glyph row at a time: its first pixel row dot by
// dot, then copied into the row's other `scale - 1` pixel rows. `image` is
// the band of the sheet from row `top`, which holds the whole entry.
void draw_views(IndexedImage& image, long long top, const DiffSheetLayout& l, int n, const std::vector<uint8_t>& was_rows,
                const std::vector<uint8_t>& is_rows) {
    switch (l.scale) {
        case 1: return draw_views_at<1>(image, top, l, n, was_rows, is_rows);
        case 2: return draw_views_at<2>(image, top, l, n, was_rows, is_rows);
        case 3: return draw_views_at<3>(image, top, l, n, was_rows, is_rows);
        case 4: return draw_views_at<4>(image, top, l, n, was_rows, is_rows);
        default: return draw_views_at<0>(image, top, l, n, was_rows, is_rows);
    }
}

// "1601" for 16-01 would read as a number; the sheet's labels keep the dash.
std::string sheet_label(const Library& library, int record) {
    std::string label = library.code_label(record);
    return label.rfind("0x", 0) == 0 ? label.substr(2) : label;
}

}  // namespace

LibraryDiff diff_libraries(const Library& before, const Library& after) {
    LibraryDiff diff;
    diff.first_records = before.coded_records();
    diff.second_records = after.coded_records();
    diff.records = std::max(diff.first_records, diff.second_records);
    const GlyphLayout layout = before.kind.layout();
    for (int r = 0; r < diff.records; ++r) {
        const bool in_before = r < before.record_count(), in_after = r < after.record_count();
        if (in_before && in_after &&
            std::equal(before.record(r), before.record(r) + before.kind.record_bytes(), after.record(r))) {
            continue;
        }
        RecordChange change{r, 0, 0, !in_before, !in_after};
        // Every bit of a record is a dot, in either arrangement.
        for (int i = 0; i < layout.bitmap_bytes(); ++i) {
            const uint8_t was = in_before ? before.record(r)[i] : 0, is = in_after ? after.record(r)[i] : 0;
            change.set += bits_set(static_cast<uint8_t>(is & ~was));
            change.cleared += bits_set(static_cast<uint8_t>(was & ~is));
        }
        if (change.set + change.cleared > 0) diff.changes.push_back(change);
    }
    return diff;
}

std::string describe_change(const Library& library, const RecordChange& change) {
    std::string s = record_title(library, change.record) + ": " + std::to_string(change.set + change.cleared) +
                    " dots changed (" + std::to_string(change.set) + " set, " + std::to_string(change.cleared) + " cleared)";
    if (change.past_first_end) s += ", past the end of the first library";
    if (change.past_second_end) s += ", past the end of the second library";
    return s;
}

std::string summary_of(const LibraryDiff& diff) {
    const std::string lengths = diff.first_records == diff.second_records
                                    ? ""
                                    : "; the first has " + std::to_string(diff.first_records) + " records, the second " +
                                          std::to_string(diff.second_records);
    if (diff.changes.empty()) return "the dots of the " + std::to_string(diff.records) + " records are equal" + lengths;
    long long dots = 0;
    for (const RecordChange& c : diff.changes) dots += c.set + c.cleared;
    return std::to_string(diff.changes.size()) + " of " + std::to_string(diff.records) + " records differ, " +
           std::to_string(dots) + " dots changed" + lengths;
}

namespace {

// The legend over the entries, in dots of the label font: each view's
// name in the order they stand, then the colours of the change.
struct LegendItem {
    const char* word;
    int swatch;  // colour of the square before the word, -1 for none
};
const LegendItem kLegend[] = {{"BEFORE", -1}, {"AFTER", -1}, {"SET", kDiffSet}, {"CLEARED", kDiffCleared}};
constexpr int kLegendGap = 8;  // dots between items
constexpr int kSwatchGap = 2;  // between a swatch and its word

int legend_width_dots() {
    int dots = 0;
    for (const LegendItem& item : kLegend) {
        if (dots > 0) dots += kLegendGap;
        if (item.swatch >= 0) dots += kLabelRows + kSwatchGap;
        dots += label_width(static_cast<int>(std::string(item.word).size()), 1);
    }
    return dots;
}

void draw_legend(IndexedImage& image, int x, int y, int dot) {
    for (const LegendItem& item : kLegend) {
        if (item.swatch >= 0) {
            image.fill(x, y, kLabelRows * dot, kLabelRows * dot, static_cast<uint8_t>(item.swatch));
            x += (kLabelRows + kSwatchGap) * dot;
        }
        draw_label(image, x, y, item.word, dot, kDiffLabel);
        x += label_width(static_cast<int>(std::string(item.word).size()), dot) + kLegendGap * dot;
    }
}

// The change's code ("16-01", "41" of the ASCII library) and its
// character's Unicode value ("U+554A"); no second line for a code without one.
std::vector<std::string> code_lines(const Library& library, int record) {
    std::vector<std::string> lines = {sheet_label(library, record)};
    if (const char32_t cp = library.code_point(record)) {
        char text[16];
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
        lines.push_back(text);
    }
    return lines;
}

// The glyph that shows which character a change is: the first library's,
// or the second's where the first is empty.
const Library& naming_library(const Library& before, const Library& after, int record) {
    return record < before.record_count() && !before.record_empty(record) ? before : after;
}

}  // namespace

DiffSheetLayout diff_sheet_layout(const LibraryKind& kind, int changes, int scale) {
    DiffSheetLayout l;
    l.scale = scale;
    l.glyph_width = kind.font.width;
    l.glyph_height = kind.font.height;
    l.columns = std::max(1, std::min(kColumns, changes));
    l.margin = 3 * scale;
    l.legend_height = kLabelRows * scale + l.margin;
    l.name_scale = std::max(1, scale / 2);
    l.label_height = std::max(l.glyph_height * l.name_scale, (2 * kLabelRows + 1) * scale) + scale;
    l.entry_width = (3 * l.glyph_width + 2) * scale;
    l.entry_height = l.label_height + l.glyph_height * scale;
    const int rows = (changes + l.columns - 1) / l.columns;
    l.width = std::max(l.margin + l.columns * (l.entry_width + l.margin), 2 * l.margin + legend_width_dots() * scale);
    l.height = l.margin + l.legend_height + static_cast<long long>(rows) * (l.entry_height + l.margin);
    return l;
}

namespace {

// The glyph that names change n, from its rows (as rows_of gives them), a
// byte of dots at a time: most bytes of a glyph's rows are blank.
void draw_name(IndexedImage& band, long long top, const DiffSheetLayout& l, int n, const std::vector<uint8_t>& rows) {
    const int per_row = (l.glyph_width + 7) / 8, s = l.name_scale;
    const int x0 = l.name_x(n), y0 = static_cast<int>(l.name_y(n) - top);
    for (int y = 0; y < l.glyph_height; ++y) {
        for (int b = 0; b < per_row; ++b) {
            const uint8_t dots = rows[static_cast<size_t>(y * per_row + b)];
            for (int bit = 0; dots != 0 && bit < 8; ++bit) {
                if (dots & (0x80 >> bit)) band.fill(x0 + (b * 8 + bit) * s, y0 + y * s, s, s, kDiffLabel);
            }
        }
    }
}

// Change n, its label and its views, into the band from row `top`.
void draw_entry(IndexedImage& band, long long top, const DiffSheetLayout& l, int n, const Library& before,
                const Library& after, int record) {
    const std::vector<uint8_t> was = rows_of(before, record), is = rows_of(after, record);
    draw_name(band, top, l, n, &naming_library(before, after, record) == &before ? was : is);
    const std::vector<std::string> lines = code_lines(before, record);
    for (size_t line = 0; line < lines.size(); ++line) {
        draw_label(band, l.code_x(n), static_cast<int>(l.code_y(n, static_cast<int>(line)) - top), lines[line], l.scale,
                   kDiffLabel);
    }
    draw_views(band, top, l, n, was, is);
}

}  // namespace

void write_diff_sheet(const Library& before, const Library& after, const LibraryDiff& diff, int scale,
                      const std::function<void(const uint8_t*, size_t)>& sink) {
    const int n = static_cast<int>(diff.changes.size());
    const DiffSheetLayout l = diff_sheet_layout(before.kind, n, scale);
    const SheetBands bands{l.width, l.height, l.legend_band(), l.entry_band()};
    check_png_size(bands, "give a smaller --scale");
    write_sheet_bands(bands, kPalette, sink, [&](IndexedImage& band, long long top) {
        if (top == 0) {
            draw_legend(band, l.margin, l.margin, scale);
            return;
        }
        const int first = static_cast<int>((top - l.legend_band()) / l.entry_band()) * l.columns;
        for (int i = first; i < n && i < first + l.columns; ++i) {
            draw_entry(band, top, l, i, before, after, diff.changes[static_cast<size_t>(i)].record);
        }
    });
}

}  // namespace fonedit::fonlib
