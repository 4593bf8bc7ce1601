#include "fonlib/sources/glyph_import.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <optional>

#include "fonlib/sources/bdf_font.h"
#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/library/glyph_names.h"
#include "fonlib/sources/hex_reader.h"
#include "format/ascii.h"
#include "format/cp437.h"
#include "format/mono_bitmap.h"

namespace fonedit::fonlib {

namespace {

using Codes = BdfCodes;

// One glyph of the source, with where its bitmap's top left falls in the cell.
struct SourceGlyph {
    long code = -1;
    std::optional<Codes> own_codes;  // a glyph placed by its name: how the name numbers it
    PackedRows bitmap;
    int x = 0, y = 0;
    const std::string* name = nullptr;  // a BDF glyph's, in its font (which outlives the plan's work)
    int line = 0;                       // of its STARTCHAR
    // For messages, made only when one is needed: "glyph uni554A (line 120)", "glyph 554A".
    std::string label() const {
        if (name) return "glyph " + *name + " (line " + std::to_string(line) + ")";
        char text[32];
        std::snprintf(text, sizeof text, "glyph %04X", static_cast<unsigned>(code));
        return text;
    }
};

// The font's numbering, which must be one the library's kind has glyphs for.
Codes library_codes(const BdfFont& font, const LibraryKind& kind, const std::string& source) {
    const Codes codes = bdf_codes(font, source);
    if ((codes == Codes::kGb2312 && !kind.chinese()) || (codes == Codes::kCp437 && kind.chinese())) {
        throw FonlibError("'" + source + "' is a " + (codes == Codes::kGb2312 ? "GB2312" : "code page 437") +
                          " font, which has no glyphs for " + kind.label);
    }
    return codes;
}

// The library code (GB2312 position or byte) of a source code, -1 for none.
int library_code(long code, Codes codes, const LibraryKind& kind) {
    if (code < 0) return -1;
    switch (codes) {
        case Codes::kCp437:
            return code <= 255 && !kind.chinese() ? static_cast<int>(code) : -1;
        case Codes::kGb2312Position:
            return code < kPositionCount && kind.chinese() ? static_cast<int>(code) : -1;
        case Codes::kGb2312: {
            // GL (0x2121) and GR (0xA1A1) forms alike.
            int hi = static_cast<int>(code >> 8 & 0x7F), lo = static_cast<int>(code & 0x7F);
            if (code > 0xFFFF || hi < 0x21 || hi > 0x7E || lo < 0x21 || lo > 0x7E) return -1;
            return position_of(hi - 0x20, lo - 0x20);
        }
        case Codes::kUnicode:
            if (code > 0x10FFFF) return -1;
            return kind.chinese() ? gb2312_position(static_cast<char32_t>(code))
                                  : cp437_code(static_cast<char32_t>(code));
    }
    return -1;
}

// BDF glyphs sit on the font's baseline: the font's box is centred in the
// cell from top to bottom, each glyph's advance from left to right. A font
// drawn for this cell (as fonlib exports them) lands dot for dot.
// The cell row just below the baseline: the font's line (FONT_ASCENT and
// FONT_DESCENT) centred in the cell, else its box, which editors shrink
// to the ink of the glyphs they save.
int bdf_baseline(const BdfFont& font, const LibraryKind& kind) {
    const int h = kind.font.height;
    const long line = static_cast<long>(font.ascent) + font.descent;
    if (font.has_line && line > 0) return static_cast<int>((h - line) / 2 + font.ascent);
    if (font.box_height == 0) return library_ascent(kind);
    return (h - font.box_height) / 2 + font.box_y + font.box_height;
}

// The code of a glyph: its ENCODING, or else what its name tells.
void set_code(const BdfGlyph& g, SourceGlyph& s) {
    const BdfCode code = code_of_bdf_glyph(g, Codes::kUnicode);
    s.code = code.code;
    if (code.by_name) s.own_codes = code.codes;
}

// A glyph of the font as it is placed, its bitmap moved out of the font,
// which keeps its name. One at a time: a large font's glyphs are not
// copied into a second list.
SourceGlyph bdf_glyph(BdfGlyph& g, int cell_width, int baseline) {
    SourceGlyph s;
    set_code(g, s);
    s.x = (cell_width - g.advance) / 2 + g.x_offset;
    s.y = baseline - g.y_offset - g.bitmap.height;
    s.bitmap = std::move(g.bitmap);
    s.name = &g.name;
    s.line = g.line;
    return s;
}

// A hex glyph's bytes are its rows; bytes that fit no glyph shape, none.
PackedRows hex_glyph_rows(const std::vector<uint8_t>& bytes, int preferred_rows) {
    const int rows = hex_rows(bytes.size(), preferred_rows);
    if (rows == 0) return PackedRows();
    PackedRows glyph(static_cast<int>(bytes.size()) * 8 / rows, rows);
    glyph.bytes = bytes;
    return glyph;
}

// Hex glyphs are centred in the cell as they stand, as `build` places them;
// one wider or taller than the cell keeps its top left corner.
std::vector<SourceGlyph> hex_glyphs(const HexFont& font, const LibraryKind& kind) {
    const int w = kind.font.width, h = kind.font.height;
    std::vector<SourceGlyph> glyphs;
    for (char32_t cp : font.order) {
        SourceGlyph s;
        s.code = static_cast<long>(cp);
        s.bitmap = hex_glyph_rows(font.glyphs.at(cp), h);
        s.x = std::max(0, (w - s.bitmap.width) / 2);
        s.y = std::max(0, (h - s.bitmap.height) / 2);
        glyphs.push_back(std::move(s));
    }
    return glyphs;
}

// The cell's rows, each cut from the glyph row it shows as one word (no
// library is wider than 32 dots), into `put(row, bits)`: the dots in the
// high bits of `bits`. Rows the glyph does not reach are left alone.
template <typename PutRow>
void place_rows(const PackedRows& glyph, int x, int y, int w, int h, PutRow put) {
    for (int cy = std::max(0, y); cy < h && cy - y < glyph.height; ++cy) put(cy, glyph.window(cy - y, -x, w));
}

// The glyph's record; its ink is moved inside the cell when it sticks out
// (`moved` is set), and a glyph whose ink is larger than the cell is refused.
std::vector<uint8_t> render_record(const SourceGlyph& g, const LibraryKind& kind, bool& moved) {
    const int w = kind.font.width, h = kind.font.height;
    const GlyphLayout layout = kind.layout();
    InkBox ink = ink_box(g.bitmap);
    moved = false;
    if (!ink.found) return std::vector<uint8_t>(static_cast<size_t>(layout.bitmap_bytes()), 0);
    if (ink.right - ink.left + 1 > w || ink.bottom - ink.top + 1 > h) {
        throw FonlibError(g.label() + " is " + std::to_string(ink.right - ink.left + 1) + " dots wide and " +
                          std::to_string(ink.bottom - ink.top + 1) + " high, too large for the " +
                          std::to_string(w) + "x" + std::to_string(h) + " cell of " + kind.label);
    }
    const int x = shift_inside(g.x, ink.left, ink.right, w);
    const int y = shift_inside(g.y, ink.top, ink.bottom, h);
    moved = x != g.x || y != g.y;
    if (!layout.print_layout && w % 8 == 0) {
        // A record of whole-byte rows takes each row's word as it is.
        std::vector<uint8_t> record(static_cast<size_t>(layout.bitmap_bytes()), 0);
        const int line = layout.line_bytes();
        if (x == 0 && g.bitmap.width == w) {
            // A glyph drawn for the cell, as exports are: its rows are the record's.
            for (int cy = std::max(0, y); cy < h && cy - y < g.bitmap.height; ++cy) {
                std::copy_n(g.bitmap.row(cy - y), line, record.begin() + cy * line);
            }
            return record;
        }
        place_rows(g.bitmap, x, y, w, h, [&](int cy, uint32_t bits) {
            for (int b = 0; b < line; ++b) record[static_cast<size_t>(cy * line + b)] = static_cast<uint8_t>(bits >> (24 - 8 * b));
        });
        return record;
    }
    MonoBitmap cell(w, h);
    place_rows(g.bitmap, x, y, w, h, [&](int cy, uint32_t bits) {
        const uint8_t bytes[4] = {static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16),
                                  static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
        unpack_dots(bytes, w, cell.dots.data() + static_cast<size_t>(cy) * w);
    });
    return pack_record(cell, layout);
}

// The records of one file as the glyphs fill them, the first glyph for a
// record keeping it.
class RecordSlots {
public:
    RecordSlots(int records, size_t glyphs) : taken_(static_cast<size_t>(std::max(records, 0)), false) {
        records_.reserve(std::min(glyphs, taken_.size()));
    }
    bool taken(int record) const { return taken_[static_cast<size_t>(record)]; }
    void put(ImportedRecord r) {
        taken_[static_cast<size_t>(r.record)] = true;
        records_.push_back(std::move(r));
    }
    // The records by ascending record number (a font in code order comes so).
    std::vector<ImportedRecord> ascending() {
        const auto by_record = [](const ImportedRecord& a, const ImportedRecord& b) { return a.record < b.record; };
        if (!std::is_sorted(records_.begin(), records_.end(), by_record)) {
            std::sort(records_.begin(), records_.end(), by_record);
        }
        return std::move(records_);
    }

private:
    std::vector<bool> taken_;
    std::vector<ImportedRecord> records_;
};

// Places the glyphs in turn into the records of the library and of its
// continuation, counting those left out.
class GlyphPlacer {
public:
    GlyphPlacer(ImportPlan& plan, const LibraryKind& kind, Codes codes, const ZoneRange& zones,
                const ImportReach& reach)
        : plan_(plan),
          kind_(kind),
          codes_(codes),
          zones_(zones),
          next_(reach.continuation ? continuation_kind(kind) : std::nullopt),
          by_record_(kind.max_records, static_cast<size_t>(plan.source_glyphs)),
          by_continued_(next_ ? next_->max_records : 0, 0) {}

