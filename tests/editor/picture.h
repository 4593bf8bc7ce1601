// A glyph as a plain 2-D picture of dots, against which tests work out
// what an edit or a command should give, and its way into and out of a
// glyph bitmap. Nothing here needs a program or a screen.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "editor/glyph_rect.h"
#include "editor/editor_state.h"
#include "format/glyph_layout.h"

namespace fonedit {
inline void PrintTo(const GlyphRect& r, std::ostream* out) {
    *out << "(" << r.x0 << "," << r.y0 << ")-(" << r.x1 << "," << r.y1 << ")";
}
}  // namespace fonedit

namespace fonedit::testing {

// A glyph as a grid of dots, x from the left and y from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::vector<bool>> rows;  // rows[y][x]

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), rows(h, std::vector<bool>(w, false)) {}
    bool at(int x, int y) const { return rows[y][x]; }
    void set(int x, int y, bool on) { rows[y][x] = on; }
    int count() const;
    bool operator==(const Picture& o) const { return rows == o.rows; }
    bool operator!=(const Picture& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& out, const Picture& p);
// Every dot set.
Picture solid(int width, int height);
// A width x height glyph, blank but for `rows` drawn with its top left
// corner at (left, top): '#' a set dot, any other character a clear one.
Picture sketch(int width, int height, std::initializer_list<const char*> rows, int left = 0, int top = 0);

// The Unifont glyph of `code`, scaled (nearest dot) to width x height.
Picture unifont_picture(char32_t code, int width, int height);

// The picture as the bitmap of a record in `layout`, and back.
GlyphBitmap bitmap_of(const GlyphLayout& layout, const Picture& p);
Picture picture_of(const GlyphLayout& layout, const GlyphBitmap& bitmap);

// What the edits should give, worked out on pictures: the rectangle's dots
// turned over or painted, mirrored left to right inside it; the whole
// glyph turned a quarter anticlockwise (the top row becomes the left
// column read from the bottom up) or a half.
Picture inverted(Picture p, GlyphRect r);
Picture painted(Picture p, GlyphRect r, bool on);
Picture mirrored(const Picture& p, GlyphRect r);
Picture quarter_turned(const Picture& p);
Picture half_turned(const Picture& p);
// `clip` pasted with its top left corner at (cx, cy), cut off at the edges;
// the part of `p` from (x0, y0) to (x1, y1) as a picture of its own.
Picture pasted(Picture onto, const Picture& clip, int cx, int cy);
Picture cut_out(const Picture& p, int x0, int y0, int x1, int y1);

// The three record geometries of the font table.
struct Library {
    const char* name;
    int font;  // FontIndex
};
extern const Library kLibraries[3];
inline void PrintTo(const Library& l, std::ostream* out) { *out << l.name; }
std::string library_name(const ::testing::TestParamInfo<Library>& info);
GlyphLayout layout_of(const Library& l);

}  // namespace fonedit::testing
