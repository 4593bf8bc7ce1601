// Undo and redo through the real editor on real glyphs of three sample
// libraries: every command that changes the glyph undone and redone, each
// screen read back against the model and compared pixel for pixel with the
// screen before the command, with a fresh draw of the same dots and with
// the screen after it; the modified flag and the save questions across a
// save; the history ending where another glyph is read; a thousand steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/editing_plan.h"
#include "e2e/editing_session.h"

namespace fonedit::e2e {
namespace {

// Pixels that differ. Against a full redraw two places are left out: the
// clock (row 1, columns 11 to 15), which the redraw blanks until its minute
// changes, and the first pixel line of row 25, where a 24-dot grid's
// bottom frame and the block hint overlap and whichever was drawn last
// shows.
int differing_pixels(const Screenshot& a, const Screenshot& b, bool against_a_redraw = false) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (against_a_redraw && ((y < 16 && x >= 80 && x < 160) || y == 24 * 16)) continue;
            n += a.at(x, y) != b.at(x, y);
        }
    return n;
}

// The model as it was at `moment`, for what a step brings back: the views,
// the cursors and the flag; the block, the clipboard and the bells are the
// present's, which undo does not touch.
void back_to(EditorModel& m, const EditorModel& moment) {
    m.main = moment.main;
    m.aux = moment.aux;
    m.cursor_x = moment.cursor_x;
    m.cursor_y = moment.cursor_y;
    m.aux_cursor_x = moment.aux_cursor_x;
    m.aux_cursor_y = moment.aux_cursor_y;
    m.modified = moment.modified;
}

// The checkpoints of one command undone and redone, to compare afterwards.
struct UndoShots {
    std::string label;
    std::size_t before, after, undone, redone, undone_again, redone_by_shift, undone_last, fresh;
};

// The command (one step, ending with its own checkpoint), then Ctrl-Z,
// Ctrl-Y, Ctrl-Z, Ctrl-Shift-Z, Ctrl-Z, and last a full redraw (Enter).
UndoShots undo_and_redo(Plan& p, const std::string& label, const std::function<void(Plan&)>& command) {
    UndoShots s;
    s.label = label;
    auto last = [&p] { return p.checkpoints().size() - 1; };
    p.keys("", label + ": before", nullptr);
    s.before = last();
    const EditorModel before = p.model();
    command(p);
    s.after = last();
    const EditorModel after = p.model();
    auto undo = [&before](EditorModel& m) { back_to(m, before); };
    auto redo = [&after](EditorModel& m) { back_to(m, after); };
    auto shot = [&](const char* keys, const char* what, const std::function<void(EditorModel&)>& effect) {
        p.keys(keys, label + ": " + what, effect);
        return last();
    };
    s.undone = shot("Ctrl-Z", "undone", undo);
    s.redone = shot("Ctrl-Y", "redone", redo);
    s.undone_again = shot("Ctrl-Z", "undone again", undo);
    s.redone_by_shift = shot("Shift+Ctrl-Z", "redone with Ctrl-Shift-Z", redo);
    s.undone_last = shot("Ctrl-Z", "undone a third time", undo);
    s.fresh = shot("Enter", "drawn afresh", nullptr);
    return s;
}

void expect_same_screens(const Plan& p, const UndoShots& s) {
    SCOPED_TRACE(s.label);
    auto shot = [&p](std::size_t k) { return read_png(p.checkpoints()[k].shot); };
    const Screenshot before = shot(s.before), after = shot(s.after);
    EXPECT_GT(differing_pixels(before, after), 0) << "the command changed nothing on the screen";
    EXPECT_EQ(differing_pixels(shot(s.undone), before), 0) << "undo gives back the screen before the command";
    EXPECT_EQ(differing_pixels(shot(s.redone), after), 0) << "redo gives back the screen after it";
    EXPECT_EQ(differing_pixels(shot(s.undone_again), before), 0);
    EXPECT_EQ(differing_pixels(shot(s.redone_by_shift), after), 0);
    const Screenshot undone = shot(s.undone_last);
    EXPECT_EQ(differing_pixels(undone, before), 0);
    EXPECT_EQ(differing_pixels(undone, shot(s.fresh), true), 0) << "undo's screen is a fresh draw of its dots";
}

std::function<void(EditorModel&)> shift(bool insert, const std::string& direction) {
    return [=](EditorModel& m) {
        ++m.bells;  // the mode begins with the bell
        m.shift(insert, direction);
    };
}

