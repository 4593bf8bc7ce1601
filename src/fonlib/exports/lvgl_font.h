// LVGL fonts: the glyphs as C source defining `const lv_font_t NAME` in
// LVGL's fmt_txt form, which compiles against LVGL 8 and 9 as the fonts
// LVGL ships do, and as LVGL's binary font file, which
// lv_binfont_create() (LVGL 9) and lv_font_load() (LVGL 8) read from a
// file system: tables head, cmap, loca and glyf, little-endian, bits of a
// glyph from the most significant on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonlib/exports/lvgl_layout.h"

namespace fonedit::fonlib {

struct LvglOptions {
    std::string name;         // of the lv_font_t, a C identifier
    std::string source_name;  // the library's file, for the opening comment
};

// Throws FonlibError when the bitmaps pass the 1 MiB that the glyph
// descriptors' 20-bit bitmap_index reaches.
std::string lvgl_c_source(const LvglFont& font, const LvglOptions& options);

std::vector<uint8_t> lvgl_binary(const LvglFont& font);

}  // namespace fonedit::fonlib
