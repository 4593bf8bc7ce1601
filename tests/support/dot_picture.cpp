/*
 * Turns glyph records into pictures of dots and back, and works out edits on pictures for the
 * tests to compare with. One formula places a dot for both reading and writing, so the two
 * directions cannot drift apart. The edits return a new picture and leave the caller's as it was;
 * that a rectangle lies inside the picture is up to the caller.
 */
#include "support/dot_picture.h"

#include <algorithm>
#include <stdexcept>

#include "support/unifont.h"

namespace fonedit::testing {

namespace {

// Byte and bit (0 = most significant) of dot (x, y) in a record.
struct BitPlace {
    size_t byte;
    int bit;
};

// Width, or height in the print arrangement, must be a multiple of 8. Dot (9, 3) of a 16x16
// display record is byte 3 * 2 + 1 = 7, bit 1; dot (11, 7) of a 12x24 print record is byte 11 * 3
// + 0 = 33, bit 7.
BitPlace place_of(int x, int y, int width, int height, bool print_layout) {
    if (print_layout) return {static_cast<size_t>(x * (height / 8) + y / 8), y % 8};
    return {static_cast<size_t>(y * (width / 8) + x / 8), x % 8};
}

}  // namespace

int DotPicture::count() const {
    int n = 0;
    for (char d : dots) n += d != 0;
    return n;
}

std::ostream& operator<<(std::ostream& out, const DotPicture& p) {
    out << p.width << "x" << p.height << "\n";
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) out << (p.at(x, y) ? '#' : '.');
        out << "\n";
    }
    return out;
}

// A record too short for the shape is no error: the dots past its end stay clear.
DotPicture picture_from_record(const std::string& record, int width, int height, bool print_layout) {
    DotPicture p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const BitPlace at = place_of(x, y, width, height, print_layout);
            if (at.byte < record.size())
                p.set(x, y, (static_cast<unsigned char>(record[at.byte]) >> (7 - at.bit)) & 1);
        }
    return p;
}

std::string record_from_picture(const DotPicture& picture, bool print_layout) {
    std::string record(static_cast<size_t>(picture.width * picture.height / 8), '\0');
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (!picture.at(x, y)) continue;
            const BitPlace at = place_of(x, y, picture.width, picture.height, print_layout);
            record[at.byte] = static_cast<char>(static_cast<unsigned char>(record[at.byte]) | (0x80 >> at.bit));
        }
    return record;
}

GlyphBitmap bitmap_of(const GlyphLayout& layout, const DotPicture& p) {
    if (p.width != layout.width || p.height != layout.height) throw std::invalid_argument("picture of another size");
    const std::string record = record_from_picture(p, layout.print_layout);
    // Bytes past the record stay zero, so equal pictures of one layout give equal buffers.
    GlyphBitmap b{};
    std::copy(record.begin(), record.end(), b.begin());
    return b;
}

DotPicture picture_of(const GlyphLayout& layout, const GlyphBitmap& bitmap) {
    const std::string record(bitmap.begin(), bitmap.begin() + layout.width * layout.height / 8);
    return picture_from_record(record, layout.width, layout.height, layout.print_layout);
}

DotPicture solid(int width, int height) {
    DotPicture p(width, height);
    std::fill(p.dots.begin(), p.dots.end(), 1);
    return p;
}

DotPicture sketch(int width, int height, std::initializer_list<const char*> rows, int left, int top) {
    DotPicture p(width, height);
    int y = top;
    for (const char* row : rows) {
        for (int x = left; *row; ++row, ++x) p.set(x, y, *row == '#');
        ++y;
    }
    return p;
}

DotPicture unifont_picture(char32_t code, int width, int height) {
    const UnifontGlyph g = unifont_glyph(code);
    if (g.width == 0) throw std::invalid_argument("no Unifont glyph for this code");
    DotPicture p(width, height);
    // From a 16-wide glyph, dot (23, 23) of a 24x24 picture reads 23 * 16 / 24 = 15 both ways, the
    // last dot.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.set(x, y, g.bit(x * g.width / width, y * 16 / height));
    return p;
}

DotPicture inverted(DotPicture p, GlyphRect r) {
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) p.set(x, y, !p.at(x, y));
    return p;
}

DotPicture painted(DotPicture p, GlyphRect r, bool on) {
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) p.set(x, y, on);
    return p;
}

DotPicture mirrored(const DotPicture& p, GlyphRect r) {
    // Starts as a copy to keep the dots outside r, and reads from p so that a column already
    // written is not read again. With x0 = 2 and x1 = 5, column 2 goes to 5 and 3 to 4.
    DotPicture out = p;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) out.set(r.x1 - (x - r.x0), y, p.at(x, y));
    return out;
}

DotPicture quarter_turned(const DotPicture& p) {
    // Keeps width and height, so only a square picture fits. In 16x16, (0, 0) goes to (0, 15) and
    // (15, 0) to (0, 0).
    DotPicture out(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) out.set(y, p.width - 1 - x, p.at(x, y));
    return out;
}

DotPicture half_turned(const DotPicture& p) {
    DotPicture out(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) out.set(p.width - 1 - x, p.height - 1 - y, p.at(x, y));
    return out;
}

// Only the right and bottom edges cut the clip, so cx and cy must not be negative.
DotPicture pasted(DotPicture onto, const DotPicture& clip, int cx, int cy) {
    for (int dy = 0; dy < clip.height; ++dy)
        for (int dx = 0; dx < clip.width; ++dx)
            if (cx + dx < onto.width && cy + dy < onto.height) onto.set(cx + dx, cy + dy, clip.at(dx, dy));
    return onto;
}

DotPicture cut_out(const DotPicture& p, int x0, int y0, int x1, int y1) {
    // Both corners are included, hence the + 1: x0 = 3 and x1 = 5 give 3 columns.
    DotPicture out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.set(x - x0, y - y0, p.at(x, y));
    return out;
}

}  // namespace fonedit::testing