// Each command that changes the main view, as one step, after what it
// needs first.
struct UndoCase {
    const char* name;
    void (*prepare)(Plan&);
    void (*command)(Plan&);
};

void PrintTo(const UndoCase& c, std::ostream* out) { *out << c.name; }

void at_3_5(Plan& p) { p.move_to(3, 5); }
void block_2_3_to_6_9(Plan& p) {
    p.move_to(2, 3);
    p.quietly("F6", does(&EditorModel::toggle_block_mark));
    p.move_to(6, 9);
    p.keys("F6", "block marked", does(&EditorModel::toggle_block_mark));
}

const UndoCase kUndoCases[] = {
    {"Space", at_3_5, [](Plan& p) { p.keys("Space", "Space", does(&EditorModel::toggle_dot)); }},
    {"ShiftArrow",
     [](Plan& p) {
         p.move_to(3, 5);
         p.quietly("Space", does(&EditorModel::toggle_dot));  // a set dot to draw from, or a clear one
     },
     [](Plan& p) {
         p.keys("Shift+Right", "Shift+Right", [](EditorModel& m) {
             const bool from = m.main.at(m.cursor_x, m.cursor_y);
             m.cursor_x += 1;
             m.main.set(m.cursor_x, m.cursor_y, from);
             m.modified = true;
         });
     }},
    {"Invert", nullptr, [](Plan& p) { p.keys("Shift-F5", "invert", does(&EditorModel::invert_dots)); }},
    {"Fill", nullptr, [](Plan& p) { p.keys("Shift-F6", "fill", does(&EditorModel::fill_dots)); }},
    {"Clear", nullptr, [](Plan& p) { p.keys("Shift-F8", "clear", does(&EditorModel::clear_dots)); }},
    {"Mirror", nullptr, [](Plan& p) { p.keys("Shift-F7", "mirror", does(&EditorModel::mirror_dots)); }},
    {"BlockInvert", block_2_3_to_6_9, [](Plan& p) { p.keys("Shift-F5", "block inverted", does(&EditorModel::invert_dots)); }},
    {"Rotate", nullptr, [](Plan& p) { p.keys("F7", "rotate", does(&EditorModel::rotate_glyph)); }},
    {"Restore",
     [](Plan& p) {
         p.keys("Shift-F6", "filled", does(&EditorModel::fill_dots));
     },
     [](Plan& p) { p.keys("Shift-F2", "restore", does(&EditorModel::restore_glyph)); }},
    {"Cut", block_2_3_to_6_9, [](Plan& p) { p.keys("Shift-F3", "cut", does(&EditorModel::cut_block)); }},
    {"Paste",
     [](Plan& p) {
         p.quietly("Shift-F4", does(&EditorModel::copy_block));
         p.move_to(3, 2);
     },
     [](Plan& p) { p.keys("F8", "paste", does(&EditorModel::paste_block)); }},
    {"InsertRowUp", [](Plan& p) { p.move_to(5, 6); }, [](Plan& p) { p.keys("F9 Up Esc", "F9 Up", shift(true, "Up")); }},
    {"RemoveColumnRight", [](Plan& p) { p.move_to(5, 6); },
     [](Plan& p) { p.keys("Shift-F9 Right Esc", "Shift-F9 Right", shift(false, "Right")); }},
    {"Exchange", at_3_5, [](Plan& p) { p.keys("F4", "exchange", does(&EditorModel::exchange_views)); }},
    {"AuxIntoMain",
     [](Plan& p) {
         p.move_to(3, 5);
         p.keys("F4", "parked", does(&EditorModel::exchange_views));
         p.keys("Shift-F6", "filled", does(&EditorModel::fill_dots));
     },
     [](Plan& p) { p.keys("F5", "aux into main", does(&EditorModel::copy_aux_to_main)); }},
    {"LeftStroke", [](Plan& p) { p.point_at_pixel(p.cell_px(1), p.cell_py(1), "pointer over (1, 1)"); },
     [](Plan& p) { p.stroke("left", {{2, 6}, {3, 6}, {8, 6}, {8, 9}}, "left stroke"); }},
    {"RightStroke", [](Plan& p) { p.point_at_pixel(p.cell_px(1), p.cell_py(1), "pointer over (1, 1)"); },
     [](Plan& p) { p.stroke("right", {{0, 10}, {1, 10}, {2, 11}, {7, 11}, {5, 12}}, "right stroke"); }},
};

struct UndoableCommands : ::testing::TestWithParam<std::tuple<UndoCase, SampleLibrary>> {};

