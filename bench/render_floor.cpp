// The least a `fonlib build` of one library could cost, as a program of
// its own that the benchmarks time beside the build:
//
//   fonlib_render_floor [--unhinted-too] KIND FONT [FONT ...]
//
// Every character of the library (its records' code points, the user zones
// left out as build leaves them) is looked up in the fonts in turn and the
// first font that has it renders it with FT_LOAD_RENDER | FT_LOAD_TARGET_MONO,
// on one thread. With --unhinted-too an outline font renders it a second
// time from the outline alone, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING then
// FT_Render_Glyph in mono, as a default build must for its stroke check
// (an explicit --hinting on leaves that out: the floor without the flag). The fonts are read into memory whole, as build reads them.
// Nothing is placed in a cell or packed into a record. A Unifont .hex
// font, which has nothing to render, costs what reading it costs, and
// only when a character is left for it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "format/cp437.h"
#include "format/gb2312.h"
#include "format/library_kinds.h"

namespace {

using fonedit::LibraryKind;

// The file in one read into a string of its size, as build reads a font.
std::string read_all(const std::string& path) {
    std::string data;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        struct stat st {};
        if (::fstat(fileno(f), &st) == 0 && st.st_size > 0) {
            data.resize(static_cast<size_t>(st.st_size));
            data.resize(std::fread(&data[0], 1, data.size(), f));
        }
        std::fclose(f);
    }
    return data;
}

bool ends_with(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The characters of the library's records, in record order.
std::vector<char32_t> characters_of(const LibraryKind& kind) {
    std::vector<char32_t> out;
    for (int r = 0; r < kind.build_records; ++r) {
        const int code = kind.first_code + r;
        const char32_t cp = kind.chinese() ? fonedit::gb2312_code_point(code) : fonedit::cp437_code_point(code);
        if (cp != 0 && !(cp >= 0xE000 && cp <= 0xF8FF)) out.push_back(cp);
    }
    return out;
}

// A font, read and opened when a character first comes to it.
struct Font {
    std::string path;
    std::string data;
    FT_Face face = nullptr;
    bool hex = false;
    bool opened = false;

    bool open(FT_Library library, const LibraryKind& kind) {
        opened = true;
        data = read_all(path);
        if (hex) return true;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.data()), static_cast<FT_Long>(data.size()),
                               0, &face) != 0) {
            std::fprintf(stderr, "cannot load '%s'\n", path.c_str());
            return false;
        }
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        if (FT_IS_SCALABLE(face)) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(kind.font.width));
        } else {
            FT_Select_Size(face, 0);
        }
        return true;
    }
};

// The first byte of each row of the bitmap, added up so that no rendering
// can be optimised away.
void add_ink(const FT_Bitmap& b, unsigned long& ink) {
    for (unsigned y = 0; b.buffer && y < b.rows; ++y) ink += b.buffer[static_cast<size_t>(y) * b.pitch];
}

// The glyph in 1 bit, hinted; false when FreeType cannot.
bool render_hinted(FT_Face face, FT_UInt index, unsigned long& ink) {
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
    add_ink(face->glyph->bitmap, ink);
    return true;
}

// The same glyph from its outline alone, as build's stroke check draws it.
void render_unhinted(FT_Face face, FT_UInt index, unsigned long& ink) {
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;
    add_ink(slot->bitmap, ink);
}

}  // namespace

int main(int argc, char** argv) {
    const bool unhinted_too = argc > 1 && std::strcmp(argv[1], "--unhinted-too") == 0;
    if (unhinted_too) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: fonlib_render_floor [--unhinted-too] KIND FONT [FONT ...]\n");
        return 2;
    }
    const std::optional<LibraryKind> kind = fonedit::library_kind_named(argv[1]);
    if (!kind) {
        std::fprintf(stderr, "fonlib_render_floor: no library kind '%s'\n", argv[1]);
        return 2;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return 2;
    std::vector<std::unique_ptr<Font>> fonts;
    for (int i = 2; i < argc; ++i) {
        fonts.push_back(std::make_unique<Font>());
        fonts.back()->path = argv[i];
        fonts.back()->hex = ends_with(argv[i], ".hex");
    }
    unsigned long ink = 0, rendered = 0, unhinted = 0, left = 0;
    for (char32_t cp : characters_of(*kind)) {
        bool found = false;
        for (const auto& font : fonts) {
            if (!font->opened && !font->open(library, *kind)) return 2;
            if (font->hex) {
                found = true;
                break;
            }
            const FT_UInt index = FT_Get_Char_Index(font->face, cp);
            if (index == 0) continue;
            if (render_hinted(font->face, index, ink)) {
                ++rendered;
                if (unhinted_too && FT_IS_SCALABLE(font->face)) {
                    render_unhinted(font->face, index, ink);
                    ++unhinted;
                }
            }
            found = true;
            break;
        }
        left += !found;
    }
    std::printf("%s: %lu glyphs rendered (%lu again without hinting), %lu without a font (ink %lu)\n",
                kind->label.c_str(), rendered, unhinted, left, ink);
    for (auto& font : fonts) {
        if (font->face) FT_Done_Face(font->face);
    }
    FT_Done_FreeType(library);
    return 0;
}
