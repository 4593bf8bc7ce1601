// Host tool: converts GNU Unifont (unifont.hex) into the C++ table of the
// system's text glyphs (src/platform/text_glyphs.h), so that no font file is
// read at run time.
//
//   unifont_table_gen <unifont.hex> <out.cpp>
//
// Single bytes (8x16): 0x20-0x7E ASCII; 0x80 0x82 0x86 0x88 0x8A 0x89 the
// frame pieces; 0x18-0x1B the arrows; every other byte its code page 437
// glyph. GB2312 (16x16): every zone/position that iconv maps to a Unicode
// character Unifont has. A 16-wide glyph in an 8-wide cell is reduced to 8
// columns; an 8-wide glyph in a 16-wide Hanzi cell is centred.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "format/cp437.h"
#include "format/gb2312.h"
#include "format/hex_font.h"

namespace {

// The display's own pieces over code page 437.
struct Override {
    uint8_t byte;
    uint32_t code_point;
};
const Override kOverrides[] = {
    {0x80, 0x250C}, {0x82, 0x2510}, {0x86, 0x2514}, {0x88, 0x2518},  // frame corners
    {0x8A, 0x2502}, {0x89, 0x2500},                                  // vertical, horizontal
    {0x18, 0x2191}, {0x19, 0x2193}, {0x1A, 0x2192}, {0x1B, 0x2190},  // arrows
};

struct HexGlyph {
    int width = 0;               // 8 or 16
    uint16_t rows[16] = {};      // MSB leftmost; 8-wide glyphs in the low byte
};

// The rows of a glyph of Unifont's own shapes, 8 or 16 dots wide and 16 high.
bool sixteen_row_glyph(const std::vector<uint8_t>& bytes, HexGlyph* glyph) {
    const fonedit::MonoBitmap dots = fonedit::decode_hex_glyph(bytes, 16);
    if (dots.height != 16 || (dots.width != 8 && dots.width != 16)) return false;
    glyph->width = dots.width;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < dots.width; ++x) {
            if (dots.get(x, y)) glyph->rows[y] = static_cast<uint16_t>(glyph->rows[y] | 1 << (dots.width - 1 - x));
        }
    }
    return true;
}

// An 8x16 cell from a Unifont glyph. A 16-wide glyph whose ink fits in 8
// columns keeps that ink centred; otherwise adjacent column pairs are ORed.
void to_byte_cell(const HexGlyph& g, uint8_t out[16]) {
    if (g.width == 8) {
        for (int r = 0; r < 16; ++r) out[r] = static_cast<uint8_t>(g.rows[r]);
        return;
    }
    uint16_t ink = 0;
    for (int r = 0; r < 16; ++r) ink = static_cast<uint16_t>(ink | g.rows[r]);
    int first = -1, last = -1;  // columns 0 (left) .. 15
    for (int c = 0; c < 16; ++c) {
        if (ink & (0x8000 >> c)) {
            if (first < 0) first = c;
            last = c;
        }
    }
    if (first < 0) {
        for (int r = 0; r < 16; ++r) out[r] = 0;
        return;
    }
    int span = last - first + 1;
    if (span <= 8) {
        int start = first - (8 - span) / 2;
        if (start < 0) start = 0;
        if (start > 8) start = 8;
        for (int r = 0; r < 16; ++r) out[r] = static_cast<uint8_t>((g.rows[r] << start) >> 8);
        return;
    }
    for (int r = 0; r < 16; ++r) {
        uint8_t v = 0;
        for (int c = 0; c < 8; ++c) {
            if (g.rows[r] & (0xC000 >> (2 * c))) v = static_cast<uint8_t>(v | (0x80 >> c));
        }
        out[r] = v;
    }
}

// A 16x16 cell (two bytes a row, left byte first) from a Unifont glyph.
void to_hanzi_cell(const HexGlyph& g, uint8_t out[32]) {
    for (int r = 0; r < 16; ++r) {
        uint16_t v = g.width == 16 ? g.rows[r] : static_cast<uint16_t>(g.rows[r] << 4);
        out[2 * r] = static_cast<uint8_t>(v >> 8);
        out[2 * r + 1] = static_cast<uint8_t>(v & 0xFF);
    }
}

