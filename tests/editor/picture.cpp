/*
 * Works out, dot by dot on a plain grid, the pictures that tests compare edits against. A test
 * draws a picture from text or takes one from the Unifont hex file, packs it through a GlyphLayout
 * for the code under test, then unpacks the result and compares. The transforms work on a copy or
 * a fresh picture, so the caller's own stays as it was. Coordinates are not checked, save for the
 * right and bottom edges when pasting, so a rectangle must lie inside its picture.
 */
#include "editor/picture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "store/font_table.h"

namespace fonedit::testing {

int Picture::count() const {
    int n = 0;
    for (const auto& row : rows)
        for (bool on : row) n += on;
    return n;
}

Picture solid(int width, int height) {
    Picture p(width, height);
    for (auto& row : p.rows) row.assign(width, true);
    return p;
}

std::ostream& operator<<(std::ostream& out, const Picture& p) {
    out << "\n";
    for (const auto& row : p.rows) {
        for (bool on : row) out << (on ? '#' : '.');
        out << "\n";
    }
    return out;
}

namespace {

std::string unifont_hex_of(char32_t code) {
    std::ifstream in(FONEDIT_UNIFONT_HEX);
    if (!in) throw std::runtime_error("cannot read " FONEDIT_UNIFONT_HEX);
    std::ostringstream key;
    key << std::uppercase << std::hex;
    // The width holds for the next insertion alone, so the number is padded and the colon is not:
    // 'R' is looked up as 0052:.
    key.width(4);
    key.fill('0');
    key << static_cast<unsigned>(code) << ':';
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.str().size(), key.str()) == 0) return line.substr(key.str().size());
    }
    throw std::runtime_error("no Unifont glyph for " + key.str());
}

}  // namespace

Picture unifont_picture(char32_t code, int width, int height) {
    const std::string hex = unifont_hex_of(code);
    // 32 digits give 32 * 4 / 16 = 8 dots and two digits a row; 64 digits give 16 dots and four.
    const int src_width = static_cast<int>(hex.size()) * 4 / 16;  // 8 or 16 dots, 16 rows
    const int digits_per_row = src_width / 4;
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        // Rounds down to a source row: at height 24, rows 0, 1, 2 and 3 read source rows 0, 0, 1
        // and 2, and row 23 reads 15.
        const int sy = y * 16 / height;
        const unsigned long bits = std::stoul(hex.substr(sy * digits_per_row, digits_per_row), nullptr, 16);
        for (int x = 0; x < width; ++x) {
            const int sx = x * src_width / width;
            p.set(x, y, (bits >> (src_width - 1 - sx)) & 1);
        }
    }
    return p;
}

const Library kLibraries[3] = {{"Hanzi16x16", kChs16}, {"Ascii12x24", kAsc12x24}, {"Song24x24", kChs24}};

std::string library_name(const ::testing::TestParamInfo<Library>& info) { return info.param.name; }

GlyphLayout layout_of(const Library& l) { return default_font_table()[l.font].layout(); }

Picture sketch(int width, int height, std::initializer_list<const char*> rows, int left, int top) {
    Picture p(width, height);
    int y = top;
    for (const char* row : rows) {
        for (int x = left; *row; ++row, ++x) p.set(x, y, *row == '#');
        ++y;
    }
    return p;
}

GlyphBitmap bitmap_of(const GlyphLayout& layout, const Picture& p) {
    GlyphBitmap b{};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) layout.set(b.data(), x, y, p.at(x, y));
    return b;
}

Picture picture_of(const GlyphLayout& layout, const GlyphBitmap& bitmap) {
    Picture p(layout.width, layout.height);
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x) p.set(x, y, layout.get(bitmap.data(), x, y));
    return p;
}

Picture inverted(Picture p, GlyphRect r) {
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) p.set(x, y, !p.at(x, y));
    return p;
}

Picture painted(Picture p, GlyphRect r, bool on) {
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) p.set(x, y, on);
    return p;
}

// Both ends of the rectangle belong to it: with x from 2 to 7, column 2 lands on 7 and column 3 on
// 6. Reading from `p` keeps columns already written out of the result.
Picture mirrored(const Picture& p, GlyphRect r) {
    Picture out = p;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) out.set(r.x1 - (x - r.x0), y, p.at(x, y));
    return out;
}

// Needs a square picture, since y becomes the new x while the size stays: at 16x16 the dot (15, 0)
// goes to (0, 0), and (0, 0) to (0, 15).
Picture quarter_turned(const Picture& p) {
    Picture out(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) out.set(y, p.width - 1 - x, p.at(x, y));
    return out;
}

Picture half_turned(const Picture& p) {
    Picture out(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) out.set(p.width - 1 - x, p.height - 1 - y, p.at(x, y));
    return out;
}

// The right and bottom edges alone are cut, so cx and cy must not be negative.
Picture pasted(Picture onto, const Picture& clip, int cx, int cy) {
    for (int dy = 0; dy < clip.height; ++dy)
        for (int dx = 0; dx < clip.width; ++dx)
            if (cx + dx < onto.width && cy + dy < onto.height) onto.set(cx + dx, cy + dy, clip.at(dx, dy));
    return onto;
}

Picture cut_out(const Picture& p, int x0, int y0, int x1, int y1) {
    Picture out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.set(x - x0, y - y0, p.at(x, y));
    return out;
}

}  // namespace fonedit::testing
