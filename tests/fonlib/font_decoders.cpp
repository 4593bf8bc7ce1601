/*
 * Decodes U8g2 fonts and LVGL binary fonts into glyphs drawn in their cells, so that a test can
 * compare them dot by dot with the glyph set an export was made from. C source goes through
 * c_array first to become bytes. Both decoders read a glyph's packed fields with BitReader, then
 * hand its box to place, which puts the ink relative to the baseline. Bytes that break a format
 * end in a std::runtime_error from broken. MergedText supplies the export arguments and the
 * expected glyphs from the same kind, sources and characters.
 */
#include "fonlib/font_decoders.h"

#include <cstdlib>
#include <stdexcept>

#include "fonlib/fonlib_support.h"
#include "fonlib/library/characters.h"
#include "fonlib/library/library_file.h"
#include "fonlib/sources/glyph_merge.h"

namespace fonedit::fonlib::testing {

namespace {

[[noreturn]] void broken(const std::string& why) { throw std::runtime_error(why); }

// Bits of a byte string, from each byte's most or least significant bit.
class BitReader {
public:
    // start and end are byte offsets, kept as bit positions. The reader holds a reference, so the
    // bytes must outlive it.
    BitReader(const std::vector<uint8_t>& bytes, size_t start, size_t end, bool msb_first)
        : bytes_(bytes), at_(start * 8), end_(end * 8), msb_(msb_first) {}
    uint32_t get(int bits) {
        uint32_t value = 0;
        for (int i = 0; i < bits; ++i, ++at_) {
            if (at_ >= end_) broken("bits read past the end of a glyph's record");
            const unsigned bit = msb_ ? bytes_[at_ / 8] >> (7 - at_ % 8) & 1u : bytes_[at_ / 8] >> (at_ % 8) & 1u;
            // Most significant first, each new bit pushes the earlier ones up; least significant
            // first, bit i lands at place i. Bits read as 1, 0, 0 give 4 in the first order and 1
            // in the second.
            value = msb_ ? value << 1 | bit : value | bit << i;
        }
        return value;
    }
    int get_twos(int bits) {
        // Two's complement: with the top bit set, 2^bits is taken off, so four bits holding 15
        // give 15 - 16 = -1.
        const uint32_t v = get(bits);
        return v & (1u << (bits - 1)) ? static_cast<int>(v) - (1 << bits) : static_cast<int>(v);
    }
    // The stored number is the value plus half the range: in five bits 14 means 14 - 16 = -2.
    int get_offset_binary(int bits) { return static_cast<int>(get(bits)) - (1 << (bits - 1)); }
    // start must be the byte offset given to the constructor, or the count is off.
    size_t bits_read(size_t start) const { return at_ - start * 8; }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_, end_;
    bool msb_;
};

// A box of dots placed in a cell of `width` x `height` with `ascent` rows above the baseline.
DecodedGlyph place(const std::vector<uint8_t>& box, int w, int h, int x, int y, int width, int height, int ascent) {
    DecodedGlyph g;
    g.cell = MonoBitmap(width, height);
    g.box_w = w, g.box_h = h, g.x_offset = x, g.y_offset = y;
    // y is the distance from the baseline up to the box's bottom edge, while cell rows count down
    // from the top. With ascent 14, y -2 and h 10, the box reaches 8 rows above the baseline and
    // starts at row 14 - 8 = 6.
    const int top = ascent - (y + h);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            // Blank dots are skipped before the bounds check, so a box may hang over the cell's
            // edge as long as no ink does.
            if (!box[static_cast<size_t>(r * w + c)]) continue;
            if (!g.cell.inside(x + c, top + r)) broken("ink outside the glyph's cell");
            g.cell.set(x + c, top + r, true);
        }
    }
    return g;
}

unsigned le(const std::vector<uint8_t>& f, size_t at, int bytes) {
    if (at + static_cast<size_t>(bytes) > f.size()) broken("a field past the end of the file");
    unsigned v = 0;
    // Little-endian: going from the last byte down puts the first one lowest, so 34 12 gives
    // 0x1234.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | f[at + static_cast<size_t>(i)];
    return v;
}

