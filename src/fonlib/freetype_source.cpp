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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <memory>

#include "fonlib/bdf_font.h"
#include "fonlib/file_io.h"
#include "fonlib/fonlib_error.h"
#include "fonlib/glyph_source.h"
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
    FreeTypeSource(std::string name, std::shared_ptr<const std::vector<uint8_t>> data, CellSpec cell)
        : name_(std::move(name)), data_(std::move(data)), cell_(cell) {
        FT_Error err = FT_New_Memory_Face(lib_.library, data_->data(), static_cast<FT_Long>(data_->size()), 0, &face_);
        if (err != 0) throw FonlibError("cannot load font '" + name_ + "': not a font FreeType reads");
        choose_char_codes();
        choose_size();
        choose_baseline();
    }
    ~FreeTypeSource() override { FT_Done_Face(face_); }
    FreeTypeSource(const FreeTypeSource&) = delete;
    FreeTypeSource& operator=(const FreeTypeSource&) = delete;

    const std::string& name() const override { return name_; }

    bool render(char32_t cp, MonoBitmap& cell) override {
        FT_UInt index = glyph_index(cp);
        if (index == 0) return false;
        MonoBitmap glyph;
        int left = 0, top = 0, advance = 0;
        if (!load(index, glyph, left, top, advance)) return true;  // a glyph without ink: a space
        place(glyph, left, top, advance, cell);
        if (!cell_.full_width && is_box_or_block(cp)) extend_to_edges(cell);
        return true;
    }

    std::unique_ptr<GlyphSource> clone() const override {
        return std::make_unique<FreeTypeSource>(name_, data_, cell_);
    }

private:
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
        if (!cell_.full_width) {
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

    // A bitmap font: the strike nearest the cell's height that fits, else the smallest.
    void choose_strike() {
        if (face_->num_fixed_sizes <= 0) throw FonlibError("font '" + name_ + "' has no usable sizes");
        int best = -1;
        for (int i = 0; i < face_->num_fixed_sizes; ++i) {
            int h = face_->available_sizes[i].height;
            if (h > cell_.height) continue;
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
        MonoBitmap ref;
        int left = 0, top = 0, advance = 0;
        FT_UInt index = glyph_index(kReferenceIdeograph);
        if (index != 0 && load(index, ref, left, top, advance)) baseline_ = (cell_.height - ref.height) / 2 + top;
    }

    FT_UInt glyph_index(char32_t cp) const {
        if (codes_ == CharCodes::kUnicode) return FT_Get_Char_Index(face_, cp);
        int position = gb2312_position(cp);
        if (position < 0) return 0;
        QuWei q = quwei_of(position);
        FT_ULong base = codes_ == CharCodes::kGb2312Gr ? 0xA0 : 0x20;
        return FT_Get_Char_Index(face_, (base + q.zone) << 8 | (base + q.pos));
    }

    // Renders a glyph in 1 bit; false when it has no dots. Throws for a
    // glyph whose bitmap or metrics no sound font has.
    bool load(FT_UInt index, MonoBitmap& out, int& left, int& top, int& advance) {
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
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
        advance = static_cast<int>(advance_dots);
        left = slot->bitmap_left;
        top = slot->bitmap_top;
        const int half = std::max(1, bm->num_grays / 2);
        out = MonoBitmap(static_cast<int>(bm->width), static_cast<int>(bm->rows));
        for (int y = 0; y < out.height; ++y) {
            const unsigned char* row = bm->buffer + static_cast<ptrdiff_t>(y) * bm->pitch;
            for (int x = 0; x < out.width; ++x) {
                out.set(x, y, mono ? (row[x / 8] & (0x80 >> (x % 8))) != 0 : row[x] >= half);
            }
        }
        return !out.empty();
    }

    void place(const MonoBitmap& glyph, int left, int top, int advance, MonoBitmap& cell) const {
        InkBox ink = ink_box(glyph);
        int x0 = (cell.width - advance) / 2 + left;
        int y0 = baseline_ - top;
        x0 = shift_inside(x0, ink.left, ink.right, cell.width);
        y0 = shift_inside(y0, ink.top, ink.bottom, cell.height);
        blit(glyph, cell, x0, y0);
    }

    std::string name_;
    std::shared_ptr<const std::vector<uint8_t>> data_;
    CellSpec cell_;
    FreeTypeLibrary lib_;
    FT_Face face_ = nullptr;
    CharCodes codes_ = CharCodes::kUnicode;
    int baseline_ = 0;  // cell row just below the baseline
};

}  // namespace

std::unique_ptr<GlyphSource> open_freetype_source(const std::string& path, const CellSpec& cell) {
    auto data = std::make_shared<const std::vector<uint8_t>>(read_whole_file(path, kFontSizeLimit));
    // FreeType takes some malformed BDF glyphs (a box without a bitmap) as
    // they stand; import's own reader refuses them, and so does build.
    const std::string text(data->begin(), data->end());
    if (looks_like_bdf(text)) parse_bdf(text, path);
    return std::make_unique<FreeTypeSource>(path, std::move(data), cell);
}

}  // namespace fonedit::fonlib
