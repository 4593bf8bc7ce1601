// A glyph as the user sees it: dot (x, y), x from the left and y from the
// top. The record conversion is written here from the file format, apart
// from the editor's own code, so that what the tests expect does not lean
// on what they test.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace fonedit::e2e {

struct DotPicture {
    int width = 0, height = 0;
    std::vector<char> dots;  // row by row

    DotPicture() = default;
    DotPicture(int w, int h) : width(w), height(h), dots(static_cast<size_t>(w) * h, 0) {}
    bool at(int x, int y) const { return dots[static_cast<size_t>(y) * width + x] != 0; }
    void set(int x, int y, bool on) { dots[static_cast<size_t>(y) * width + x] = on; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int count() const;
    bool operator==(const DotPicture& o) const { return width == o.width && height == o.height && dots == o.dots; }
    bool operator!=(const DotPicture& o) const { return !(*this == o); }
};

// '#' for a set dot, '.' for a clear one, one line per row.
std::ostream& operator<<(std::ostream& out, const DotPicture& p);

// Display arrangement: rows top to bottom, width/8 bytes a row, the most
// significant bit leftmost. Print arrangement: columns left to right,
// height/8 bytes a column, the most significant bit topmost.
DotPicture picture_from_record(const std::string& record, int width, int height, bool print_layout);
std::string record_from_picture(const DotPicture& picture, bool print_layout);

}  // namespace fonedit::e2e
