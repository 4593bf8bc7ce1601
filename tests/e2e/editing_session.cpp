/*
 * Runs a finished plan in the real editor on copies of the sample libraries, then checks exit
 * status, screenshots, bells and the save question on leaving. Expected glyphs come from the
 * original samples, so what the editor writes cannot affect them.
 */
#include "e2e/editing_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "e2e/screen_expect.h"
#include "ui/texts.h"

namespace fonedit::e2e {

bool file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

Session::Session() {
    for (const SampleLibrary* lib : {&kChs16, &kAsc, &kCha24, &kChs24}) copy_sample(lib->file, fonts.path());
}

std::string Session::record(const SampleLibrary& lib, int index) const {
    // Records lie end to end: at 16 by 16 dots each takes 32 bytes, so index 3 starts at byte 96.
    return read_file(sample_path(lib.file)).substr(static_cast<size_t>(index) * lib.record_bytes(), lib.record_bytes());
}

GlyphSource Session::glyphs() const {
    // Captures this, so the Session must outlive any Plan using the source.
    return [this](const SampleLibrary& lib, int index) {
        return picture_from_record(record(lib, index), lib.width, lib.height, lib.print_layout);
    };
}

RunResult Session::run(Plan& plan) {
    // Comes first because script() also sets the leave_shot path checked below.
    const std::string script = plan.script();
    const RunResult r = run_editor({"--font-dir", fonts.path()}, script, work.path());
    EXPECT_EQ(r.status, 0) << r.err;
    for (const Plan::Checkpoint& c : plan.checkpoints()) {
        SCOPED_TRACE("after " + c.label);
        expect_screen_matches(read_png(c.shot), c.expected);
    }
    EXPECT_EQ(r.bells(), plan.model().bells);
    EXPECT_EQ(file_exists(plan.leave_shot()), plan.expects_save_question())
        << "the save question on leaving shows whether the glyph counts as modified";
    if (plan.expects_save_question() && file_exists(plan.leave_shot())) {
        EXPECT_EQ(text_mismatches(read_png(plan.leave_shot()), 12, 1, texts::kAskSave, 14, 0), 0);
    }
    return r;
}

}  // namespace fonedit::e2e
