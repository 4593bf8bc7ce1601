// Font libraries of real glyphs (from Unifont) in a temporary font
// directory, found by the program's own discovery, and a fresh headless
// program to open, read, write and switch them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/test_rig.h"

namespace fonedit::testing {

// A record of real dots for library `font` (its size and arrangement):
// the k-th CJK ideograph for the Hanzi libraries, ASCII character k for
// ASC12x24, scaled from Unifont.
std::string glyph_record(int font, int k);
// `records` such records one after the other, as a library file holds them.
std::string library_file(int font, int records);

// Equal byte strings; otherwise the lengths and the first difference.
::testing::AssertionResult same_bytes(const std::string& actual, const std::string& expected);

class StoreTest : public ::testing::Test {
protected:
    TempDir dir;
    TestRig rig{dir.path(), false};
    ProgramProbe program = rig.probe();
    EditorState& state = rig.probe().state();

    // The library file of `font` with `records` records (or the given bytes).
    void put_library(int font, int records);
    void put_file(int font, const std::string& bytes);
    void put_aux(const std::string& bytes);
    std::string file_of(int font) const;
    std::string aux_file() const { return dir.read_file("CHS16.AUX"); }
    bool aux_exists() const;

    // Discovery as at start-up, then `font` opened as the editor opens it,
    // with the font list's selection on it.
    void open(int font);

    // Fails every operation `op` on a file whose name ends in `name`.
    void fail(FileOp op, const std::string& name, int error_code);

    // The main view as a record of this library.
    std::string main_record() const;
    void set_main(const std::string& record);

    // Bells sounded while `action` runs.
    template <typename Action>
    int bells_during(Action action) {
        ::testing::internal::CaptureStderr();
        action();
        const std::string err = ::testing::internal::GetCapturedStderr();
        int n = 0;
        for (char c : err) n += c == '\a';
        return n;
    }

    // Runs `action` until the key script runs dry, leaving the screen as
    // it was while the program waited for the next key.
    template <typename Action>
    void until_keys_run_out(Action action) {
        ::testing::internal::CaptureStderr();
        EXPECT_THROW(action(), InputExhausted);
        ::testing::internal::GetCapturedStderr();
    }

    // Does text row `row` from column 1 show `gb` (GB2312) in text_fg on screen_bg?
    ::testing::AssertionResult dialog_row_shows(int row, const std::string& gb);
    // Are rows first..last, columns 1 to 15, blank?
    ::testing::AssertionResult dialog_rows_blank(int first, int last);
};

}  // namespace fonedit::testing
