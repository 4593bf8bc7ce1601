#include "fonlib/exports/text_render.h"

#include <algorithm>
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

TextPicture render_text(const TextLibraries& libraries, const std::u32string& text, int scale) {
    TextPicture picture;
    Setter setter(libraries);
    std::set<char32_t> named;
    std::vector<std::vector<Cell>> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') {
            lines.emplace_back();
            continue;
        }
        lines.back().push_back(setter.cell_of(text[i], picture.missing, named));
        ++picture.characters;
    }
    const int line_height = std::max(libraries.main.kind.font.height, libraries.ascii ? libraries.ascii->kind.font.height : 0);
    if (scale <= 0) scale = (kDefaultLinePixels + line_height - 1) / line_height;
    long long widest = 0;
    for (const auto& line : lines) {
        long long width = 0;
        for (const Cell& c : line) width += c.library->kind.font.width;
        widest = std::max(widest, width);
    }
    const long long width = widest * scale, height = static_cast<long long>(lines.size()) * line_height * scale;
    check_sheet_size(width, height, "give a smaller --scale or a shorter text");
    picture.image = IndexedImage(static_cast<int>(width), static_cast<int>(height), kPalette);
    for (size_t l = 0; l < lines.size(); ++l) {
        int x = 0;
        for (const Cell& c : lines[l]) {
            const FontKind& font = c.library->kind.font;
            const int y = (static_cast<int>(l) * line_height + (line_height - font.height) / 2) * scale;
            if (c.record >= 0) {
                draw_glyph(picture.image, c.library->record(c.record), c.library->kind.layout(), x, y, scale, kTextInk);
            } else if (c.record == kBox) {
                draw_box(picture.image, x, y, font.width, font.height, scale);
            }
            x += font.width * scale;
        }
    }
    return picture;
}

}  // namespace fonedit::fonlib
