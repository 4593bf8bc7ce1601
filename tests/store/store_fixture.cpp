#include "store/store_fixture.h"

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <utility>

#include "platform/unifont_reference.h"
#include "ui/ui_fixture.h"

namespace fonedit::testing {

namespace {

constexpr uint32_t kFirstIdeograph = 0x4E00;

// Which list entry a library has when every test library is present:
// discovery lists the files in table order.
int list_position(ProgramProbe p, int font) {
    for (int k = 0; k < p.catalogue().found_count; ++k)
        if (p.catalogue().found_font_index[k] == font) return k;
    return -1;
}

}  // namespace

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
    if (bytes.empty())
        for (int k = 0; k < records; ++k) bytes += glyph_record(font, k);
    return bytes;
}

::testing::AssertionResult same_bytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << actual.size() << " bytes, expected " << expected.size()
                                         << "; first difference at byte " << at;
}

void StoreTest::put_library(int font, int records) { put_file(font, library_file(font, records)); }

void StoreTest::put_file(int font, const std::string& bytes) {
    dir.write_file(default_font_table()[font].file_name(), bytes);
}

void StoreTest::put_aux(const std::string& bytes) { dir.write_file("CHS16.AUX", bytes); }

std::string StoreTest::file_of(int font) const { return dir.read_file(default_font_table()[font].file_name()); }

bool StoreTest::aux_exists() const {
    struct stat st {};
    return ::stat(dir.file("CHS16.AUX").c_str(), &st) == 0;
}

void StoreTest::open(int font) {
    program.build_font_table();
    program.set_up_list_windows();
    const int position = list_position(program, font);
    ASSERT_GE(position, 0) << "library not in the directory";
    program.font_list_window().current_row = static_cast<int16_t>(position / 5);
    program.font_list_window().current_column = static_cast<int16_t>(position % 5);
    state.current_font = static_cast<uint8_t>(font);
    state.current_font_path = program.catalogue().found_paths[position];
    program.fill_status_labels();
    ASSERT_EQ(program.open_font(1), 0);
}

void StoreTest::fail(FileOp op, const std::string& name, int error_code) {
    rig.dos.set_fault_hook([=](FileOp o, const std::string& path) {
        const bool match = path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
        return o == op && match ? error_code : 0;
    });
}

std::string StoreTest::main_record() const {
    return std::string(reinterpret_cast<const char*>(state.main_view.data()), state.bitmap_bytes);
}

void StoreTest::set_main(const std::string& record) {
    ASSERT_EQ(record.size(), state.bitmap_bytes);
    std::memcpy(state.main_view.data(), record.data(), record.size());
}

::testing::AssertionResult StoreTest::dialog_row_shows(int row, const std::string& gb) {
    return ui_test::text_shows(rig.surface, row, 1, gb, program.colours().text_fg, program.colours().screen_bg);
}

::testing::AssertionResult StoreTest::dialog_rows_blank(int first, int last) {
    return ui_test::area_is(rig.surface, 0, 16 * (first - 1), 8 * 15 - 1, 16 * last - 1, program.colours().screen_bg);
}

}  // namespace fonedit::testing
