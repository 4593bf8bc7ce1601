/*
 * Writes an LVGL font as C source for LVGL 8 or 9. lvgl_c_source puts out the preamble, then the
 * bitmaps, glyph descriptors, character maps and the font object, in that order because each part
 * of the C refers to names defined before it. The bitmap step also records where each glyph
 * starts, which the descriptor step prints. Glyph ids tie the parts together: id 0 is none, and
 * the glyph at position i of the font has id i + 1.
 */
#include "fonlib/exports/lvgl_font.h"

#include <cctype>

#include "fonlib/output/fonlib_error.h"

namespace fonedit::fonlib {

namespace {

constexpr size_t kMaxBitmapBytes = size_t{1} << 20;  // bitmap_index is 20 bits
constexpr int kAdvanceUnits = 16;                     // adv_w counts 1/16 of a dot

std::string upper(const std::string& name) {
    std::string s;
    // The cast matters, as toupper is undefined for a negative char other than EOF.
    for (char c : name) s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string n(long long value) { return std::to_string(value); }

// Appends one start offset to index for each glyph, in the order of font.glyphs; descriptors()
// reads them by the same position, so index must be empty on entry. Two glyphs of 32 bytes start
// at 0 and 32. A glyph without bytes shares its offset with the one after it.
std::string bitmaps(const LvglFont& font, const std::string& id, std::vector<size_t>& index) {
    std::string s = "/* Each glyph's ink box, row after row with no padding, 1 bit a dot from the\n"
                    " * most significant; a glyph starts on a byte. */\n"
                    "static LV_ATTRIBUTE_LARGE_CONST const uint8_t " + id + "_glyph_bitmap[] = {\n";
    size_t at = 0;
    for (const InkGlyph& g : font.glyphs) {
        index.push_back(at);
        const std::vector<uint8_t> bytes = lvgl_bitmap(g);
        s += "    /* " + glyph_comment(g.cp) + " */\n" + c_byte_lines(bytes.data(), bytes.size(), "    ");
        at += bytes.size();
    }
    // C before C23 allows no empty initialiser, so a font of blanks alone gets one byte that no
    // box refers to.
    if (at == 0) s += "    0x00,  /* no glyph has ink */\n";
    // The total is tested, not the last offset: any glyph with bytes starts below the total, so
    // its start fits the 20-bit field.
    if (at > kMaxBitmapBytes) {
        throw FonlibError("these glyphs take " + n(static_cast<long long>(at)) +
                          " bytes of bitmaps, past the 1 MiB an LVGL C font reaches; ask for fewer characters "
                          "or write --format lvgl-bin");
    }
    return s + "};\n";
}

// Prints the entry for id 0 by hand, then one for each glyph. Positions in this array are the
// glyph ids the character maps lead to, so no glyph may be skipped, not even a blank one.
std::string descriptors(const LvglFont& font, const std::string& id, const std::vector<size_t>& index) {
    std::string s = "\nstatic const lv_font_fmt_txt_glyph_dsc_t " + id + "_glyph_dsc[] = {\n"
                    "    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0}, /* id 0: none */\n";
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const InkGlyph& g = font.glyphs[i];
        // An advance of 16 dots is written as 16 * 16 = 256.
        s += "    {.bitmap_index = " + n(static_cast<long long>(index[i])) + ", .adv_w = " + n(g.advance * kAdvanceUnits) +
             ", .box_w = " + n(g.box_w) + ", .box_h = " + n(g.box_h) + ", .ofs_x = " + n(g.x_offset) +
             ", .ofs_y = " + n(g.y_offset) + "}, /* " + glyph_comment(g.cp) + " */\n";
    }
    return s + "};\n";
}

// Goes over the maps twice: first the lists of the sparse ones, then the array of maps that names
// them. A list carries the number of its map, not a running count, so with a dense map in the
// middle the names may go from _unicode_list_0 to _unicode_list_2.
std::string character_maps(const LvglFont& font, const std::string& id) {
    std::string s;
    for (size_t i = 0; i < font.cmaps.size(); ++i) {
        const LvglCmap& m = font.cmaps[i];
        if (!m.sparse) continue;
        s += "\nstatic const uint16_t " + id + "_unicode_list_" + n(static_cast<long long>(i)) + "[] = {\n";
        std::string line = "   ";
        for (size_t k = 0; k < m.offsets.size(); ++k) {
            const std::string item = " " + n(m.offsets[k]) + (k + 1 < m.offsets.size() ? "," : "");
            // Breaks the line before an item that would take it past 100 characters. Each item
            // brings its own leading space, so the three spaces of a new line make an indent of
            // four.
            if (line.size() + item.size() > 100) s += line + "\n", line = "   ";
            line += item;
        }
        s += line + "\n};\n";
    }
    s += "\nstatic const lv_font_fmt_txt_cmap_t " + id + "_cmaps[] = {\n";
    for (size_t i = 0; i < font.cmaps.size(); ++i) {
        const LvglCmap& m = font.cmaps[i];
        // A dense map covers its range without gaps, so it has no list to point at and its glyph
        // id follows from the character's distance to range_start.
        const std::string list = m.sparse ? id + "_unicode_list_" + n(static_cast<long long>(i)) : "NULL";
        s += "    {.range_start = " + n(m.range_start) + ", .range_length = " + n(m.range_length) +
             ", .glyph_id_start = " + n(m.glyph_id_start) + ",\n     .unicode_list = " + list +
             ", .glyph_id_ofs_list = NULL, .list_length = " + n(static_cast<long long>(m.offsets.size())) +
             ", .type = " + (m.sparse ? "LV_FONT_FMT_TXT_CMAP_SPARSE_TINY" : "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY") + "},\n";
    }
    return s + "};\n";
}

// The preprocessor tests go into the generated text, so one file compiles with either major
// version. The cache is a separate object without const because LVGL 8 writes to it while the font
// itself is const.
std::string descriptions(const LvglFont& font, const std::string& id) {
    return "\n#if LVGL_VERSION_MAJOR == 8\nstatic lv_font_fmt_txt_glyph_cache_t " + id + "_cache;\n#endif\n\n"
           "static const lv_font_fmt_txt_dsc_t " + id + "_dsc = {\n"
           "    .glyph_bitmap = " + id + "_glyph_bitmap,\n    .glyph_dsc = " + id + "_glyph_dsc,\n"
           "    .cmaps = " + id + "_cmaps,\n    .kern_dsc = NULL,\n    .kern_scale = 0,\n"
           "    .cmap_num = " + n(static_cast<long long>(font.cmaps.size())) + ",\n    .bpp = 1,\n"
           "    .kern_classes = 0,\n    .bitmap_format = 0,\n"
           "#if LVGL_VERSION_MAJOR == 8\n    .cache = &" + id + "_cache,\n#endif\n};\n\n"
           "/* The line is the glyphs' cell: base_line counts its rows below the baseline. */\n"
           "const lv_font_t " + id + " = {\n"
           "    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,\n"
           "    .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,\n"
           "    .line_height = " + n(font.height) + ",\n    .base_line = " + n(font.height - font.ascent) + ",\n"
           "    .subpx = LV_FONT_SUBPX_NONE,\n    .underline_position = 0,\n    .underline_thickness = 0,\n"
           "    .dsc = &" + id + "_dsc,\n"
           "#if LVGL_VERSION_MAJOR > 8 || LVGL_VERSION_MINOR >= 2\n    .fallback = NULL,\n#endif\n"
           "    .user_data = NULL,\n};\n";
}

}  // namespace

// The upper-case name serves as a switch: it defaults to 1, and a build that defines it as 0
// leaves the whole font out. Versions before 8 stop at the #error, which is why later tests of the
// minor version need to think only of 8.
std::string lvgl_c_source(const LvglFont& font, const LvglOptions& o) {
    const std::string guard = upper(o.name);
    std::string s = "/* " + n(static_cast<long long>(font.glyphs.size())) + " glyphs of " + o.source_name +
                    " as the LVGL font " + o.name + ": a line of " + n(font.height) + " rows, " + n(font.ascent) +
                    " above the baseline, 1 bit a dot.\n * Declare it with LV_FONT_DECLARE(" + o.name +
                    ") and set it as a style's text font. Written by fonlib. */\n"
                    "#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n#include \"lvgl.h\"\n#else\n#include \"lvgl/lvgl.h\"\n#endif\n\n"
                    "#if LVGL_VERSION_MAJOR < 8\n#error \"this font is for LVGL 8 or 9\"\n#endif\n\n"
                    "#ifndef " + guard + "\n#define " + guard + " 1\n#endif\n\n#if " + guard + "\n\n"
                    "#ifndef LV_ATTRIBUTE_LARGE_CONST\n#define LV_ATTRIBUTE_LARGE_CONST\n#endif\n\n";
    std::vector<size_t> index;
    // Must run before descriptors(), which reads the offsets this call puts in index.
    s += bitmaps(font, o.name, index);
    s += descriptors(font, o.name, index);
    s += character_maps(font, o.name);
    s += descriptions(font, o.name);
    return s + "\n#endif /* " + guard + " */\n";
}

}  // namespace fonedit::fonlib
