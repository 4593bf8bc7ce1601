#include "fonlib/exports/text_render.h"

#include <algorithm>
#include <map>
#include <set>

#include "fonlib/library/characters.h"
#include "fonlib/output/sheet_text.h"

namespace fonedit::fonlib {

namespace {

const std::vector<Rgb> kPalette = {{255, 255, 255}, {0, 0, 0}, {200, 60, 60}};

constexpr int kBox = -1;    // a character neither library has
constexpr int kBlank = -2;  // a space without a record: it only advances

// The height a picture's line takes at least when no scale is asked.
constexpr int kDefaultLinePixels = 48;

// One character's place on the line: which library draws it and which record, or a box.
struct Cell {
    const Library* library;  // of the glyph, or of the box's size
    int record;              // kBox, kBlank, or the glyph's record
};

// A cell as it is painted: a glyph's record in its layout, or (record
// null) a box, or nothing at all for a space without a record.
struct PaintedCell {
    const uint8_t* record;
    GlyphLayout layout;  // also the box's size
    bool blank = false;
};

// The scale asked, or (0) as many pixels a dot as make a line at least kDefaultLinePixels high.
int scale_for(int scale, int line_height) {
    return scale > 0 ? scale : (kDefaultLinePixels + line_height - 1) / line_height;
}

class Setter {
public:
    explicit Setter(const TextLibraries& libraries) : l_(libraries) {}

    Cell cell_of(char32_t cp, std::vector<std::string>& missing, std::set<char32_t>& named) {
        const Library* first = &l_.main;
        char32_t wanted = cp;
        if (cp < 0x80 && l_.main.kind.chinese()) {
            if (l_.ascii) {
                first = l_.ascii;
            } else if (const char32_t wide = full_width_form(cp)) {
                wanted = wide;
            }
        }
        const CharacterPlace place = find_character(*first, wanted, first == &l_.main ? l_.continuation : nullptr);
        if (place.what == CharacterPlace::kGlyph) return Cell{place.library, place.record};
        // A character the Chinese library lacks may be one of code page 437's.
        if (l_.ascii && first != l_.ascii) {
            const CharacterPlace other = find_character(*l_.ascii, cp);
            if (other.what == CharacterPlace::kGlyph) return Cell{l_.ascii, other.record};
        }
        // A space is blank by nature, record or none (CHS24 begins at zone 16).
        if (is_blank_character(cp)) return Cell{first, kBlank};
        if (named.insert(cp).second) missing.push_back(character_name(cp) + ": " + why_lacking(*first, wanted, place));
        return Cell{first, kBox};
    }

private:
    const TextLibraries& l_;
};

void draw_box(IndexedImage& image, int x, int y, int w, int h, int scale) {
    // One dot in from the cell's edge, so that boxes side by side stay apart.
    const int left = x + scale, top = y + scale, right = x + (w - 2) * scale, bottom = y + (h - 2) * scale;
    image.fill(left, top, right - left + scale, scale, kTextBox);
    image.fill(left, bottom, right - left + scale, scale, kTextBox);
    image.fill(left, top, scale, bottom - top + scale, kTextBox);
    image.fill(right, top, scale, bottom - top + scale, kTextBox);
}

}  // namespace

std::string unescape_text(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[++i] == 'n' ? '\n' : '\\';
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

// The lines of cells side by side, each centred in the height of the line.
IndexedImage paint_lines(const std::vector<std::vector<PaintedCell>>& lines, int line_height, int scale) {
    long long widest = 0;
    for (const auto& line : lines) {
        long long width = 0;
        for (const PaintedCell& c : line) width += c.layout.width;
        widest = std::max(widest, width);
    }
    const long long width = widest * scale, height = static_cast<long long>(lines.size()) * line_height * scale;
    check_sheet_size(width, height, "give a smaller --scale or a shorter text");
    IndexedImage image(static_cast<int>(width), static_cast<int>(height), kPalette);
    for (size_t l = 0; l < lines.size(); ++l) {
        int x = 0;
        for (const PaintedCell& c : lines[l]) {
            const int y = (static_cast<int>(l) * line_height + (line_height - c.layout.height) / 2) * scale;
            if (c.record) {
                draw_glyph(image, c.record, c.layout, x, y, scale, kTextInk);
            } else if (!c.blank) {
                draw_box(image, x, y, c.layout.width, c.layout.height, scale);
            }
            x += c.layout.width * scale;
        }
    }
    return image;
}

// Calls `cell(cp)` for each character of the text, line by line.
template <typename CellOf>
std::vector<std::vector<PaintedCell>> set_lines(const std::u32string& text, int& characters, CellOf cell) {
    std::vector<std::vector<PaintedCell>> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') {
            lines.emplace_back();
            continue;
        }
        lines.back().push_back(cell(text[i]));
        ++characters;
    }
    return lines;
}

}  // namespace

TextPicture render_text(const TextLibraries& libraries, const std::u32string& text, int scale) {
    TextPicture picture;
    Setter setter(libraries);
    std::set<char32_t> named;
    const auto lines = set_lines(text, picture.characters, [&](char32_t cp) {
        const Cell c = setter.cell_of(cp, picture.missing, named);
        return PaintedCell{c.record >= 0 ? c.library->record(c.record) : nullptr, c.library->kind.layout(),
                           c.record == kBlank};
    });
    const int line_height = std::max(libraries.main.kind.font.height, libraries.ascii ? libraries.ascii->kind.font.height : 0);
    picture.image = paint_lines(lines, line_height, scale_for(scale, line_height));
    return picture;
}

TextPicture render_glyph_set(const GlyphSet& set, int missing_width, const std::u32string& text, int scale) {
    TextPicture picture;
    // A space no source has advances blank, as render_text sets it, and is not named.
    for (const std::string& lack : set.lacking) {
        const bool blank = std::any_of(text.begin(), text.end(), [&](char32_t cp) {
            return is_blank_character(cp) && !set.find(cp) && lack.rfind(character_name(cp) + ":", 0) == 0;
        });
        if (!blank) picture.missing.push_back(lack);
    }
    // Each glyph's dots as a record of columns (the line's height is whole bytes, a width need not be).
    std::map<char32_t, std::vector<uint8_t>> records;
    for (const SetGlyph& g : set.glyphs) records[g.cp] = pack_record(g.dots, GlyphLayout{g.dots.width, set.height, true});
    const auto lines = set_lines(text, picture.characters, [&](char32_t cp) {
        const SetGlyph* g = set.find(cp);
        if (!g) return PaintedCell{nullptr, GlyphLayout{missing_width, set.height, true}, is_blank_character(cp)};
        return PaintedCell{records.at(cp).data(), GlyphLayout{g->dots.width, set.height, true}};
    });
    picture.image = paint_lines(lines, set.height, scale_for(scale, set.height));
    return picture;
}

}  // namespace fonedit::fonlib
