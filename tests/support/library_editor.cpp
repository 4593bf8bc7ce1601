/*
 * Builds font libraries from Unifont glyphs, puts them in a font directory and brings a headless
 * program to the point where one is open. Files go into the directory first, restart() gives a
 * fresh program on the same files, and open() takes it through discovery, selection and opening.
 */
#include "support/library_editor.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "support/unifont.h"

namespace fonedit::testing {

namespace {

constexpr uint32_t kFirstIdeograph = 0x4E00;

}  // namespace

// Record k is the ideograph 0x4E00 + k, or code k modulo 256 in a font that is not Chinese.
// Scaling takes the nearest dot: for 12x24 and an 8-wide glyph, dot (11, 23) reads 11 * 8 / 12 = 7
// and 23 * 16 / 24 = 15. A code without a glyph gives a blank record of full length, which keeps
// later records at their offsets.
std::string glyph_record(int font, int k) {
    const FontDescriptor d = default_font_table()[font];
    const GlyphLayout layout = d.layout();
    const UnifontGlyph g = unifont_glyph(d.is_chinese ? kFirstIdeograph + static_cast<uint32_t>(k)
                                                      : static_cast<uint32_t>(k % 256));
    std::string record(static_cast<std::size_t>(layout.bitmap_bytes()), '\0');
    if (g.width == 0) return record;
    auto* bytes = reinterpret_cast<uint8_t*>(&record[0]);
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            layout.set(bytes, x, y, g.bit(x * g.width / layout.width, y * 16 / layout.height));
    return record;
}

// Made once per test binary: the larger libraries take a moment to build.
std::string library_file(int font, int records) {
    static std::map<std::pair<int, int>, std::string> made;
    std::string& bytes = made[{font, records}];
    // Empty means not made yet; with 0 records it simply stays empty.
    if (bytes.empty())
        for (int k = 0; k < records; ++k) bytes += glyph_record(font, k);
    return bytes;
}

::testing::AssertionResult same_bytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // When one string is a prefix of the other, this ends at the shorter one's length.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << actual.size() << " bytes, expected " << expected.size()
                                         << "; first difference at byte " << at;
}

// own_dir_ must exist before dir_ takes its path, and dir_ before the rig starts on it; members
// are initialised in their order of declaration, not in the order of this list.
LibraryEditor::LibraryEditor(Settings settings)
    : own_dir_(std::make_unique<TempDir>()),
      dir_(own_dir_->path()),
      settings_(settings),
      rig_(std::make_unique<TestRig>(dir_, settings.mouse)) {}

LibraryEditor::LibraryEditor(const std::string& font_dir, Settings settings)
    : dir_(font_dir), settings_(settings), rig_(std::make_unique<TestRig>(dir_, settings.mouse)) {}

void LibraryEditor::put_library(int font, int records) { put_file(font, library_file(font, records)); }

void LibraryEditor::put_file(int font, const std::string& bytes) {
    write_file(file(default_font_table()[font].file_name()), bytes);
}

void LibraryEditor::put_aux(const std::string& bytes) { write_file(file("CHS16.AUX"), bytes); }

std::string LibraryEditor::file_of(int font) const { return read_file(file(default_font_table()[font].file_name())); }

void LibraryEditor::restart() {
    // Reset first, so the old program is gone before the new one is built; assignment alone would
    // have both alive at once.
    rig_.reset();
    rig_ = std::make_unique<TestRig>(dir_, settings_.mouse);
}

ProgramProbe LibraryEditor::open_new(int font, int records) {
    put_library(font, records);
    restart();
    return open(font);
}

ProgramProbe LibraryEditor::open(int font) {
    ProgramProbe p = program();
    p.build_font_table();
    p.set_up_list_windows();
    // Discovery lists the libraries present in the table's order.
    const FontCatalogue& found = p.catalogue();
    int position = -1;
    for (int k = 0; k < found.found_count; ++k)
        if (found.found_font_index[k] == font) position = k;
    if (position < 0) throw std::runtime_error("library not in the font directory");
    ListWindow& list = p.font_list_window();
    // The list fills row by row: with 4 columns, position 6 is row 1, column 2.
    list.current_row = static_cast<int16_t>(position / list.columns);
    list.current_column = static_cast<int16_t>(position % list.columns);
    p.state().current_font = static_cast<uint8_t>(font);
    p.state().current_font_path = found.found_paths[position];
    p.fill_status_labels();
    if (settings_.graphics) p.platform().console.set_graphics(true);
    p.mouse_reset();
    if (!p.open_font()) throw std::runtime_error("cannot open " + p.state().current_font_path);
    return p;
}

}  // namespace fonedit::testing