void emit_bytes(std::ostream& out, const uint8_t* bytes, int count) {
    out << "{";
    for (int i = 0; i < count; ++i) {
        static const char digits[] = "0123456789ABCDEF";
        out << "0x" << digits[bytes[i] >> 4] << digits[bytes[i] & 15] << (i + 1 < count ? "," : "");
    }
    out << "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: unifont_table_gen <unifont.hex> <out.cpp>\n";
        return 2;
    }
    const std::string hex_path = argv[1];
    const std::string out_path = argv[2];

    std::ifstream hex(hex_path, std::ios::binary);
    if (!hex) {
        std::cerr << "unifont_table_gen: cannot open " << hex_path << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    std::ostringstream text;
    text << hex.rdbuf();
    if (hex.bad()) {
        std::cerr << "unifont_table_gen: cannot read " << hex_path << "\n";
        return 1;
    }
    std::string error;
    const std::optional<fonedit::HexFont> font = fonedit::read_hex_font(text.str(), hex_path, &error);
    if (!font) {
        std::cerr << "unifont_table_gen: " << error << "\n";
        return 1;
    }
    std::unordered_map<uint32_t, HexGlyph> glyphs;
    for (const auto& [cp, bytes] : font->glyphs) {
        HexGlyph g;
        if (!sixteen_row_glyph(bytes, &g)) {
            std::cerr << "unifont_table_gen: " << hex_path << ": the glyph of U+" << std::hex << std::uppercase
                      << static_cast<uint32_t>(cp) << " is not 8 or 16 dots wide and 16 high\n";
            return 1;
        }
        glyphs[cp] = g;
    }

    // Single bytes.
    uint32_t byte_cp[256];
    for (int b = 0; b < 256; ++b) byte_cp[b] = fonedit::cp437_code_point(b);
    for (const Override& o : kOverrides) byte_cp[o.byte] = o.code_point;
    uint8_t byte_cells[256][16] = {};
    for (int b = 0; b < 256; ++b) {
        uint32_t cp = byte_cp[b];
        if (cp == 0) continue;  // NUL: blank
        auto it = glyphs.find(cp);
        if (it == glyphs.end()) {
            std::cerr << "unifont_table_gen: " << hex_path << " has no glyph U+" << std::hex << cp
                      << " for byte 0x" << b << "\n";
            return 1;
        }
        to_byte_cell(it->second, byte_cells[b]);
    }

    // GB2312: the assigned characters; the user zones have none.
    std::vector<uint16_t> index(fonedit::kPositionCount, 0xFFFF);
    std::vector<uint8_t> hanzi;  // 32 bytes per present character
    int unmapped_in_font = 0;
    for (int position = 0; position < fonedit::kPositionCount; ++position) {
        if (fonedit::is_user_zone(fonedit::quwei_of(position).zone)) continue;
        const uint32_t cp = fonedit::gb2312_code_point(position);
        if (cp == 0) continue;
        auto it = glyphs.find(cp);
        if (it == glyphs.end()) {
            ++unmapped_in_font;
            continue;
        }
        uint8_t cell[32];
        to_hanzi_cell(it->second, cell);
        index[static_cast<std::size_t>(position)] = static_cast<uint16_t>(hanzi.size() / 32);
        hanzi.insert(hanzi.end(), cell, cell + 32);
    }
    const std::size_t hanzi_count = hanzi.size() / 32;
    if (hanzi_count < 7000) {
        std::cerr << "unifont_table_gen: only " << hanzi_count << " GB2312 characters found; "
                  << "is iconv's GB2312 converter installed?\n";
        return 1;
    }

    std::ostringstream out;
    out << "// Generated by unifont_table_gen from " << hex_path << ". Do not edit.\n"
        << "// " << hanzi_count << " GB2312 characters";
    if (unmapped_in_font) out << " (" << unmapped_in_font << " more have no Unifont glyph)";
    out << ".\n\n#include \"platform/text_glyphs.h\"\n\nnamespace fonedit {\nnamespace {\n\n";
    out << "const uint8_t kByteGlyphs[256][16] = {\n";
    for (int b = 0; b < 256; ++b) {
        out << "    ";
        emit_bytes(out, byte_cells[b], 16);
        out << ",\n";
    }
    out << "};\n\n";
    out << "const uint16_t kHanziIndex[94 * 94] = {\n";
    for (std::size_t i = 0; i < index.size(); ++i) {
        if (i % 16 == 0) out << "    ";
        out << index[i] << (i + 1 < index.size() ? "," : "");
        if (i % 16 == 15 || i + 1 == index.size()) out << "\n";
    }
    out << "};\n\n";
    out << "const uint8_t kHanziGlyphs[" << hanzi_count << "][32] = {\n";
    for (std::size_t i = 0; i < hanzi_count; ++i) {
        out << "    ";
        emit_bytes(out, &hanzi[i * 32], 32);
        out << ",\n";
    }
    out << "};\n\n}  // namespace\n\n"
        << "const uint8_t* byte_glyph(uint8_t byte) { return kByteGlyphs[byte]; }\n\n"
        << "const uint8_t* hanzi_glyph(int zone, int position) {\n"
        << "    if (zone < 1 || zone > 94 || position < 1 || position > 94) return nullptr;\n"
        << "    uint16_t i = kHanziIndex[(zone - 1) * 94 + (position - 1)];\n"
        << "    return i == 0xFFFF ? nullptr : kHanziGlyphs[i];\n"
        << "}\n\n}  // namespace fonedit\n";

    // Write beside the target and rename, so a failed run leaves no half table.
    const std::string tmp_path = out_path + ".tmp";
    {
        std::ofstream file(tmp_path, std::ios::binary | std::ios::trunc);
        file << out.str();
        file.close();
        if (!file) {
            std::cerr << "unifont_table_gen: cannot write " << tmp_path << "\n";
            std::remove(tmp_path.c_str());
            return 1;
        }
    }
    if (std::rename(tmp_path.c_str(), out_path.c_str()) != 0) {
        std::cerr << "unifont_table_gen: cannot create " << out_path << ": " << std::strerror(errno) << "\n";
        std::remove(tmp_path.c_str());
        return 1;
    }
    return 0;
}