// The cast to 16 bits brings the sign back: FE FF is read as 0xFFFE and becomes -2.
int le_signed16(const std::vector<uint8_t>& f, size_t at) { return static_cast<int16_t>(le(f, at, 2)); }

}  // namespace

std::vector<uint8_t> c_array(const std::string& source, const std::string& name) {
    const size_t open = source.find("const uint8_t " + name + "[]");
    if (open == std::string::npos) return {};
    size_t at = source.find('{', open);
    const size_t end = source.find("};", at);
    std::vector<uint8_t> bytes;
    // When no further 0x is found, at becomes npos, which is not below end, so the loop stops.
    // strtoul takes the prefix itself and halts at the comma; stepping over the two characters
    // keeps the next search from finding the same number.
    while ((at = source.find("0x", at)) < end) {
        bytes.push_back(static_cast<uint8_t>(std::strtoul(source.c_str() + at, nullptr, 16)));
        at += 2;
    }
    return bytes;
}

DecodedGlyph expected_glyph(const SetGlyph& g) {
    // The box fields stay 0, which does no harm to a comparison: operator== looks only at the
    // cell's width and dots.
    DecodedGlyph d;
    d.cell = g.dots;
    return d;
}

std::vector<std::string> MergedText::export_args() const {
    std::vector<std::string> args = {sample(kind), "--chars", chars};
    for (const std::string& w : with) args.insert(args.end(), {"--with", w});
    return args;
}

GlyphSet MergedText::glyph_set() const {
    const Library library = read_library(sample(kind), "");
    const std::vector<char32_t> asked = characters_of(chars, "test");
    GlyphSet set = merge_glyphs(library, ZoneRange{}, asked, nullptr,
                                open_merge_sources(with, library.kind.font.height, kind, asked));
    for (SetGlyph& g : set.glyphs) g.library = nullptr;  // the library read here is gone
    return set;
}

std::vector<MergedText> merged_ui_texts() {
    // The degree sign's bytes and the C after them are separate literals because a hex escape
    // takes every hex digit that follows, and C is one.
    return {
        {"CHS24", {sample("CHA24"), sample("ASC12x24")}, "\xE6\xB8\xA9\xE5\xBA\xA6\xEF\xBC\x9A 23\xC2\xB0" "C, 45%"},  // 温度：
        {"CHS16", {FONEDIT_UNIFONT_HEX}, "\xE6\xB8\xA9\xE5\xBA\xA6 23C Aa"},  // 温度
    };
}

// ---- U8g2

U8g2Reader::U8g2Reader(std::vector<uint8_t> font) : f_(std::move(font)) {
    // Checked before the lambdas below, which index f_ directly.
    if (f_.size() < 23) broken("shorter than the 23-byte header");
    auto b = [&](size_t i) { return static_cast<int>(f_[i]); };
    // Bytes 11 to 16 are offsets and heights that may lie below the baseline, hence signed; 0xFE
    // is -2.
    auto s = [&](size_t i) { return static_cast<int>(static_cast<int8_t>(f_[i])); };
    h_ = U8g2Header{b(0),  b(1),  b(2),  b(3),  b(4),  b(5),  b(6),  b(7),  b(8),  b(9),
                    b(10), s(11), s(12), s(13), s(14), s(15), s(16), static_cast<int>(word(17)),
                    static_cast<int>(word(19)), static_cast<int>(word(21))};
}

unsigned U8g2Reader::byte(size_t at) const {
    if (at >= f_.size()) broken("a walk past the end of the font");
    return f_[at];
}

// Two-byte numbers in this format have the high byte first, unlike those le reads. Both halves go
// through byte, so a walk that leaves the font throws.
unsigned U8g2Reader::word(size_t at) const { return byte(at) << 8 | byte(at + 1); }

