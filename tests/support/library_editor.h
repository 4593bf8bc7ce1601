// A font directory of libraries of real glyphs (from Unifont) and a fresh
// headless program that opens one of them through its own code: the
// discovery of start-up, the font list's selection on it and the editor's
// opening. What the editor, store, robustness and benchmark tests stand on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/files.h"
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

class LibraryEditor {
public:
    struct Settings {
        bool mouse = true;     // a mouse driver is there (else as --no-mouse)
        bool graphics = true;  // the console on the graphics screen, as in the editor
    };

    // On a font directory of its own, empty until put_* fill it.
    explicit LibraryEditor(Settings settings);
    LibraryEditor() : LibraryEditor(Settings{}) {}
    // On the caller's font directory.
    LibraryEditor(const std::string& font_dir, Settings settings);

    const std::string& dir() const { return dir_; }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    void put_library(int font, int records);
    void put_file(int font, const std::string& bytes);
    void put_aux(const std::string& bytes);
    std::string file_of(int font) const;

    // Discovery as at start-up, the font list's selection on `font`, and
    // the library opened as the editor opens it; throws when it cannot be.
    ProgramProbe open(int font);
    // A fresh program on the directory, as a new run of the editor.
    void restart();
    // `records` records of `font` written, then opened in a fresh program.
    ProgramProbe open_new(int font, int records);
    // The bytes of the open library's file.
    std::string file_bytes() { return file_of(program().state().current_font); }

    TestRig& rig() { return *rig_; }
    ProgramProbe program() { return rig_->probe(); }

private:
    std::unique_ptr<TempDir> own_dir_;
    std::string dir_;
    Settings settings_;
    std::unique_ptr<TestRig> rig_;
};

// The BEL bytes the headless bell writes on standard error while `action` runs.
template <typename Action>
int bells_during(Action action) {
    ::testing::internal::CaptureStderr();
    try {
        action();
    } catch (...) {
        ::testing::internal::GetCapturedStderr();  // end the capture before the error goes on
        throw;
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    int n = 0;
    for (char c : err) n += c == '\a';
    return n;
}

}  // namespace fonedit::testing
