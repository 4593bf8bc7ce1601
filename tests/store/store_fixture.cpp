/*
 * Makes file operations of the test's program fail on demand, copies glyph records in and out of
 * its main view, and checks its directory and dialog rows for what a run left behind.
 */
#include "store/store_fixture.h"

#include <sys/stat.h>

#include <cstring>

namespace fonedit::testing {

bool StoreTest::aux_exists() const {
    struct stat st {};
    return ::stat(dir.file("CHS16.AUX").c_str(), &st) == 0;
}

void StoreTest::fail(FileOp op, const std::string& name, int error_code) {
    // Captured by value, because the hook is called after this call's arguments are gone.
    rig.dos.set_fault_hook([=](FileOp o, const std::string& path) {
        const bool match = path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
        return o == op && match ? error_code : 0;
    });
}

std::string StoreTest::main_record() const {
    return std::string(reinterpret_cast<const char*>(state.main_view.data()), state.bitmap_bytes());
}

void StoreTest::set_main(const std::string& record) {
    ASSERT_EQ(record.size(), state.bitmap_bytes());
    std::memcpy(state.main_view.data(), record.data(), record.size());
}

::testing::AssertionResult StoreTest::dialog_row_shows(int row, const std::string& gb) {
    return text_shows(rig.surface, row, 1, gb, program.colours().text_fg, program.colours().screen_bg);
}

::testing::AssertionResult StoreTest::dialog_rows_blank(int first, int last) {
    // Rows count from 1 and are 16 dots high: rows 2 to 3 cover y 16 to 47, x 0 to 119.
    return area_is(rig.surface, 0, 16 * (first - 1), 8 * 15 - 1, 16 * last - 1, program.colours().screen_bg);
}

}  // namespace fonedit::testing
