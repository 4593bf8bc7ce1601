// LVGL's binary font: each table its length (itself counted), its
// four-letter name and its fields, little-endian.
#include <algorithm>

#include "fonlib/exports/lvgl_font.h"

namespace fonedit::fonlib {

namespace {

constexpr int kKerningScaleOne = 16;  // FP12.4; no kerning is kept
constexpr size_t kSubtableHeaderBytes = 16;

// Collects one table of the file. The first four bytes are held free for the length, which done()
// fills in once everything is written, so the size and any offset taken from size() count these
// four and the four of the name.
class Table {
public:
    explicit Table(const char* name) : bytes_(4, 0) { bytes_.insert(bytes_.end(), name, name + 4); }
    void u8(unsigned v) { bytes_.push_back(static_cast<uint8_t>(v)); }
    void u16(unsigned v) { u8(v & 0xFF), u8(v >> 8 & 0xFF); }
    void u32(uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
    void bytes(const std::vector<uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    // Pads with zeros to a multiple of four counted from the table's start: 37 bytes become 40. It
    // must come before done() for the padding to be counted in the length.
    void align4() { bytes_.resize((bytes_.size() + 3) / 4 * 4, 0); }
    size_t size() const { return bytes_.size(); }
    std::vector<uint8_t> done() {
        const auto length = static_cast<uint32_t>(bytes_.size());
        for (int i = 0; i < 4; ++i) bytes_[static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
        return bytes_;
    }

private:
    std::vector<uint8_t> bytes_;
};

// The bit widths of the glyph records' fields.
struct GlyphBits {
    int xy = 1, wh = 1, advance = 0;  // advance 0: every glyph takes the default
    int default_advance = 0;
};

// Finds one set of field widths that fits every glyph, as the widths are stated once, in the head
// table. The x and y offsets share a width, and so do box width and height. Both ends of the
// offset range start at 0, so offsets from 1 to 11 are sized as 0 to 11 and take 5 bits with the
// sign.
GlyphBits glyph_bits(const LvglFont& font) {
    GlyphBits b;
    int low = 0, high = 0, largest = 0, widest = 0, narrowest = 0x7FFF;
    for (const InkGlyph& g : font.glyphs) {
        low = std::min({low, g.x_offset, g.y_offset});
        high = std::max({high, g.x_offset, g.y_offset});
        largest = std::max({largest, g.box_w, g.box_h});
        widest = std::max(widest, g.advance), narrowest = std::min(narrowest, g.advance);
    }
    b.xy = signed_bits(low, high);
    b.wh = unsigned_bits(static_cast<unsigned>(largest));
    b.default_advance = font.glyphs.empty() ? 0 : narrowest;
    // When all advances are equal the field is dropped from each record and the reader takes
    // default_advance from head instead.
    b.advance = widest == narrowest ? 0 : unsigned_bits(static_cast<unsigned>(widest));
    return b;
}

// Packs the fields without gaps, the dots starting at the bit after the box height. With no
// advance, 5-bit offsets and 4-bit sizes, a 14x15 box takes 18 + 210 = 228 bits, 29 bytes. A fresh
// writer for each glyph makes every record start on a byte, which the byte offsets in loca need.
std::vector<uint8_t> glyph_record(const InkGlyph& g, const GlyphBits& b) {
    BitWriter bits(true);
    if (b.advance) bits.put(static_cast<uint32_t>(g.advance), b.advance);
    bits.put(static_cast<uint32_t>(g.x_offset), b.xy);  // two's complement, the low bits
    bits.put(static_cast<uint32_t>(g.y_offset), b.xy);
    bits.put(static_cast<uint32_t>(g.box_w), b.wh);
    bits.put(static_cast<uint32_t>(g.box_h), b.wh);
    bits.put_dots(g.dots);
    return bits.bytes();
}

// The fields come to 48 bytes with length and name, a multiple of four, so this table needs no
// align4; adding a field would change that.
std::vector<uint8_t> head(const LvglFont& font, const GlyphBits& b, bool long_offsets) {
    // Zero or negative: ascent 14 in a height of 16 gives -2, stored as 0xFFFE.
    const int descent = font.ascent - font.height;
    Table t("head");
    t.u32(1);  // version
    t.u16(3);  // tables after this one: no kerning
    t.u16(static_cast<unsigned>(font.height));
    t.u16(static_cast<unsigned>(font.ascent));
    t.u16(static_cast<unsigned>(descent) & 0xFFFF);
    t.u16(static_cast<unsigned>(font.ascent));
    t.u16(static_cast<unsigned>(descent) & 0xFFFF);
    t.u16(0);  // line gap
    // LVGL takes the line from these: line_height max - min, base_line -min.
    t.u16(static_cast<unsigned>(descent) & 0xFFFF);
    t.u16(static_cast<unsigned>(font.ascent));
    t.u16(static_cast<unsigned>(b.default_advance));
    t.u16(kKerningScaleOne);
    t.u8(long_offsets ? 1 : 0);
    // The extra one is glyph id 0, which stands for no glyph: 255 glyphs still fit ids of one
    // byte, 256 do not.
    t.u8(font.glyphs.size() + 1 > 256 ? 1 : 0);  // glyph ids in 1 or 2 bytes
    t.u8(0);  // advances in whole dots
    t.u8(1);  // bits a dot
    t.u8(static_cast<unsigned>(b.xy));
    t.u8(static_cast<unsigned>(b.wh));
    t.u8(static_cast<unsigned>(b.advance));
    t.u8(0);  // bits as they are, not compressed
    t.u8(0);  // no subpixels
    t.u8(0);
    t.u16(0);  // underline position and thickness
    t.u16(0);
    return t.done();
}

std::vector<uint8_t> cmap(const LvglFont& font) {
    Table t("cmap");
    t.u32(static_cast<uint32_t>(font.cmaps.size()));
    // Where the first list of offsets will lie, counted from the table's start: after 12 bytes of
    // length, name and count and one 16-byte header for each map. With two maps that is 44.
    size_t data_at = t.size() + kSubtableHeaderBytes * font.cmaps.size();
    for (const LvglCmap& m : font.cmaps) {
        t.u32(m.sparse ? static_cast<uint32_t>(data_at) : 0);
        t.u32(m.range_start);
        t.u16(m.range_length);
        t.u16(m.glyph_id_start);
        t.u16(static_cast<unsigned>(m.offsets.size()));
        t.u8(m.sparse ? 3 : 2);  // sparse tiny, format 0 tiny
        t.u8(0);
        // Has to match what the second loop writes: three offsets take 6 bytes, padded to 8. Only
        // sparse maps move data_at, so a map that is not sparse must have no offsets, or the lists
        // after it would lie elsewhere than stated.
        if (m.sparse) data_at += (m.offsets.size() * 2 + 3) / 4 * 4;
    }
    for (const LvglCmap& m : font.cmaps) {
        for (uint16_t offset : m.offsets) t.u16(offset);
        t.align4();
    }
    return t.done();
}

}  // namespace

// Builds the glyph records first, since head states their bit widths and whether loca uses long
// offsets, both known only from the glyphs, yet head comes first in the file.
std::vector<uint8_t> lvgl_binary(const LvglFont& font) {
    const GlyphBits b = glyph_bits(font);
    Table glyf("glyf");
    // Glyph 0 and the first real glyph both get offset 8, just past length and name, which leaves
    // glyph 0 empty. If the first record takes 29 bytes, the next offset is 37.
    std::vector<uint32_t> offsets = {static_cast<uint32_t>(glyf.size())};  // glyph 0 has no record
    for (const InkGlyph& g : font.glyphs) {
        offsets.push_back(static_cast<uint32_t>(glyf.size()));
        glyf.bytes(glyph_record(g, b));
    }
    glyf.align4();
    // The same flag goes to loca and to head, so that the reader takes the offsets at the width
    // they were written in.
    const bool long_offsets = glyf.size() > 0xFFFF;
    Table loca("loca");
    loca.u32(static_cast<uint32_t>(offsets.size()));
    for (uint32_t offset : offsets) long_offsets ? loca.u32(offset) : loca.u16(offset);
    loca.align4();
    std::vector<uint8_t> file = head(font, b, long_offsets);
    for (const std::vector<uint8_t>& table : {cmap(font), loca.done(), glyf.done()}) {
        file.insert(file.end(), table.begin(), table.end());
    }
    return file;
}

}  // namespace fonedit::fonlib
