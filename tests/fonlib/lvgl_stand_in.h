// A stand-in for lvgl.h, for compiling LVGL fonts (and the lines of firmware
// that use them) where LVGL is not installed: it is packaged neither by
// Debian nor on npm.
#pragma once

namespace fonedit::fonlib::testing {

// Holds the text of a C header that declares just enough of LVGL for a generated font to compile.
// It is data to the C++ test, which writes it to disk as lvgl/lvgl.h. LVGL_VERSION_MAJOR and
// LVGL_VERSION_MINOR must come from the compiler's command line: 8 adds the glyph cache, and
// fallback within 8 needs minor 2. The functions are only declared, so the program linked with the
// font defines them. Field widths are part of the check: 20 bits of bitmap_index reach 1 MiB, 9
// bits of cmap_num count 511 maps, and 12 bits of adv_w hold 255 dots in sixteenths (4,080).
inline constexpr const char kStandInLvgl[] = R"(/* The parts of lvgl.h a font in LVGL's fmt_txt form uses, after LVGL's
 * documentation of lv_font_t and lv_font_fmt_txt_dsc_t in versions 8 and 9. */
#ifndef LVGL_H
#define LVGL_H
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#define LV_ATTRIBUTE_LARGE_CONST
#define LV_VERSION_CHECK(x, y, z) ((x) == LVGL_VERSION_MAJOR && ((y) < LVGL_VERSION_MINOR || ((y) == LVGL_VERSION_MINOR && (z) <= 0)))
enum { LV_FONT_SUBPX_NONE, LV_FONT_SUBPX_HOR, LV_FONT_SUBPX_VER, LV_FONT_SUBPX_BOTH };
typedef enum {
    LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL,
    LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,
    LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY,
    LV_FONT_FMT_TXT_CMAP_SPARSE_TINY
} lv_font_fmt_txt_cmap_type_t;
typedef struct {
    uint32_t bitmap_index : 20;
    uint32_t adv_w : 12;
    uint8_t box_w;
    uint8_t box_h;
    int8_t ofs_x;
    int8_t ofs_y;
} lv_font_fmt_txt_glyph_dsc_t;
typedef struct {
    uint32_t range_start;
    uint16_t range_length;
    uint16_t glyph_id_start;
    const uint16_t *unicode_list;
    const void *glyph_id_ofs_list;
    uint16_t list_length;
    lv_font_fmt_txt_cmap_type_t type;
} lv_font_fmt_txt_cmap_t;
#if LVGL_VERSION_MAJOR == 8
typedef struct {
    uint32_t last_letter;
    uint32_t last_glyph_id;
} lv_font_fmt_txt_glyph_cache_t;
#endif
typedef struct {
    const uint8_t *glyph_bitmap;
    const lv_font_fmt_txt_glyph_dsc_t *glyph_dsc;
    const lv_font_fmt_txt_cmap_t *cmaps;
    const void *kern_dsc;
    uint16_t kern_scale;
    uint16_t cmap_num : 9;
    uint16_t bpp : 4;
    uint16_t kern_classes : 1;
    uint16_t bitmap_format : 2;
#if LVGL_VERSION_MAJOR == 8
    lv_font_fmt_txt_glyph_cache_t *cache;
#endif
} lv_font_fmt_txt_dsc_t;
typedef struct { uint16_t adv_w; uint16_t box_w; uint16_t box_h; int16_t ofs_x; int16_t ofs_y; } lv_font_glyph_dsc_t;
struct _lv_font_t;
#if LVGL_VERSION_MAJOR == 8
typedef struct _lv_font_t {
    bool (*get_glyph_dsc)(const struct _lv_font_t *, lv_font_glyph_dsc_t *, uint32_t, uint32_t);
    const uint8_t *(*get_glyph_bitmap)(const struct _lv_font_t *, uint32_t);
    int16_t line_height;
    int16_t base_line;
    uint8_t subpx : 2;
    int8_t underline_position;
    int8_t underline_thickness;
    const void *dsc;
#if LVGL_VERSION_MINOR >= 2
    const struct _lv_font_t *fallback;
#endif
    void *user_data;
} lv_font_t;
const uint8_t *lv_font_get_bitmap_fmt_txt(const lv_font_t *font, uint32_t letter);
#else
typedef struct _lv_draw_buf_t lv_draw_buf_t;
typedef struct _lv_font_t {
    bool (*get_glyph_dsc)(const struct _lv_font_t *, lv_font_glyph_dsc_t *, uint32_t, uint32_t);
    const void *(*get_glyph_bitmap)(lv_font_glyph_dsc_t *, lv_draw_buf_t *);
    void (*release_glyph)(const struct _lv_font_t *, lv_font_glyph_dsc_t *);
    int32_t line_height;
    int32_t base_line;
    uint8_t subpx : 2;
    uint8_t kerning : 1;
    int8_t underline_position;
    int8_t underline_thickness;
    const void *dsc;
    const struct _lv_font_t *fallback;
    void *user_data;
} lv_font_t;
const void *lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t *glyph, lv_draw_buf_t *buf);
#endif
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *glyph, uint32_t letter, uint32_t next);
#define LV_FONT_DECLARE(name) extern const lv_font_t name;
#endif
)";

}  // namespace fonedit::fonlib::testing