TEST_P(UndoableCommands, AreUndoneAndRedoneAsFreshDrawsOfTheirDots) {
    const auto& [c, lib] = GetParam();
    Session session;
    Plan plan(session.work.path(), lib, session.glyphs());
    if (c.prepare) c.prepare(plan);
    const UndoShots shots = undo_and_redo(plan, c.name, c.command);
    session.run(plan);
    expect_same_screens(plan, shots);
    EXPECT_TRUE(read_file(session.fonts.file(lib.file)) == read_file(sample_path(lib.file)))
        << "nothing is written without a save";
}

std::string case_name(const ::testing::TestParamInfo<UndoableCommands::ParamType>& info) {
    const std::string file = std::get<1>(info.param).file;
    return std::string(std::get<0>(info.param).name) + "_" + file.substr(0, file.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoableCommands,
                         ::testing::Combine(::testing::ValuesIn(kUndoCases), ::testing::ValuesIn(kWorked)), case_name);

// ---- the bell when there is nothing to undo or redo ----

struct NothingToUndo : ::testing::TestWithParam<SampleLibrary> {};

TEST_P(NothingToUndo, RingsTheBellAndChangesNothing) {
    Session session;
    Plan plan(session.work.path(), GetParam(), session.glyphs());
    auto bell = [](EditorModel& m) { ++m.bells; };
    plan.keys("Ctrl-Z", "nothing to undo", bell);
    plan.keys("Ctrl-Y Shift+Ctrl-Z", "nothing to redo", [&](EditorModel& m) { m.bells += 2; });
    plan.move_to(4, 4);
    plan.keys("Space Ctrl-Z Ctrl-Z", "one step undone, then none left", [&](EditorModel& m) { ++m.bells; });
    plan.keys("Ctrl-Y Ctrl-Y", "one step redone, then none left", [&](EditorModel& m) {
        m.toggle_dot();
        ++m.bells;
    });
    session.run(plan);
}

INSTANTIATE_TEST_SUITE_P(Libraries, NothingToUndo, ::testing::ValuesIn(kWorked),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 5); });

// ---- the save point: the modified flag, the questions and the file ----