size_t U8g2Reader::find(uint32_t cp) const {
    const size_t body = 23;
    if (cp < 0x100) {
        // The header's two offsets, counted from the end of the header, let the search start at
        // the first capital or small letter. Codes below 'A' start at the first record.
        size_t at = body + (cp >= 'a' ? word(19) : cp >= 'A' ? word(17) : 0);
        for (;;) {
            // A record is its code, its whole length including these two bytes, then the bits.
            // Length 0 ends the list, so it is tested before the code. Returning 0 for no glyph is
            // unambiguous, since records start at offset 23 or later.
            if (byte(at + 1) == 0) return 0;
            if (byte(at) == cp) return at;
            at += byte(at + 1);
        }
    }
    // Each table entry holds a distance and the last code of its block. Distances add up, the
    // first counted from the table itself: with entries (8, 0x5000) and (50, 0xFFFF), a search for
    // 0x6000 passes the first block and starts at table + 58.
    size_t table = body + word(21), at = table;
    unsigned last;
    do {
        at += word(table);
        last = word(table + 2);
        table += 4;
    } while (last < cp);
    // Records here have a two-byte code and then the length, and code 0 ends the list.
    for (;;) {
        const unsigned code = word(at);
        if (code == 0) return 0;
        if (code == cp) return at;
        at += byte(at + 2);
    }
}

size_t U8g2Reader::jump_blocks() const {
    // The entry whose last code is 0xFFFF closes the table and is not counted.
    size_t table = 23 + word(21), blocks = 0;
    while (word(table + 2) != 0xFFFF) ++blocks, table += 4;
    return blocks;
}

std::vector<uint32_t> U8g2Reader::codes() const {
    std::vector<uint32_t> codes;
    for (size_t at = 23; byte(at + 1) != 0; at += byte(at + 1)) codes.push_back(byte(at));
    // Only the first distance is used, to reach the first record; the list is then followed by
    // record lengths alone, so the result does not depend on the other jumps find makes. The walk
    // over the table throws if no 0xFFFF entry ends it.
    size_t table = 23 + word(21), at = table + word(table);
    while (word(table + 2) != 0xFFFF) table += 4;
    for (; word(at) != 0; at += byte(at + 2)) codes.push_back(word(at));
    return codes;
}

DecodedGlyph U8g2Reader::glyph(uint32_t cp) const {
    const size_t at = find(cp);
    if (at == 0) broken("no glyph for the character");
    // Skips the code and the length byte: two bytes in the first list, three in the second. The
    // length counts from the start of the record, so end is at plus that length.
    const size_t start = at + (cp < 0x100 ? 2 : 3), end = at + byte(at + (cp < 0x100 ? 1 : 2));
    if (end > f_.size()) broken("a glyph's record runs past the end of the font");
    BitReader bits(f_, start, end, false);
    const int w = static_cast<int>(bits.get(h_.bits_w)), h = static_cast<int>(bits.get(h_.bits_h));
    const int x = bits.get_offset_binary(h_.bits_x), y = bits.get_offset_binary(h_.bits_y);
    const int d = bits.get_offset_binary(h_.bits_d);
    std::vector<uint8_t> box(static_cast<size_t>(w * h), 0);
    // An empty box, such as a space may have, carries no runs; only its measures and advance are
    // read.
    if (w > 0 && h > 0) {
        size_t filled = 0;
        auto run = [&](uint32_t n, uint8_t dot) {
            if (filled + n > box.size()) broken("runs past the end of the glyph's box");
            for (uint32_t i = 0; i < n; ++i) box[filled++] = dot;
        };
        while (filled < box.size()) {
            // A pair of runs, blank then ink, is drawn once and again for each 1 bit that follows.
            // With 3 zeros, 1 one and then bits 1, 0 the dots are 00010001. Runs flow on from one
            // row to the next. A pair of two zero lengths fills nothing but still uses up bits, so
            // the loop ends by throwing at the record's end.
            const uint32_t zeros = bits.get(h_.m0), ones = bits.get(h_.m1);
            do {
                run(zeros, 0);
                run(ones, 1);
            } while (bits.get(1));
        }
    }
    // Bits are rounded up to whole bytes: 37 bits must make a record of exactly 5 bytes after its
    // header.
    if ((bits.bits_read(start) + 7) / 8 != end - start) broken("a glyph's record is longer than its bits");
    // font_y is the bottom of the font's box, negative below the baseline: height 16 with font_y
    // -2 leaves 14 rows above it.
    const int ascent = h_.font_h + h_.font_y;
    return place(box, w, h, x, y, d, h_.font_h, ascent);
}

