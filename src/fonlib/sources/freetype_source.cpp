// Glyphs from any font FreeType reads (TrueType, OpenType, TTC, BDF, PCF),
// rendered as 1-bit bitmaps. Every glyph of a source sits on one baseline:
// a Hanzi library centres the font's own box-shaped ideograph in the cell,
// the ASCII library centres the font's line (ascender to descender). Each
// glyph is centred horizontally by its advance, so punctuation keeps its
// place in the em, and pushed back inside the cell if its ink sticks out.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <memory>
#include <vector>

#include "fonlib/sources/bdf_font.h"
#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/sources/glyph_source.h"
#include "fonlib/sources/stroke_check.h"
#include "format/gb2312.h"

namespace fonedit::fonlib {

namespace {

// The ideograph whose ink fills the em: its centre is the cell's centre.
constexpr char32_t kReferenceIdeograph = 0x56FD;  // 国

enum class CharCodes { kUnicode, kGb2312Gl, kGb2312Gr };

// Bounds on a rendered glyph, checked before its dots are placed.
constexpr unsigned kMaxBitmapDots = 4096;
constexpr long kMaxPlacement = 32767;
bool within_placement(long n) { return n >= -kMaxPlacement && n <= kMaxPlacement; }

// A bitmap converted to one byte a dot, freed when it goes.
struct EightBitCopy {
    explicit EightBitCopy(FT_Library library) : library(library) { FT_Bitmap_Init(&bitmap); }
    ~EightBitCopy() { FT_Bitmap_Done(library, &bitmap); }
    EightBitCopy(const EightBitCopy&) = delete;
    EightBitCopy& operator=(const EightBitCopy&) = delete;
    FT_Library library;
    FT_Bitmap bitmap;
};

struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library) != 0) throw FonlibError("cannot start FreeType");
    }
    ~FreeTypeLibrary() { FT_Done_FreeType(library); }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
};

bool is_box_or_block(char32_t cp) { return cp >= 0x2500 && cp <= 0x259F; }

bool all_digits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a face of a font file calls itself.
struct FaceName {
    std::string family, style, postscript;
    std::string text() const { return family + ", " + style; }
};

std::vector<FaceName> face_names(FT_Library library, const std::string& data, const std::string& path) {
    auto bytes = reinterpret_cast<const FT_Byte*>(data.data());
    const auto size = static_cast<FT_Long>(data.size());
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes, size, -1, &face) != 0) {
        throw FonlibError("cannot load font '" + path + "': not a font FreeType reads");
    }
    const FT_Long count = face->num_faces;
    FT_Done_Face(face);
    std::vector<FaceName> names;
    for (FT_Long i = 0; i < count; ++i) {
        if (FT_New_Memory_Face(library, bytes, size, i, &face) != 0) {
            throw FonlibError("cannot load face " + std::to_string(i) + " of font '" + path + "'");
        }
        const char* postscript = FT_Get_Postscript_Name(face);
        names.push_back(FaceName{face->family_name ? face->family_name : "", face->style_name ? face->style_name : "",
                                 postscript ? postscript : ""});
        FT_Done_Face(face);
    }
    return names;
}

// A name marks Simplified Chinese by a word SC, CN or GB (GB2312, GBK,
// GB18030 too), as in "Noto Sans CJK SC" and "AR PL SungtiL GB".
bool marks_simplified(const std::string& name) {
    std::string word;
    auto marks = [&word] {
        std::string w;
        for (char c : word) w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return w == "sc" || w == "cn" || w == "gb" || w == "gbk" ||
               (w.size() > 2 && w.rfind("gb", 0) == 0 && all_digits(w.substr(2)));
    };
    for (char c : name + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        if (marks()) return true;
        word.clear();
    }
    return false;
}

bool same_name(const std::string& a, const std::string& b) { return !a.empty() && strcasecmp(a.c_str(), b.c_str()) == 0; }