// Space at (1, 1) and (2, 2), F3 between them or not, then undo and redo:
// leaving asks whether to save only while the glyph differs from the file
// (the plan's last check), and PgDn likewise.
struct SaveCase {
    const char* name;
    bool save_between;
    int undos;
    int redos;
    bool then_pgdn;  // PgDn, answered only if it asks
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

const SaveCase kSaveCases[] = {
    {"BothUndoneIsTheGlyphAsRead", false, 2, 0, false},
    {"UndoneToTheSave", true, 1, 0, false},
    {"UndoneToTheSaveThenPgDnAsksNothing", true, 1, 0, true},
    {"UndonePastTheSave", true, 2, 0, false},
    {"UndonePastTheSaveThenPgDnAsks", true, 2, 0, true},
    {"RedoneToTheSave", true, 2, 1, false},
    {"RedonePastTheSave", true, 1, 1, false},
};

struct UndoAcrossASave : ::testing::TestWithParam<SaveCase> {};

TEST_P(UndoAcrossASave, TheFlagFollowsTheSavePoint) {
    const SaveCase& c = GetParam();
    const SampleLibrary& lib = kChs24;
    Session session;
    Plan plan(session.work.path(), lib, session.glyphs());
    // The model just before and just after each of the two steps.
    std::vector<EditorModel> before, after;
    const Dot dots[] = {{1, 1}, {2, 2}};
    for (const Dot& d : dots) {
        plan.move_to(d.x, d.y);
        before.push_back(plan.model());
        plan.keys("Space", "a dot", does(&EditorModel::toggle_dot));
        if (c.save_between && after.empty()) plan.save_in_place();
        after.push_back(plan.model());
    }
    const std::size_t saved_at = c.save_between ? 1 : 0;  // steps done when the file matched
    std::size_t at = 2;
    auto go = [&](const EditorModel& moment, std::size_t now) {
        return [&moment, now, saved_at](EditorModel& m) {
            back_to(m, moment);
            m.modified = now != saved_at;
        };
    };
    for (int k = 0; k < c.undos; ++k, --at) plan.keys("Ctrl-Z", "undo", go(before[at - 1], at - 1));
    for (int k = 0; k < c.redos; ++k, ++at) plan.keys("Ctrl-Y", "redo", go(after[at], at + 1));
    if (c.then_pgdn) plan.next_glyph();  // answered only when the model counts the glyph as modified
    session.run(plan);

    std::string expected = read_file(sample_path(lib.file));
    if (c.save_between) {
        const std::size_t offset = static_cast<std::size_t>(lib.pick_index) * lib.record_bytes();
        expected.replace(offset, lib.record_bytes(), plan.saved_record());
    }
    EXPECT_TRUE(read_file(session.fonts.file(lib.file)) == expected) << "the file holds what was saved, no more";
}

INSTANTIATE_TEST_SUITE_P(Sequences, UndoAcrossASave, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the history ends where another glyph is read ----

struct EndingCase {
    const char* name;
    void (*leave)(Plan&);
    bool history_kept;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

const EndingCase kEndings[] = {
    {"PgDn", [](Plan& p) { p.next_glyph(); }, false},
    {"F2", [](Plan& p) { p.pick_worked_glyph(); }, false},
    {"FontSwitch", [](Plan& p) { p.switch_library(kChs16); }, false},
    {"EscAtThePgDnQuestion", [](Plan& p) { p.keys("PgDn Esc", "stayed", nullptr); }, true},
    {"EscAtTheF2Question", [](Plan& p) { p.keys("F2 Esc", "stayed", nullptr); }, true},
    {"EscInTheF2Entry", [](Plan& p) { p.keys("F2 n Esc", "picked nothing", nullptr); }, true},
};

struct HistoryEnding : ::testing::TestWithParam<EndingCase> {};

TEST_P(HistoryEnding, AtANewGlyphButNotBeforeIt) {
    const EndingCase& c = GetParam();
    Session session;
    Plan plan(session.work.path(), kChs24, session.glyphs());
    plan.move_to(3, 3);
    const EditorModel read = plan.model();
    plan.keys("Space", "a dot", does(&EditorModel::toggle_dot));
    c.leave(plan);
    if (c.history_kept) {
        plan.keys("Ctrl-Z", "the dot undone", [&](EditorModel& m) { back_to(m, read); });
    } else {
        plan.keys("Ctrl-Z", "nothing to undo in the new glyph", [](EditorModel& m) { ++m.bells; });
    }
    session.run(plan);
}

INSTANTIATE_TEST_SUITE_P(Moves, HistoryEnding, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a thousand steps, undone one by one ----

TEST(ThousandSteps, AreUndoneInTurnBackToTheGlyphAsRead) {
    Session session;
    Plan plan(session.work.path(), kChs24, session.glyphs());
    const std::size_t read_shot = plan.checkpoints().size() - 1;
    const int w = kChs24.width, h = kChs24.height;
    std::vector<EditorModel> moments{plan.model()};
    // Space, then one step right and down: 1,000 dots along the diagonals.
    std::string keys;
    for (int k = 0; k < 1000; ++k) keys += " Space Right Down";
    plan.quietly(keys, [&](EditorModel& m) {
        for (int k = 0; k < 1000; ++k) {
            m.toggle_dot();
            moments.push_back(m);  // the cursor of a step's moment is where it was made
            m.cursor_x = (m.cursor_x + 1) % w;
            m.cursor_y = (m.cursor_y + 1) % h;
        }
    });
    plan.keys("", "1,000 dots", nullptr);
    auto undo = [&](int from, int count) {
        std::string names;
        for (int k = 0; k < count; ++k) names += " Ctrl-Z";
        plan.keys(names, std::to_string(from - count) + " steps left", [&, from, count](EditorModel& m) {
            const EditorModel& moment = moments[static_cast<std::size_t>(from - count)];
            back_to(m, moment);
            // Undoing step k puts the cursor where step k was made.
            m.cursor_x = moments[static_cast<std::size_t>(from - count + 1)].cursor_x;
            m.cursor_y = moments[static_cast<std::size_t>(from - count + 1)].cursor_y;
        });
    };
    undo(1000, 1);
    undo(999, 499);
    undo(500, 500);
    const std::size_t all_undone = plan.checkpoints().size() - 1;
    plan.keys("Ctrl-Z", "nothing left to undo", [](EditorModel& m) { ++m.bells; });
    session.run(plan);

    EXPECT_FALSE(plan.model().modified);
    EXPECT_EQ(differing_pixels(read_png(plan.checkpoints()[all_undone].shot),
                               read_png(plan.checkpoints()[read_shot].shot)),
              0)
        << "all undone, the screen is the one of the glyph as read";
}

}  // namespace
}  // namespace fonedit::e2e
