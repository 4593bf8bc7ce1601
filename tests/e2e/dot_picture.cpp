/*
 * Converts between a font record's packed bits and a picture with one char per dot, and prints or
 * counts the picture's dots. Both conversions walk the picture dot by dot and ask place_of for the
 * position, so reading and writing agree in either layout.
 */
#include "e2e/dot_picture.h"

namespace fonedit::e2e {

namespace {

// Byte and bit (0 = most significant) of dot (x, y) in a record.
struct BitPlace {
    size_t byte;
    int bit;
};

// Sides must divide by 8, since width / 8 and height / 8 are the strides. At 16 x 16, dot (9, 2)
// is byte 2 * 2 + 1 = 5, bit 1 for display, but byte 9 * 2 + 0 = 18, bit 2 for print.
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

DotPicture picture_from_record(const std::string& record, int width, int height, bool print_layout) {
    DotPicture p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const BitPlace at = place_of(x, y, width, height, print_layout);
            // Dots past the end of a short record stay clear.
            if (at.byte < record.size())
                p.set(x, y, (static_cast<unsigned char>(record[at.byte]) >> (7 - at.bit)) & 1);
        }
    return p;
}

std::string record_from_picture(const DotPicture& picture, bool print_layout) {
    std::string record(static_cast<size_t>(picture.width * picture.height / 8), '\0');
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // The record starts as zero bytes, so clear dots need no write.
            if (!picture.at(x, y)) continue;
            const BitPlace at = place_of(x, y, picture.width, picture.height, print_layout);
            record[at.byte] = static_cast<char>(static_cast<unsigned char>(record[at.byte]) | (0x80 >> at.bit));
        }
    return record;
}

}  // namespace fonedit::e2e
