// The undo history on its own, without a program or a screen: steps taken
// back and done again with the views and cursors of their moment, the
// save point that the modified flag follows, the redo steps an edit drops,
// the limit, the memory a step takes, and a change the history never saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "editor/geometry.h"
#include "editor/glyph_edits.h"
#include "support/library_editor.h"

namespace fonedit::testing {
namespace {

// What a step may change, to compare moments with.
struct Views {
    GlyphBitmap main, aux;
    int cursor_x, cursor_y, aux_cursor_x, aux_cursor_y;
    bool operator==(const Views& o) const {
        return main == o.main && aux == o.aux && cursor_x == o.cursor_x && cursor_y == o.cursor_y &&
               aux_cursor_x == o.aux_cursor_x && aux_cursor_y == o.aux_cursor_y;
    }
};

Views views_of(const EditorState& s) {
    return {s.main_view, s.aux_view, s.cursor_x, s.cursor_y, s.aux_cursor_x, s.aux_cursor_y};
}

class History : public ::testing::Test {
protected:
    EditorState s;
    EditHistory history;

    // A 24x24 glyph of real dots in the main view and another in the aux
    // view, as just read.
    void SetUp() override {
        set_up_geometry(s, default_font_table()[kChs24], AuxView::kClear);
        put(s.main_view, glyph_record(kChs24, 3));
        put(s.aux_view, glyph_record(kChs24, 40));
        history.start();
    }
    static void put(GlyphBitmap& view, const std::string& record) { std::copy(record.begin(), record.end(), view.begin()); }

