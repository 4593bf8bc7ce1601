// Font libraries of real glyphs (from Unifont) in a temporary font
// directory, found by the program's own discovery, and a fresh headless
// program to open, read, write and switch them. The console is the
// terminal's (no graphics screen), there is no mouse driver.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/library_editor.h"
#include "support/screen_checks.h"

namespace fonedit::testing {

class StoreTest : public ::testing::Test {
protected:
    TempDir dir;
    LibraryEditor editor{dir.path(), LibraryEditor::Settings{false, false}};
    TestRig& rig = editor.rig();
    ProgramProbe program = rig.probe();
    EditorState& state = program.state();

    // The library file of `font` with `records` records (or the given bytes).
    void put_library(int font, int records) { editor.put_library(font, records); }
    void put_file(int font, const std::string& bytes) { editor.put_file(font, bytes); }
    void put_aux(const std::string& bytes) { editor.put_aux(bytes); }
    std::string file_of(int font) const { return editor.file_of(font); }
    std::string aux_file() const { return dir.read_file("CHS16.AUX"); }
    bool aux_exists() const;

    // Discovery as at start-up, then `font` opened as the editor opens it,
    // with the font list's selection on it.
    void open(int font) { ASSERT_NO_THROW(editor.open(font)); }

    // Fails every operation `op` on a file whose name ends in `name`.
    void fail(FileOp op, const std::string& name, int error_code);

    // The main view as a record of this library.
    std::string main_record() const;
    void set_main(const std::string& record);

    template <typename Action>
    int bells_during(Action action) {
        return testing::bells_during(action);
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