// The face --face names: its index, or its family ("Noto Sans CJK SC"),
// family and style ("Noto Sans CJK SC Bold") or PostScript name, in any case.
long named_face(const std::vector<FaceName>& faces, const std::string& wanted, const std::string& path) {
    if (all_digits(wanted)) {
        const long index = wanted.size() <= 6 ? std::stol(wanted) : -1;
        if (index >= 0 && index < static_cast<long>(faces.size())) return index;
    }
    for (size_t i = 0; i < faces.size(); ++i) {
        const FaceName& f = faces[i];
        if (same_name(f.family + " " + f.style, wanted) || same_name(f.postscript, wanted)) return static_cast<long>(i);
    }
    for (size_t i = 0; i < faces.size(); ++i) {
        if (same_name(faces[i].family, wanted)) return static_cast<long>(i);
    }
    std::string list;
    for (size_t i = 0; i < faces.size(); ++i) list += "\n  " + std::to_string(i) + ": " + faces[i].text();
    throw FonlibError("--face '" + wanted + "': '" + path + "' has no such face; its faces are:" + list);
}

// The face to draw from: the one --face names, else the first whose names
// mark it Simplified Chinese when the library wants one, else face 0.
long choose_face(const std::vector<FaceName>& faces, const RenderControls& controls, const std::string& path) {
    if (!controls.face.empty()) return named_face(faces, controls.face, path);
    if (controls.simplified_chinese) {
        for (size_t i = 0; i < faces.size(); ++i) {
            const FaceName& f = faces[i];
            if (marks_simplified(f.family) || marks_simplified(f.style) || marks_simplified(f.postscript)) {
                return static_cast<long>(i);
            }
        }
    }
    return 0;
}

// Box-drawing and block glyphs must meet their neighbours: ink within a dot
// of a cell edge is carried out to that edge.
void extend_to_edges(MonoBitmap& cell) {
    InkBox ink = ink_box(cell);
    if (!ink.found) return;
    auto copy_row = [&](int from, int to) {
        for (int x = 0; x < cell.width; ++x) cell.set(x, to, cell.get(x, from));
    };
    auto copy_column = [&](int from, int to) {
        for (int y = 0; y < cell.height; ++y) cell.set(to, y, cell.get(from, y));
    };
    if (ink.top == 1) copy_row(1, 0);
    if (ink.bottom == cell.height - 2) copy_row(cell.height - 2, cell.height - 1);
    if (ink.left == 1) copy_column(1, 0);
    if (ink.right == cell.width - 2) copy_column(cell.width - 2, cell.width - 1);
}

class FreeTypeSource : public GlyphSource {
public:
    // Face `index` of the font, or (-1) the one choose_face takes.
    FreeTypeSource(std::string name, std::shared_ptr<const std::string> data, CellSpec cell,
                   RenderControls controls, long index = -1, std::string face_used = "")
        : name_(std::move(name)), data_(std::move(data)), cell_(cell), controls_(controls), face_index_(index),
          face_used_(std::move(face_used)) {
        if (face_index_ < 0) {
            const std::vector<FaceName> faces = face_names(lib_.library, *data_, name_);
            face_index_ = choose_face(faces, controls_, name_);
            if (faces.size() > 1) {
                face_used_ = "face " + std::to_string(face_index_) + " of " + std::to_string(faces.size()) + ": " +
                             faces[static_cast<size_t>(face_index_)].text();
            }
        }
        FT_Error err = FT_New_Memory_Face(lib_.library, reinterpret_cast<const FT_Byte*>(data_->data()),
                                          static_cast<FT_Long>(data_->size()), face_index_, &face_);
        if (err != 0) throw FonlibError("cannot load font '" + name_ + "': not a font FreeType reads");
        choose_char_codes();
        choose_size();
        choose_baseline();
        // The same glyphs from the outlines alone, to tell where hinting breaks them.
        if (FT_IS_SCALABLE(face_) && controls_.hinting && controls_.check_strokes) {
            RenderControls plain = controls_;
            plain.hinting = false;
            plain.auto_hinting = false;
            plain.check_strokes = false;
            unhinted_ = std::make_unique<FreeTypeSource>(name_, data_, cell_, plain, face_index_, face_used_);
        }
    }
    ~FreeTypeSource() override { FT_Done_Face(face_); }
    FreeTypeSource(const FreeTypeSource&) = delete;
    FreeTypeSource& operator=(const FreeTypeSource&) = delete;