    // One change as one step, modified set as the commands set it.
    void step(const std::function<void(EditorState&)>& change) {
        const EditStep recorded(history, s);
        s.modified = true;
        change(s);
    }
    void flip(int x, int y) {
        step([x, y](EditorState& st) {
            st.cursor_x = static_cast<int16_t>(x);
            st.cursor_y = static_cast<int16_t>(y);
            edits::flip_dot(st.main_view, st.layout, {x, y});
        });
    }
};

// Each kind of change the commands make, undone and redone in turn: the
// views and cursors come back exactly as they were on either side.
TEST_F(History, UndoAndRedoBringBackEachMomentInTurn) {
    const std::vector<std::function<void(EditorState&)>> changes = {
        [](EditorState& st) { edits::flip_dot(st.main_view, st.layout, {5, 6}); },
        [](EditorState& st) { edits::invert_dots(st.main_view, st.layout, {2, 3, 9, 12}); },
        [](EditorState& st) { edits::rotate_glyph(st.main_view, st.layout); },
        [](EditorState& st) {  // F4: both views and both cursors
            edits::exchange_glyphs(st.main_view, st.aux_view, st.layout);
            std::swap(st.cursor_x, st.aux_cursor_x);
            std::swap(st.cursor_y, st.aux_cursor_y);
        },
        [](EditorState& st) {  // a stroke that moves the cursor as it sets dots
            for (int x = 1; x < 20; x += 3) {
                st.cursor_x = static_cast<int16_t>(x);
                edits::put_dot(st.main_view, st.layout, {x, 7}, true);
            }
        },
        [](EditorState& st) { edits::paint_dots(st.main_view, st.layout, {0, 0, 23, 23}, false); },
        [](EditorState& st) {  // F5: the aux view into the main one, with its cursor
            edits::copy_glyph(st.aux_view, st.main_view, st.layout);
            st.cursor_x = st.aux_cursor_x;
            st.cursor_y = st.aux_cursor_y;
        },
    };
    s.cursor_x = 4;
    s.cursor_y = 9;
    s.aux_cursor_x = 17;
    s.aux_cursor_y = 2;
    std::vector<Views> moments{views_of(s)};
    for (const auto& change : changes) {
        step(change);
        moments.push_back(views_of(s));
        ASSERT_FALSE(moments.back() == moments[moments.size() - 2]) << "change " << moments.size() - 1 << " changed nothing";
    }

    for (std::size_t k = changes.size(); k > 0; --k) {
        ASSERT_TRUE(history.undo(s)) << "undo of change " << k;
        EXPECT_TRUE(views_of(s) == moments[k - 1]) << "after undoing change " << k;
    }
    EXPECT_FALSE(history.undo(s)) << "nothing before the glyph as read";
    EXPECT_TRUE(views_of(s) == moments[0]);
    for (std::size_t k = 1; k <= changes.size(); ++k) {
        ASSERT_TRUE(history.redo(s)) << "redo of change " << k;
        EXPECT_TRUE(views_of(s) == moments[k]) << "after redoing change " << k;
    }
    EXPECT_FALSE(history.redo(s));
    EXPECT_TRUE(views_of(s) == moments.back());
}

TEST_F(History, TellsWhetherTheAuxViewChanged) {
    flip(1, 1);
    step([](EditorState& st) { edits::exchange_glyphs(st.main_view, st.aux_view, st.layout); });
    bool aux = false;
    ASSERT_TRUE(history.undo(s, &aux));
    EXPECT_TRUE(aux) << "the exchange";
    ASSERT_TRUE(history.undo(s, &aux));
    EXPECT_FALSE(aux) << "the dot";
    ASSERT_TRUE(history.redo(s, &aux));
    EXPECT_FALSE(aux);
    ASSERT_TRUE(history.redo(s, &aux));
    EXPECT_TRUE(aux);
}

// The modified flag after each action: 'e' an edit, 's' a save, 'u' and
// 'r' undo and redo, 'n' a glyph read.
struct FlagCase {
    const char* name;
    const char* actions;
    const char* modified;  // the flag after each action
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

const FlagCase kFlagCases[] = {
    {"BackToTheGlyphAsRead", "eeuur", "11101"},
    {"BackToTheSaveAndPastIt", "eseuruu", "1010101"},
    {"UndoneEditsAfterASave", "eesuur", "110111"},
    {"EditAfterUndoPastTheSaveLosesIt", "esueuu", "101111"},
    {"EditAfterUndoToTheSaveKeepsIt", "eseeuueuu", "101110101"},
    {"ReadStartsAgain", "eeuneu", "111010"},
    {"SaveWithNothingDone", "seu", "010"},
};

class SavePoint : public History, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SavePoint, TheModifiedFlagFollowsIt) {
    const FlagCase& c = GetParam();
    std::string flags;
    int next_dot = 0;
    for (const char* a = c.actions; *a; ++a) {
        switch (*a) {
            case 'e': flip(next_dot % 24, next_dot / 24), ++next_dot; break;
            case 's': history.mark_saved(), s.modified = false; break;
            case 'u': history.undo(s); break;
            case 'r': history.redo(s); break;
            case 'n': history.start(), s.modified = false; break;
        }
        flags += s.modified ? '1' : '0';
    }
    EXPECT_EQ(flags, c.modified) << c.actions;
}

INSTANTIATE_TEST_SUITE_P(Sequences, SavePoint, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A change that leaves the dots as they were (clearing an empty block)
// still counts as modified, and undoing it clears the flag again.
TEST_F(History, AChangeOfNoDotIsAStepToo) {
    step([](EditorState&) {});
    EXPECT_TRUE(s.modified);
    ASSERT_TRUE(history.undo(s));
    EXPECT_FALSE(s.modified);
}

TEST_F(History, AnEditAfterUndoDropsTheRedoSteps) {
    flip(1, 1);
    const GlyphBitmap first = s.main_view;
    flip(2, 2);
    flip(3, 3);
    history.undo(s);
    history.undo(s);
    EXPECT_EQ(history.redo_steps(), 2u);
    flip(9, 9);
    EXPECT_EQ(history.redo_steps(), 0u);
    EXPECT_FALSE(history.redo(s));
    EXPECT_EQ(history.undo_steps(), 2u);
    ASSERT_TRUE(history.undo(s));
    EXPECT_EQ(s.main_view, first) << "(9, 9) undone, (1, 1) kept, (2, 2) and (3, 3) gone";
}

TEST_F(History, ReadingAGlyphEndsIt) {
    flip(1, 1);
    flip(2, 2);
    history.undo(s);
    history.start();
    EXPECT_FALSE(history.undo(s));
    EXPECT_FALSE(history.redo(s));
    EXPECT_TRUE(history.at_save_point());
}

// Past the limit the oldest steps are forgotten, and with them the glyph
// as read: undoing all that is left no longer clears the flag.
TEST(HistoryLimit, ForgetsTheOldestSteps) {
    EditorState s;
    set_up_geometry(s, default_font_table()[kChs16], AuxView::kClear);
    EditHistory history(3);
    history.start();
    std::vector<GlyphBitmap> moments{s.main_view};
    for (int k = 0; k < 5; ++k) {
        const EditStep step(history, s);
        s.modified = true;
        edits::flip_dot(s.main_view, s.layout, {k, k});
        moments.push_back(s.main_view);
    }
    EXPECT_EQ(history.undo_steps(), 3u);
    for (int k = 5; k > 2; --k) {
        ASSERT_TRUE(history.undo(s));
        EXPECT_EQ(s.main_view, moments[k - 1]);
        EXPECT_TRUE(s.modified);
    }
    EXPECT_FALSE(history.undo(s));
    EXPECT_EQ(s.main_view, moments[2]);
}

// A save point that outlives the forgotten step moves with the steps:
// undoing back to the saved glyph clears the flag there and only there.
TEST(HistoryLimit, ASavePointMovesWhenTheOldestStepIsForgotten) {
    EditorState s;
    set_up_geometry(s, default_font_table()[kChs16], AuxView::kClear);
    EditHistory history(3);
    history.start();
    auto edit = [&](int k) {
        const EditStep step(history, s);
        s.modified = true;
        edits::flip_dot(s.main_view, s.layout, {k, k});
    };
    edit(0);
    edit(1);
    history.mark_saved();
    s.modified = false;
    const GlyphBitmap saved = s.main_view;
    edit(2);
    edit(3);  // the fourth step: the first is forgotten
    ASSERT_EQ(history.undo_steps(), 3u);
    std::string flags;
    while (history.undo(s)) flags += s.modified ? '1' : '0';
    EXPECT_EQ(flags, "101") << "the flag after each undo";
    ASSERT_TRUE(history.redo(s));
    EXPECT_EQ(s.main_view, saved);
    EXPECT_FALSE(s.modified);
}

// Memory grows by the same amount with each step, and a step of the main
// view alone holds little more than its glyph.
TEST_F(History, MemoryIsProportionalToTheSteps) {
    const std::size_t empty = history.memory_bytes();
    for (int k = 0; k < 1000; ++k) flip(k % 24, (k / 24) % 24);
    const std::size_t thousand = history.memory_bytes();
    for (int k = 0; k < 1000; ++k) flip(k % 24, (k / 24) % 24);
    const std::size_t two_thousand = history.memory_bytes();
    EXPECT_EQ(two_thousand - thousand, thousand - empty);
    EXPECT_LE((thousand - empty) / 1000, 2u * kLargestGlyphBytes);
    EXPECT_GE(history.limit(), 1000u);
}

// The main view changed without a step (what no command does): the
// history before that change could not be undone truthfully, so it ends
// there; what the file holds is then unknown.
TEST_F(History, AChangeItNeverSawEndsIt) {
    flip(1, 1);
    edits::flip_dot(s.main_view, s.layout, {7, 7});
    const GlyphBitmap unseen = s.main_view;
    flip(2, 2);
    ASSERT_TRUE(history.undo(s));
    EXPECT_EQ(s.main_view, unseen);
    EXPECT_TRUE(s.modified);
    EXPECT_FALSE(history.undo(s));
}

}  // namespace
}  // namespace fonedit::testing
