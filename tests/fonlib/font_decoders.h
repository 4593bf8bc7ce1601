// Readers of the firmware font formats, written from their published
// descriptions (U8g2's font format page, lv_font_conv's description of the binary font), for
// tests to hold fonlib's fonts against the glyphs they came from. Each
// decoded glyph is placed in its cell, as a display would show it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fonlib/library/glyph_set.h"
#include "fonlib/library/library.h"
#include "format/mono_bitmap.h"

namespace fonedit::fonlib::testing {

// The bytes of `const uint8_t NAME[] ... = { 0x.., ... };` in C source;
// empty when there is no such array.
std::vector<uint8_t> c_array(const std::string& source, const std::string& name);

struct DecodedGlyph {
    MonoBitmap cell;  // advance x line height, the ink in place
    int box_w = 0, box_h = 0, x_offset = 0, y_offset = 0;
    bool operator==(const DecodedGlyph& o) const {
        return cell.width == o.cell.width && cell.dots == o.cell.dots;
    }
};

struct U8g2Header {
    int glyphs, box_mode, m0, m1, bits_w, bits_h, bits_x, bits_y, bits_d;
    int font_w, font_h, font_x, font_y, ascent_a, descent_g, ascent_paren, descent_paren;
    int offset_upper_a, offset_lower_a, offset_unicode;
};

// Throws std::runtime_error where the font breaks its format: a walk past
// its end, runs that overfill or underfill a box, a record longer than
// its bits, ink outside the cell.
class U8g2Reader {
public:
    explicit U8g2Reader(std::vector<uint8_t> font);
    const U8g2Header& header() const { return h_; }
    // Whether a lookup of `cp` finds a glyph, and that glyph.
    bool has(uint32_t cp) const { return find(cp) != 0; }
    DecodedGlyph glyph(uint32_t cp) const;
    // Every glyph, as a walk through both lists finds them, with their codes.
    std::vector<uint32_t> codes() const;
    size_t jump_blocks() const;  // entries of the table before the codes past 0xFF, less the last

private:
    size_t find(uint32_t cp) const;  // the record's offset, 0 for none
    unsigned byte(size_t at) const;
    unsigned word(size_t at) const;
    std::vector<uint8_t> f_;
    U8g2Header h_{};
};

struct LvglBinHead {
    uint32_t version;
    int tables, font_size, ascent, descent, typo_ascent, typo_descent, line_gap, min_y, max_y, default_advance,
        kerning_scale, loca_format, glyph_id_format, advance_format, bpp, xy_bits, wh_bits, advance_bits,
        compression, subpixels, underline_position, underline_thickness;
};

struct LvglCmapEntry {
    uint32_t range_start, range_length, glyph_id_start, entries, type;
    std::vector<uint16_t> list;  // sparse: each character's distance from range_start
    std::vector<uint32_t> ids;   // the converter's full maps: each glyph's distance from glyph_id_start
};

// LVGL's binary font, every table read and checked (names, lengths, data
// offsets within the table, glyph records within glyf); throws
// std::runtime_error where it breaks its format.
struct LvglBinFont {
    LvglBinHead head{};
    std::vector<LvglCmapEntry> cmaps;
    std::vector<uint32_t> loca;
    std::map<uint32_t, DecodedGlyph> glyphs;  // by character, through the maps
};
LvglBinFont read_lvgl_bin(const std::vector<uint8_t>& file);

// The cell of a glyph set's glyph as a decoder gives it.
DecodedGlyph expected_glyph(const SetGlyph& g);

// Lines of UI text from merged sources: Hanzi of the library, punctuation
// of CHA24 and half-width ASCII of ASC12x24 (12 dots), or Hanzi and
// Unifont's ASCII (8 dots).
struct MergedText {
    std::string kind;
    std::vector<std::string> with;
    std::string chars;
    std::vector<std::string> export_args() const;  // the library, --chars, each --with
    GlyphSet glyph_set() const;                    // what the export holds
};
std::vector<MergedText> merged_ui_texts();

}  // namespace fonedit::fonlib::testing