// ---- LVGL binary

LvglBinFont read_lvgl_bin(const std::vector<uint8_t>& f) {
    LvglBinFont font;
    std::map<std::string, std::pair<size_t, size_t>> tables;  // name: start, length
    size_t at = 0;
    for (const char* name : {"head", "cmap", "loca", "glyf"}) {
        // A table's length covers its own length and name fields, so it is at least 8 and adding
        // it to at leads straight to the next table.
        const size_t length = le(f, at, 4);
        if (std::string(f.begin() + static_cast<long>(at) + 4, f.begin() + static_cast<long>(at) + 8) != name) {
            broken(std::string("no table ") + name + " where it belongs");
        }
        if (length < 8 || at + length > f.size()) broken(std::string("table ") + name + " runs past the end");
        tables[name] = {at, length};
        at += length;
    }
    if (at != f.size()) broken("bytes after the glyf table");

    const size_t h = tables["head"].first + 8;
    LvglBinHead& d = font.head;
    d.version = le(f, h, 4);
    d.tables = static_cast<int>(le(f, h + 4, 2));
    d.font_size = static_cast<int>(le(f, h + 6, 2));
    d.ascent = static_cast<int>(le(f, h + 8, 2));
    d.descent = le_signed16(f, h + 10);
    d.typo_ascent = static_cast<int>(le(f, h + 12, 2));
    d.typo_descent = le_signed16(f, h + 14);
    d.line_gap = static_cast<int>(le(f, h + 16, 2));
    d.min_y = le_signed16(f, h + 18);
    d.max_y = le_signed16(f, h + 20);
    d.default_advance = static_cast<int>(le(f, h + 22, 2));
    d.kerning_scale = static_cast<int>(le(f, h + 24, 2));
    // The pointers stand in the order of the bytes in the file, from h + 26 to h + 34; reordering
    // them would mix up the fields.
    int* bytes[] = {&d.loca_format, &d.glyph_id_format, &d.advance_format, &d.bpp, &d.xy_bits, &d.wh_bits,
                    &d.advance_bits, &d.compression, &d.subpixels};
    for (size_t i = 0; i < 9; ++i) *bytes[i] = static_cast<int>(le(f, h + 26 + i, 1));
    d.underline_position = le_signed16(f, h + 36);
    d.underline_thickness = static_cast<int>(le(f, h + 38, 2));
    if (tables["head"].second != 48) broken("a head table of other than 48 bytes");

    const auto [cmap_at, cmap_length] = tables["cmap"];
    const size_t count = le(f, cmap_at + 8, 4);
    for (size_t i = 0; i < count; ++i) {
        // Maps follow the count as 16-byte entries. Their data offsets count from the start of the
        // cmap table, not from the entry.
        const size_t s = cmap_at + 12 + 16 * i;
        LvglCmapEntry e{le(f, s + 4, 4), le(f, s + 8, 2), le(f, s + 10, 2), le(f, s + 12, 2), le(f, s + 14, 1), {}, {}};
        const size_t data = le(f, s, 4);
        // Types 0 and 1 (a glyph offset a character, or a list and their
        // offsets) are the converter's; fonlib writes 2 and 3, their tiny forms.
        const size_t data_bytes = e.type == 0 ? e.range_length : e.type == 1 ? 4 * e.entries : e.type == 3 ? 2 * e.entries : 0;
        // A map without data may give 0 as the format's description says, or (as the converter does) where data would lie.
        if (e.type > 3 || data % 4 || data + data_bytes > cmap_length) {
            broken("a map of no known type, or its data outside its table or unaligned");
        }
        if (e.type == 1 || e.type == 3) {
            for (size_t k = 0; k < e.entries; ++k) e.list.push_back(static_cast<uint16_t>(le(f, cmap_at + data + 2 * k, 2)));
        }
        for (size_t k = 0; e.type == 0 && k < e.range_length; ++k) e.ids.push_back(le(f, cmap_at + data + k, 1));
        // The glyph offsets of type 1 lie behind its whole character list: with 5 entries the list
        // takes 10 bytes and the offsets start at data + 10.
        for (size_t k = 0; e.type == 1 && k < e.entries; ++k) e.ids.push_back(le(f, cmap_at + data + 2 * e.entries + 2 * k, 2));
        if (!font.cmaps.empty() && e.range_start < font.cmaps.back().range_start + font.cmaps.back().range_length) {
            broken("maps out of order or overlapping");
        }
        font.cmaps.push_back(e);
    }

    const auto [loca_at, loca_length] = tables["loca"];
    // loca_format picks four-byte or two-byte offsets, each counted from the start of the glyf
    // table, its 8-byte heading included.
    const size_t entries = le(f, loca_at + 8, 4), width = d.loca_format ? 4 : 2;
    if (12 + entries * width > loca_length) broken("loca shorter than its entries");
    for (size_t i = 0; i < entries; ++i) font.loca.push_back(le(f, loca_at + 12 + i * width, static_cast<int>(width)));

    const auto [glyf_at, glyf_length] = tables["glyf"];
    auto glyph_of = [&](uint32_t id) {
        // Glyph 0 is never a character's glyph here, so a map that leads to it is an error.
        if (id == 0 || id >= entries) broken("a map names a glyph the font has not");
        const size_t start = glyf_at + font.loca[id];
        // Records carry no length: each ends where the next one begins, the last at the end of the
        // table.
        const size_t end = id + 1 < entries ? glyf_at + font.loca[id + 1] : glyf_at + glyf_length;
        if (end < start || end > glyf_at + glyf_length) broken("a glyph's record outside glyf");
        BitReader bits(f, start, end, true);
        // Without advance bits in the records, the font is of one width and the head's default
        // holds for every glyph.
        const int advance = d.advance_bits ? static_cast<int>(bits.get(d.advance_bits)) : d.default_advance;
        const int x = bits.get_twos(d.xy_bits), y = bits.get_twos(d.xy_bits);
        const int w = static_cast<int>(bits.get(d.wh_bits)), hh = static_cast<int>(bits.get(d.wh_bits));
        std::vector<uint8_t> box;
        // Dots are plain bits, row after row with no filling between rows, so a 5x3 box takes 15
        // bits.
        for (int i = 0; i < w * hh; ++i) box.push_back(static_cast<uint8_t>(bits.get(1)));
        const size_t used = (bits.bits_read(start) + 7) / 8;
        // The last record may be followed by the table's padding to 4 bytes.
        if (used != end - start && !(id + 1 == entries && end - start - used < 4)) broken("a glyph's record longer than its bits");
        // The cell runs from max_y down to min_y: 14 and -2 make 16 rows, 14 of them above the
        // baseline.
        return place(box, w, hh, x, y, advance, d.max_y - d.min_y, d.max_y);
    };
    for (const LvglCmapEntry& e : font.cmaps) {
        if (e.type == 2) {
            for (uint32_t k = 0; k < e.range_length; ++k) font.glyphs[e.range_start + k] = glyph_of(e.glyph_id_start + k);
        } else if (e.type == 0) {
            for (uint32_t k = 0; k < e.range_length; ++k) {
                // Offset 0 is the first character's own glyph; at a later place it marks a
                // character the font lacks, which is left out.
                if (e.ids[k] || k == 0) font.glyphs[e.range_start + k] = glyph_of(e.glyph_id_start + e.ids[k]);
            }
        } else {
            for (size_t k = 0; k < e.list.size(); ++k) {
                if (e.list[k] >= e.range_length || (k && e.list[k] <= e.list[k - 1])) broken("a sparse list out of order");
                // Type 3 has no offsets, its glyphs being numbered in list order: with range_start
                // 0x4E00, glyph_id_start 10 and list 0, 5, the character 0x4E05 is glyph 11.
                const uint32_t id = e.glyph_id_start + (e.type == 1 ? e.ids[k] : static_cast<uint32_t>(k));
                font.glyphs[e.range_start + e.list[k]] = glyph_of(id);
            }
        }
    }
    return font;
}

}  // namespace fonedit::fonlib::testing
