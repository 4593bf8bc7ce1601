// A bitmap font read back through FreeType, the way other programs see it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "format/mono_bitmap.h"

namespace fonedit::fonlib::testing {

class FreeTypeFont {
public:
    explicit FreeTypeFont(const std::string& path);
    ~FreeTypeFont();
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    bool loaded() const { return face_ != nullptr; }
    FT_Face face() const { return face_; }
    // The glyph of `code` in the font's first character map, drawn into a
    // cell of width x height with the baseline `ascent` rows below its top;
    // false when the font has no such glyph or FreeType fails to render it.
    bool cell(unsigned long code, int width, int height, int ascent, MonoBitmap& out) const;

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace fonedit::fonlib::testing