    const std::string& name() const override { return name_; }
    bool draws_outlines() const override { return FT_IS_SCALABLE(face_); }
    bool takes_size() const override { return FT_IS_SCALABLE(face_) || face_->num_fixed_sizes > 1; }
    std::string face_used() const override { return face_used_; }

    bool render(char32_t cp, MonoBitmap& cell) override {
        broke_ = false;
        if (!draw(cp, cell)) return false;
        if (unhinted_) {
            MonoBitmap plain(cell.width, cell.height);
            if (unhinted_->draw(cp, plain) && hinting_lost_strokes(cell, plain)) {
                broke_ = true;
                if (controls_.auto_hinting) cell = std::move(plain);
            }
        }
        return true;
    }

    bool hinting_broke() const override { return broke_; }

    std::unique_ptr<GlyphSource> clone() const override {
        return std::make_unique<FreeTypeSource>(name_, data_, cell_, controls_, face_index_, face_used_);
    }

private:
    // Draws the glyph as the controls ask; false when the font has none.
    bool draw(char32_t cp, MonoBitmap& cell) {
        FT_UInt index = glyph_index(cp);
        if (index == 0) return false;
        Rendered plain;
        if (!load(index, plain, Style::kAsAsked)) return true;  // a glyph without ink: a space
        const Origin at = origin(plain, cell);
        blit(plain.bitmap, cell, at.x, at.y);
        if (controls_.embolden > 0) {
            // The bold glyph stands where the plain one does: its strokes
            // grow right and up, and what grows past the cell is cut off.
            // Its slanting edges move a little too, so it is laid over the
            // plain glyph, which keeps every dot it had.
            Rendered bold;
            if (load(index, bold, Style::kBold)) {
                blit(bold.bitmap, cell, at.x + bold.left - plain.left, at.y + plain.top - bold.top);
            }
        }
        if (!cell_.full_width && is_box_or_block(cp)) extend_to_edges(cell);
        return true;
    }

    // A glyph in 1 bit, with its bitmap's place from the origin and its advance, in dots.
    struct Rendered {
        MonoBitmap bitmap;
        int left = 0, top = 0, advance = 0;
    };
    struct Origin {
        int x, y;
    };
    // The plain rendering places every glyph (the font's reference
    // ideograph on the baseline), so the controls never move the baseline.
    enum class Style { kPlain, kAsAsked, kBold };

