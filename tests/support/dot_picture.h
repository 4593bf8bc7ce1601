// A glyph as the user sees it, a plain 2-D picture of dots, dot (x, y)
// with x from the left and y from the top: what the tests work out the
// edits, the commands and the screenshots against. Its way into and out
// of a record is written here from the file format, apart from the
// editor's own code, so that what the tests expect does not lean on what
// they test.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/glyph_rect.h"
#include "format/glyph_layout.h"

namespace fonedit {
inline void PrintTo(const GlyphRect& r, std::ostream* out) {
    *out << "(" << r.x0 << "," << r.y0 << ")-(" << r.x1 << "," << r.y1 << ")";
}
}  // namespace fonedit

namespace fonedit::testing {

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

// "WxH", then '#' for a set dot and '.' for a clear one, one line per row.
std::ostream& operator<<(std::ostream& out, const DotPicture& p);

// Display arrangement: rows top to bottom, width/8 bytes a row, the most
// significant bit leftmost. Print arrangement: columns left to right,
// height/8 bytes a column, the most significant bit topmost.
DotPicture picture_from_record(const std::string& record, int width, int height, bool print_layout);
std::string record_from_picture(const DotPicture& picture, bool print_layout);
// The same for a glyph buffer holding a record of `layout`'s shape.
GlyphBitmap bitmap_of(const GlyphLayout& layout, const DotPicture& p);
DotPicture picture_of(const GlyphLayout& layout, const GlyphBitmap& bitmap);

// Every dot set.
DotPicture solid(int width, int height);
// A width x height glyph, blank but for `rows` drawn with its top left
// corner at (left, top): '#' a set dot, any other character a clear one.
DotPicture sketch(int width, int height, std::initializer_list<const char*> rows, int left = 0, int top = 0);
// The Unifont glyph of `code`, scaled (nearest dot) to width x height.
DotPicture unifont_picture(char32_t code, int width, int height);

// What the edits should give, worked out on pictures: the rectangle's dots
// turned over or painted, mirrored left to right inside it; the whole
// glyph turned a quarter anticlockwise (the top row becomes the left
// column read from the bottom up) or a half.
DotPicture inverted(DotPicture p, GlyphRect r);
DotPicture painted(DotPicture p, GlyphRect r, bool on);
DotPicture mirrored(const DotPicture& p, GlyphRect r);
DotPicture quarter_turned(const DotPicture& p);
DotPicture half_turned(const DotPicture& p);
// `clip` pasted with its top left corner at (cx, cy), cut off at the edges;
// the part of `p` from (x0, y0) to (x1, y1) as a picture of its own.
DotPicture pasted(DotPicture onto, const DotPicture& clip, int cx, int cy);
DotPicture cut_out(const DotPicture& p, int x0, int y0, int x1, int y1);

}  // namespace fonedit::testing
