// Glyphs from a Unifont .hex file: each glyph is centred in the cell as it
// stands, without scaling, so a 16x16 Hanzi fills a 16x16 cell exactly.
#include <memory>

#include "fonlib/output/file_io.h"
#include "fonlib/sources/glyph_source.h"
#include "fonlib/sources/hex_reader.h"
#include "format/ascii.h"

namespace fonedit::fonlib {

namespace {

// The file's text and where each code's glyph is in it; a glyph's digits
// are read only when it is drawn.
struct HexGlyphs {
    std::string text;
    HexIndex index;
};

class HexSource : public GlyphSource {
public:
    HexSource(std::string name, std::shared_ptr<const HexGlyphs> font, CellSpec cell)
        : name_(std::move(name)), font_(std::move(font)), cell_(cell) {}

    const std::string& name() const override { return name_; }
    bool draws_outlines() const override { return false; }
    bool takes_size() const override { return false; }

    bool render(char32_t cp, MonoBitmap& cell) override {
        const HexIndex::Line* line = font_->index.find(cp);
        if (!line) return false;
        const std::string_view digits(font_->text.data() + line->digits_at, line->digit_count);
        MonoBitmap glyph = decode_hex_glyph(hex_digit_bytes(digits), cell_.height);
        blit_centred(glyph, cell);
        return true;
    }

    std::unique_ptr<GlyphSource> clone() const override { return std::make_unique<HexSource>(*this); }

private:
    std::string name_;
    std::shared_ptr<const HexGlyphs> font_;
    CellSpec cell_;
};

}  // namespace

std::unique_ptr<GlyphSource> open_hex_source(const std::string& path, const CellSpec& cell) {
    auto font = std::make_shared<HexGlyphs>();
    font->text = read_whole_file(path, kFontSizeLimit);
    font->index = index_hex(font->text, path);
    return std::make_unique<HexSource>(path, std::move(font), cell);
}

std::unique_ptr<GlyphSource> open_glyph_source(const std::string& path, const CellSpec& cell,
                                               const RenderControls& controls) {
    return ends_with_ignoring_case(path, ".hex") ? open_hex_source(path, cell)
                                                 : open_freetype_source(path, cell, controls);
}

}  // namespace fonedit::fonlib