    void choose_char_codes() {
        if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) == 0) return;
        const char* encoding = nullptr;
        const char* registry = nullptr;
        if (FT_Get_BDF_Charset_ID(face_, &encoding, &registry) == 0 && registry && encoding &&
            strcasecmp(registry, "GB2312.1980") == 0) {
            codes_ = std::strcmp(encoding, "1") == 0 ? CharCodes::kGb2312Gr : CharCodes::kGb2312Gl;
        }
        if (face_->num_charmaps > 0) FT_Set_Charmap(face_, face_->charmaps[0]);
    }

    void choose_size() {
        if (!FT_IS_SCALABLE(face_)) {
            choose_strike();
            return;
        }
        const double upem = face_->units_per_EM;
        if (upem <= 0) throw FonlibError("font '" + name_ + "' has no size of its em");
        double em = cell_.width;
        if (controls_.size > 0) {
            em = controls_.size;
        } else if (!cell_.full_width) {
            FT_UInt zero = FT_Get_Char_Index(face_, '0');
            double advance = face_->max_advance_width;
            if (zero != 0 && FT_Load_Glyph(face_, zero, FT_LOAD_NO_SCALE) == 0) advance = face_->glyph->advance.x;
            if (advance > 0) em = cell_.width * upem / advance;
            double line = (face_->ascender - face_->descender) / upem;
            if (line > 0) em = std::min(em, cell_.height / line);
        }
        if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::floor(em * 64)), 72, 72) != 0) {
            throw FonlibError("cannot scale font '" + name_ + "' to " + std::to_string(cell_.height) + " dots");
        }
    }

    // A bitmap font: the strike nearest the cell's height (or --size) that fits, else the smallest.
    void choose_strike() {
        if (face_->num_fixed_sizes <= 0) throw FonlibError("font '" + name_ + "' has no usable sizes");
        const int wanted = controls_.size > 0 ? controls_.size : cell_.height;
        int best = -1;
        for (int i = 0; i < face_->num_fixed_sizes; ++i) {
            int h = face_->available_sizes[i].height;
            if (h > wanted) continue;
            if (best < 0 || h > face_->available_sizes[best].height) best = i;
        }
        if (best < 0) {
            best = 0;
            for (int i = 1; i < face_->num_fixed_sizes; ++i) {
                if (face_->available_sizes[i].height < face_->available_sizes[best].height) best = i;
            }
        }
        FT_Select_Size(face_, best);
    }

    void choose_baseline() {
        const FT_Size_Metrics& m = face_->size->metrics;
        // A bitmap font's FONT_ASCENT and FONT_DESCENT come as written.
        if (!within_placement(m.ascender / 64) || !within_placement(m.descender / 64)) {
            throw FonlibError("font '" + name_ + "' has an ascent or descent out of range");
        }
        int ascender = static_cast<int>((m.ascender + 63) / 64);
        int descender = static_cast<int>(-m.descender / 64);
        if (!FT_IS_SCALABLE(face_) && ascender + descender == 0) ascender = face_->available_sizes[0].height;
        baseline_ = (cell_.height - (ascender + descender)) / 2 + ascender;
        if (!cell_.full_width) return;
        Rendered ref;
        FT_UInt index = glyph_index(kReferenceIdeograph);
        if (index != 0 && load(index, ref, Style::kPlain)) baseline_ = (cell_.height - ref.bitmap.height) / 2 + ref.top;
    }

    FT_UInt glyph_index(char32_t cp) const {
        if (codes_ == CharCodes::kUnicode) return FT_Get_Char_Index(face_, cp);
        int position = gb2312_position(cp);
        if (position < 0) return 0;
        QuWei q = quwei_of(position);
        FT_ULong base = codes_ == CharCodes::kGb2312Gr ? 0xA0 : 0x20;
        return FT_Get_Char_Index(face_, (base + q.zone) << 8 | (base + q.pos));
    }

    // Loads and renders a glyph in the style; false when FreeType cannot.
    bool render_slot(FT_UInt index, Style style) {
        if (style == Style::kPlain || !controls_.shape_outlines()) {
            return FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0;
        }
        const bool grey = controls_.threshold >= 0;
        FT_Int32 flags = FT_LOAD_NO_BITMAP;
        flags |= !controls_.hinting ? FT_LOAD_NO_HINTING : grey ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
        if (FT_Load_Glyph(face_, index, flags) != 0) return false;
        FT_GlyphSlot slot = face_->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
        if (style == Style::kBold && FT_Outline_EmboldenXY(&slot->outline, controls_.embolden, controls_.embolden) != 0) return false;
        return FT_Render_Glyph(slot, grey ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0;
    }

    // Renders a glyph in 1 bit; false when it has no dots. Throws for a
    // glyph whose bitmap or metrics no sound font has.
    bool load(FT_UInt index, Rendered& out, Style style) {
        if (!render_slot(index, style)) return false;
        FT_GlyphSlot slot = face_->glyph;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return false;
        if (slot->bitmap.width == 0 || slot->bitmap.rows == 0) return false;
        // Bitmap strikes may come in 2, 4 or 32 bits a dot: one byte a dot then.
        EightBitCopy copy(lib_.library);
        const FT_Bitmap* bm = &slot->bitmap;
        if (bm->pixel_mode != FT_PIXEL_MODE_MONO && bm->pixel_mode != FT_PIXEL_MODE_GRAY) {
            if (FT_Bitmap_Convert(lib_.library, bm, &copy.bitmap, 1) != 0) return false;
            bm = &copy.bitmap;
        }
        const bool mono = bm->pixel_mode == FT_PIXEL_MODE_MONO;
        const FT_Pos advance_dots = within_placement(slot->advance.x / 64) ? (slot->advance.x + 32) / 64 : kMaxPlacement + 1;
        if (!bm->buffer || bm->width > kMaxBitmapDots || bm->rows > kMaxBitmapDots || bm->pitch < 0 ||
            static_cast<unsigned>(bm->pitch) < (mono ? (bm->width + 7) / 8 : bm->width) ||
            !within_placement(slot->bitmap_left) || !within_placement(slot->bitmap_top) ||
            !within_placement(advance_dots)) {
            throw FonlibError("font '" + name_ + "' has a malformed glyph (number " + std::to_string(index) +
                              "): its bitmap or metrics are out of range");
        }
        out.advance = static_cast<int>(advance_dots);
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        // A grey bitmap of an outline is cut at the threshold asked; a font's grey strike at half.
        const bool thresholded =
            style != Style::kPlain && controls_.threshold >= 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
        const int half = std::max(1, bm->num_grays / 2);
        MonoBitmap& dots = out.bitmap;
        dots = MonoBitmap(static_cast<int>(bm->width), static_cast<int>(bm->rows));
        for (int y = 0; y < dots.height; ++y) {
            const unsigned char* row = bm->buffer + static_cast<ptrdiff_t>(y) * bm->pitch;
            if (mono) {
                unpack_dots(row, dots.width, dots.dots.data() + static_cast<size_t>(y) * dots.width);
                continue;
            }
            for (int x = 0; x < dots.width; ++x) {
                const bool on = mono          ? (row[x / 8] & (0x80 >> (x % 8))) != 0
                                : thresholded ? row[x] > controls_.threshold
                                              : row[x] >= half;
                dots.set(x, y, on);
            }
        }
        return !dots.empty();
    }

    // Where a glyph's bitmap goes in the cell: on the baseline, centred by
    // its advance, and pushed back inside the cell if its ink sticks out.
    Origin origin(const Rendered& glyph, const MonoBitmap& cell) const {
        InkBox ink = ink_box(glyph.bitmap);
        int x0 = (cell.width - glyph.advance) / 2 + glyph.left;
        int y0 = baseline_ - glyph.top;
        return Origin{shift_inside(x0, ink.left, ink.right, cell.width), shift_inside(y0, ink.top, ink.bottom, cell.height)};
    }

    std::string name_;
    std::shared_ptr<const std::string> data_;  // the font file, which FreeType reads in place
    CellSpec cell_;
    RenderControls controls_;
    FreeTypeLibrary lib_;
    long face_index_;
    std::string face_used_;
    FT_Face face_ = nullptr;
    CharCodes codes_ = CharCodes::kUnicode;
    int baseline_ = 0;  // cell row just below the baseline
    std::unique_ptr<FreeTypeSource> unhinted_;  // of a hinted outline font
    bool broke_ = false;                        // the last glyph rendered lost strokes to hinting
};

}  // namespace

std::unique_ptr<GlyphSource> open_freetype_source(const std::string& path, const CellSpec& cell,
                                                  const RenderControls& controls) {
    auto data = std::make_shared<const std::string>(read_whole_file(path, kFontSizeLimit));
    // FreeType takes some malformed BDF glyphs (a box without a bitmap) as
    // they stand; import's own reader refuses them, and so does build.
    if (looks_like_bdf(*data)) parse_bdf(*data, path);
    return std::make_unique<FreeTypeSource>(path, std::move(data), cell, controls);
}

}  // namespace fonedit::fonlib
