/*
 * Opens a font with FreeType and draws single glyphs into cells for comparison. The constructor
 * reports no error, so loaded must be true before cell is called.
 */
#include "fonlib/ft_reader.h"

namespace fonedit::fonlib::testing {

FreeTypeFont::FreeTypeFont(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0) return;
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        return;
    }
    // Chosen explicitly because FreeType selects a Unicode map by itself when it finds one, and
    // codes here belong to the first map.
    if (face_->num_charmaps > 0) FT_Set_Charmap(face_, face_->charmaps[0]);
    if (face_->num_fixed_sizes > 0) FT_Select_Size(face_, 0);
}

FreeTypeFont::~FreeTypeFont() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool FreeTypeFont::cell(unsigned long code, int width, int height, int ascent, MonoBitmap& out) const {
    FT_UInt index = FT_Get_Char_Index(face_, code);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out = MonoBitmap(width, height);
    for (int y = 0; y < static_cast<int>(bm.rows); ++y) {
        // pitch is the byte distance between rows, which may exceed the row's own bytes.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < static_cast<int>(bm.width); ++x) {
            if (!(row[x / 8] & (0x80 >> (x % 8)))) continue;
            // bitmap_top counts up from the baseline: ascent 14 and top 12 put the first row at 2.
            int cx = slot->bitmap_left + x, cy = ascent - slot->bitmap_top + y;
            if (!out.inside(cx, cy)) return false;  // a dot outside the cell is a fault too
            out.set(cx, cy, true);
        }
    }
    return true;
}

}  // namespace fonedit::fonlib::testing
