/*
 * Cuts glyphs down to their ink and packs values and dots into bits and C text for the firmware
 * fonts. ink_glyph gives the box and offsets, the two bit-count functions tell how wide a field
 * must be to hold them, and BitWriter packs the fields in the caller's order.
 */
#include "fonlib/exports/ink_glyphs.h"

#include <cstdio>

#include "fonlib/library/characters.h"
#include "format/utf8.h"

namespace fonedit::fonlib {

InkGlyph ink_glyph(const SetGlyph& glyph, int ascent) {
    InkGlyph g;
    g.cp = glyph.cp;
    g.advance = glyph.dots.width;
    const InkBox box = ink_box(glyph.dots);
    // A blank glyph, such as a space, leaves here with its advance set and a 0 x 0 box, so it
    // still moves the pen.
    if (!box.found) return g;
    g.box_w = box.right - box.left + 1;
    g.box_h = box.bottom - box.top + 1;
    g.x_offset = box.left;
    // Rows count downwards but offsets upwards from the baseline: with ascent 14, a box ending in
    // row 13 gives 0, one ending in row 15 gives -2.
    g.y_offset = ascent - 1 - box.bottom;
    g.dots.reserve(static_cast<size_t>(g.box_w) * g.box_h);
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) g.dots.push_back(glyph.dots.get(x, y) ? 1 : 0);
    }
    return g;
}

// At least 1 bit, even for 0; 255 takes 8 and 256 takes 9. The limit of 32 is tested first because
// a shift by the full width is undefined.
int unsigned_bits(unsigned high) {
    int bits = 1;
    while (bits < 32 && (high >> bits) != 0) ++bits;
    return bits;
}

// For -3 to 14, 4 bits reach only 7, so the answer is 5 (-16 to 15).
int signed_bits(int low, int high) {
    int bits = 1;
    while (low < -(1 << (bits - 1)) || high > (1 << (bits - 1)) - 1) ++bits;
    return bits;
}

void BitWriter::put(uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i) {
        // Offset binary and two's complement fields come in as their low bits.
        const bool bit = msb_first_ ? (value >> (bits - 1 - i)) & 1u : (value >> i) & 1u;
        // A byte is added only when its first bit arrives, so the unused bits of the last one stay
        // 0. The value 5 in 3 bits gives 0xA0 from the most significant bit, 0x05 from the least.
        if (bits_ % 8 == 0) bytes_.push_back(0);
        if (bit) bytes_.back() |= static_cast<uint8_t>(msb_first_ ? 0x80u >> (bits_ % 8) : 1u << (bits_ % 8));
        ++bits_;
    }
}

void BitWriter::put_dots(const std::vector<uint8_t>& dots) {
    for (uint8_t d : dots) put(d, 1);
}

std::string unicode_label(char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    return code;
}

std::string glyph_comment(char32_t cp) {
    const bool shown = has_own_shape(cp) && cp != U'*' && cp != U'/' && cp != U'\\' && cp > U' ';
    return shown ? unicode_label(cp) + " " + utf8_of(cp) : unicode_label(cp);
}

std::string c_byte_lines(const uint8_t* bytes, size_t count, const std::string& indent) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    // Six characters a byte: five of text and the space or newline after it.
    s.reserve(count * 6 + (count / 16 + 1) * (indent.size() + 1));
    for (size_t i = 0; i < count; ++i) {
        if (i % 16 == 0) s += indent;
        const char byte[] = {'0', 'x', kDigits[bytes[i] >> 4], kDigits[bytes[i] & 15], ','};
        s.append(byte, sizeof byte);
        s += (i % 16 == 15 || i + 1 == count) ? '\n' : ' ';
    }
    return s;
}

}  // namespace fonedit::fonlib
