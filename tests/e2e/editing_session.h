// The sample libraries the editing tests work on and a run of the real
// editor on a Plan: a work directory with the four libraries, the glyphs
// as the files hold them before the run, and the checks of every
// screenshot, the bells and the save question on leaving.
#pragma once

#include <functional>
#include <string>

#include "e2e/e2e_support.h"
#include "e2e/editing_plan.h"
#include "support/files.h"

namespace fonedit::e2e {

// 永 in the Hanzi libraries, R in the ASCII one: asymmetric both ways.
inline const SampleLibrary kChs16{"CHS16.FON", 0, 16, 16, false, "key F2\ntext 永\n", 4731};
inline const SampleLibrary kAsc{"ASC12x24.FON", 1, 12, 24, true, "key F2\nkey R\nkey Enter\n", 82};
inline const SampleLibrary kCha24{"CHA24.FON", 2, 24, 24, false, "key F2\ntext ※\n", 88};
inline const SampleLibrary kChs24{"CHS24.FON", 3, 24, 24, false, "key F2\ntext 永\n", 3321};
// One library of each glyph shape.
inline const SampleLibrary kWorked[] = {kChs16, kAsc, kChs24};

bool file_exists(const std::string& path);

// A step's effect on the model: one of the model's own edits.
using Effect = void (EditorModel::*)();
inline std::function<void(EditorModel&)> does(Effect effect) {
    return [effect](EditorModel& m) { (m.*effect)(); };
}

struct Session {
    testing::TempDir work, fonts;
    Session();
    // The record of GlyphIndex `index` as the sample file holds it.
    std::string record(const SampleLibrary& lib, int index) const;
    GlyphSource glyphs() const;
    // Runs the plan and compares every screenshot, the bells and the save
    // question on leaving with the plan's model.
    RunResult run(Plan& plan);
};

}  // namespace fonedit::e2e
