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
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Code page 437 as shown on the screen (graphic forms of 0x00-0x1F and 0x7F).
const uint32_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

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

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool parse_hex_line(const std::string& line, uint32_t* code_point, HexGlyph* glyph) {
    std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 8) return false;
    uint32_t cp = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        int d = hex_digit(line[i]);
        if (d < 0) return false;
        cp = cp * 16 + static_cast<uint32_t>(d);
    }
    std::string data = line.substr(colon + 1);
    while (!data.empty() && (data.back() == '\r' || data.back() == ' ')) data.pop_back();
    int digits_per_row;
    if (data.size() == 32) {
        glyph->width = 8;
        digits_per_row = 2;
    } else if (data.size() == 64) {
        glyph->width = 16;
        digits_per_row = 4;
    } else {
        return false;
    }
    for (int r = 0; r < 16; ++r) {
        uint16_t v = 0;
        for (int k = 0; k < digits_per_row; ++k) {
            int d = hex_digit(data[static_cast<std::size_t>(r * digits_per_row + k)]);
            if (d < 0) return false;
            v = static_cast<uint16_t>(v * 16 + d);
        }
        glyph->rows[r] = v;
    }
    *code_point = cp;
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

// The Unicode code point of one GB2312 pair, or 0 when it has none.
uint32_t gb2312_code_point(iconv_t cd, uint8_t first, uint8_t second) {
    char in[2] = {static_cast<char>(first), static_cast<char>(second)};
    unsigned char out[8] = {};
    char* in_ptr = in;
    std::size_t in_left = 2;
    char* out_ptr = reinterpret_cast<char*>(out);
    std::size_t out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    if (r == static_cast<std::size_t>(-1) || in_left != 0 || sizeof out - out_left != 4) return 0;
    return static_cast<uint32_t>(out[0]) | static_cast<uint32_t>(out[1]) << 8 |
           static_cast<uint32_t>(out[2]) << 16 | static_cast<uint32_t>(out[3]) << 24;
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

    std::ifstream hex(hex_path);
    if (!hex) {
        std::cerr << "unifont_table_gen: cannot open " << hex_path << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    std::unordered_map<uint32_t, HexGlyph> glyphs;
    std::string line;
    int line_number = 0;
    while (std::getline(hex, line)) {
        ++line_number;
        if (line.empty() || line[0] == '#') continue;
        uint32_t cp = 0;
        HexGlyph g;
        if (!parse_hex_line(line, &cp, &g)) {
            std::cerr << "unifont_table_gen: " << hex_path << ":" << line_number << ": malformed line\n";
            return 1;
        }
        glyphs[cp] = g;
    }
    if (hex.bad()) {
        std::cerr << "unifont_table_gen: cannot read " << hex_path << "\n";
        return 1;
    }

    // Single bytes.
    uint32_t byte_cp[256];
    for (int b = 0; b < 256; ++b) byte_cp[b] = kCp437[b];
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

    // GB2312.
    iconv_t cd = iconv_open("UTF-32LE", "GB2312");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "unifont_table_gen: iconv cannot convert GB2312: " << std::strerror(errno) << "\n";
        return 1;
    }
    std::vector<uint16_t> index(94 * 94, 0xFFFF);
    std::vector<uint8_t> hanzi;  // 32 bytes per present character
    int unmapped_in_font = 0;
    for (int zone = 1; zone <= 94; ++zone) {
        for (int pos = 1; pos <= 94; ++pos) {
            uint32_t cp = gb2312_code_point(cd, static_cast<uint8_t>(0xA0 + zone), static_cast<uint8_t>(0xA0 + pos));
            if (cp == 0) continue;
            auto it = glyphs.find(cp);
            if (it == glyphs.end()) {
                ++unmapped_in_font;
                continue;
            }
            uint8_t cell[32];
            to_hanzi_cell(it->second, cell);
            index[static_cast<std::size_t>((zone - 1) * 94 + (pos - 1))] = static_cast<uint16_t>(hanzi.size() / 32);
            hanzi.insert(hanzi.end(), cell, cell + 32);
        }
    }
    iconv_close(cd);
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