    // The font's glyph `index` (counted from 0 in file order).
    void place(const SourceGlyph& g, size_t index) {
        const int code = library_code(g.code, g.own_codes.value_or(codes_), kind_);
        int record = code < 0 ? -1 : code - kind_.first_code;
        RecordSlots* into = &by_record_;
        if (next_ && record >= kind_.max_records) {
            record = code - next_->first_code;
            into = record < next_->max_records ? &by_continued_ : nullptr;
        }
        if (record < 0 || !into || (into == &by_record_ && record >= kind_.max_records)) {
            ++plan_.no_place;
            return;
        }
        if (kind_.chinese() && !zones_.contains(quwei_of(code).zone)) {
            ++plan_.outside_zones;
            return;
        }
        if (into->taken(record)) {
            ++plan_.duplicates;
            return;
        }
        bool moved = false;
        if (g.own_codes) ++plan_.by_name;
        into->put(ImportedRecord{record, render_record(g, kind_, moved), static_cast<int>(index)});
        if (moved) ++plan_.moved;
    }

    // The records placed, into the plan.
    void finish() {
        plan_.records = by_record_.ascending();
        plan_.continued = by_continued_.ascending();
    }

private:
    ImportPlan& plan_;
    const LibraryKind& kind_;
    const Codes codes_;
    const ZoneRange& zones_;
    const std::optional<LibraryKind> next_;
    RecordSlots by_record_, by_continued_;  // of each file
};

}  // namespace

ImportPlan plan_import_glyphs(const LibraryKind& kind, const std::string& text, const std::string& source_name,
                              const ZoneRange& zones, const ImportReach& reach) {
    ImportPlan plan;
    if (looks_like_bdf(text)) {
        BdfFont font = parse_bdf(text, source_name);
        plan.format = "BDF";
        plan.source_glyphs = static_cast<int>(font.glyphs.size());
        GlyphPlacer placer(plan, kind, library_codes(font, kind, source_name), zones, reach);
        const int baseline = bdf_baseline(font, kind);
        for (size_t i = 0; i < font.glyphs.size(); ++i) placer.place(bdf_glyph(font.glyphs[i], kind.font.width, baseline), i);
        placer.finish();
    } else if (ends_with_ignoring_case(source_name, ".hex")) {
        const std::vector<SourceGlyph> glyphs = hex_glyphs(parse_hex(text, source_name), kind);
        plan.format = "hex";
        plan.source_glyphs = static_cast<int>(glyphs.size());
        GlyphPlacer placer(plan, kind, Codes::kUnicode, zones, reach);
        for (size_t i = 0; i < glyphs.size(); ++i) placer.place(glyphs[i], i);
        placer.finish();
    } else {
        throw FonlibError("'" + source_name + "' is neither a BDF font nor a Unifont .hex file");
    }
    return plan;
}

void split_at_end(ImportPlan& plan, int record_count, bool grows) {
    const auto past = std::find_if(plan.records.begin(), plan.records.end(),
                                   [&](const ImportedRecord& r) { return r.record >= record_count; });
    if (grows) {
        plan.appended.insert(plan.appended.end(), std::make_move_iterator(past), std::make_move_iterator(plan.records.end()));
    } else {
        plan.beyond_end += static_cast<int>(plan.records.end() - past);
    }
    plan.records.erase(past, plan.records.end());
}

ImportPlan plan_import_text(const Library& library, const std::string& text, const std::string& source_name,
                            const ZoneRange& zones) {
    ImportPlan plan = plan_import_glyphs(library.kind, text, source_name, zones, ImportReach{});
    split_at_end(plan, library.record_count(), false);
    return plan;
}

ImportPlan plan_import(const Library& library, const std::string& source_path, const ZoneRange& zones) {
    return plan_import_text(library, read_whole_file(source_path, kFontSizeLimit), source_path, zones);
}

}  // namespace fonedit::fonlib
