// F3: the save dialog's questions, refusals and writes, on real files.
#include <sys/stat.h>

#include <cstdio>

#include "store/store_fixture.h"
#include "ui/texts.h"

namespace fonedit::testing {
namespace {

// The dialog is driven by queued keys, and judged by its screen rows, the library file and the
// modified flag. A test calls edit() first, which opens a library, stands on a record with a
// changed glyph and keeps the file's bytes in `before`; then it queues keys and runs the save
// command or the question that leads to it. Where the screen must be seen in the middle of the
// dialog, the keys are left to run out there. Where it must run to its end, an empty queue
// afterwards shows that every key was asked for. This helper builds the expected row text from the
// program's own format strings.
std::string formatted(const char* format, int a, int b = 0) {
    char text[81];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

class SaveDialog : public StoreTest {
protected:
    // Opens `font` (a full CHS16, 256 ASCII codes, or `records` 24-dot
    // records) and stands on `index` with a changed glyph.
    void edit(int font, int32_t index, int records = 6768) {
        // Only the 24-dot libraries take their size from `records`; for CHS16 and the ASCII
        // library the argument is ignored, which is why their cases below can pass 0.
        put_library(font, font == kChs16 ? 8178 : font == kAsc12x24 ? 256 : records);
        open(font);
        state.glyph_index = index;
        // Zone and position come from the code, not the index. In the library that starts at zone
        // 16, index 7 is code 1410 + 7 = 1417, which is zone 1417 / 94 + 1 = 16, position 1417 %
        // 94 + 1 = 8.
        const int code = index + program.font().first_index;
        state.current_qu = static_cast<int16_t>(code / kZoneSize + 1);
        state.current_wei = static_cast<int16_t>(code % kZoneSize + 1);
        if (code < 0) {  // what the code entry leaves for a zone before the file
            state.current_qu = 10;
            state.current_wei = 1;
        }
        // The glyph in the view is number 4321, which is not the number of any index these tests
        // stand on, so the view differs from the record it would be saved over.
        set_main(glyph_record(font, 4321));
        state.modified = 1;
        // Taken last, once the library is on disk and opened; written_at() and the checks for an
        // untouched file compare with it.
        before = file_of(font);
    }
    std::string written_at(int font, int32_t index) const {
        std::string want = before;
        // An index equal to the record count is allowed: the position is then the end of the
        // string, nothing is replaced and the glyph is appended. The case that grows the library
        // by record 6768 depends on this.
        want.replace(static_cast<std::size_t>(index) * state.bitmap_bytes, state.bitmap_bytes,
                     glyph_record(font, 4321));
        return want;
    }
    std::string before;
};

TEST_F(SaveDialog, OffersTheCurrentCode) {
    edit(kChs16, 1410);
    // With no keys queued the command stops at its first question, which stays on screen.
    until_keys_run_out([&] { program.save_glyph_command(); });
    EXPECT_TRUE(dialog_row_shows(11, formatted(texts::kSaveAtQuWei, 16, 1)));
    EXPECT_TRUE(dialog_row_shows(12, texts::kYesNo));
}

TEST_F(SaveDialog, OffersTheAsciiCodeInFourDigits) {
    edit(kAsc12x24, 65);
    until_keys_run_out([&] { program.save_glyph_command(); });
    EXPECT_TRUE(dialog_row_shows(11, formatted(texts::kSaveAtCode, 65)));
    // Checks the digits apart from the format string, since the line above builds its expected
    // text with the same format as the dialog.
    EXPECT_EQ(formatted(texts::kSaveAtCode, 65).substr(9), "0065 ");
}

class ConfirmKey : public SaveDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConfirmKey, WritesAtTheGlyphsOwnPositionAndClearsTheDialog) {
    edit(kChs16, 1410);
    rig.keys(std::string("key ") + GetParam() + "\n");
    program.save_glyph_command();
    EXPECT_TRUE(same_bytes(file_of(kChs16), written_at(kChs16, 1410)));
    // States the offset as a plain number, 1410 * 32 = 45120, so that the check does not rest on
    // the index arithmetic in written_at().
    EXPECT_EQ(file_of(kChs16).substr(45120, 32), glyph_record(kChs16, 4321));
    EXPECT_EQ(state.modified, 0);
    EXPECT_TRUE(dialog_rows_blank(11, 14));
}

INSTANTIATE_TEST_SUITE_P(Keys, ConfirmKey, ::testing::Values("Enter", "y", "Y"));

// Out-of-range targets: the message and a key, nothing written, still modified.
struct RefusalCase {
    const char* name;
    int font;
    int records;
    int32_t index;
    const char* keys;
    const char* message;
};

class Refusal : public SaveDialog, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ShowsWhyAndWritesNothing) {
    const RefusalCase& c = GetParam();
    edit(c.font, c.index, c.records);

    rig.keys(c.keys);
    // The first run has no key for the end of the report, so it stops with the message on screen.
    until_keys_run_out([&] { program.save_glyph_command(); });
    EXPECT_TRUE(dialog_row_shows(12, c.message));
    EXPECT_TRUE(dialog_row_shows(13, texts::kPressKeyBack));

    // The second run repeats the same keys and adds one that ends the report. It can start from
    // the same state because a refusal changes neither the file nor the glyph.
    rig.keys(std::string(c.keys) + "key Space\n");
    program.save_glyph_command();
    EXPECT_TRUE(rig.input.empty());
    EXPECT_TRUE(dialog_rows_blank(11, 13));
    EXPECT_TRUE(same_bytes(file_of(c.font), before));
    EXPECT_EQ(state.modified, 1);
}

// Zone 95 is refused before a position is asked for, so its keys end there. Zone 15 position 94 is
// code 14 * 94 + 93 = 1409, index -1 in a library from zone 16. The symbols library has 12 * 94 =
// 1128 records and zone 13 position 1 is index 1128, one past its end: unlike the 24-dot Song
// library it may not grow.
INSTANTIATE_TEST_SUITE_P(
    Targets, Refusal,
    ::testing::Values(
        RefusalCase{"Zone95", kChs16, 0, 1410, "key n\ntext 95\nkey Enter\n", texts::kBadQuWei},
        RefusalCase{"Zone0", kChs16, 0, 1410, "key n\ntext 0\nkey Enter\n", texts::kBadQuWei},
        RefusalCase{"Position95", kChs16, 0, 1410, "key n\ntext 16\nkey Enter\ntext 95\nkey Enter\n",
                    texts::kBadQuWei},
        RefusalCase{"Zone15InSong24", kChs24, 6768, 0, "key n\ntext 15\nkey Enter\ntext 94\nkey Enter\n",
                    texts::kBadCode},
        RefusalCase{"PastTheEndOfSymbols24", kCha24, 1128, 0, "key n\ntext 13\nkey Enter\ntext 1\nkey Enter\n",
                    texts::kBadCode},
        RefusalCase{"AsciiCode256", kAsc12x24, 0, 65, "key n\ntext 256\nkey Enter\n", texts::kBadCode},
        RefusalCase{"NegativeAsciiCode", kAsc12x24, 0, 65, "key n\ntext -5\nkey Enter\n", texts::kBadCode},
        RefusalCase{"CurrentGlyphBeforeZone16", kChs24, 6768, -564, "key Enter\n", texts::kBadCode}),
    [](const auto& info) { return std::string(info.param.name); });

// Another target: the dialog asks again for it, as often as the user changes it.
struct TargetCase {
    const char* name;
    int font;
    int32_t index;
    const char* keys;
    int32_t written;  // -1: nothing
    // Differs from the starting index only for the ASCII library, which moves to the typed code
    // even when the save is then left with Esc.
    int32_t index_after;
};

class OtherTarget : public SaveDialog, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(OtherTarget, IsConfirmedAtTheRepeatedQuestion) {
    const TargetCase& c = GetParam();
    edit(c.font, c.index);
    rig.keys(c.keys);
    program.save_glyph_command();
    EXPECT_TRUE(rig.input.empty());
    EXPECT_TRUE(same_bytes(file_of(c.font), c.written < 0 ? before : written_at(c.font, c.written)));
    EXPECT_EQ(state.modified, c.written < 0 ? 1 : 0);
    EXPECT_EQ(state.glyph_index, c.index_after);
}

// Zone 20 position 5 is index (20 - 16) * 94 + 4 = 380, zone 21 position 1 is 5 * 94 = 470, and
// zone 88 position 1 is 72 * 94 = 6768, the first record past the end. In ChangedTwice the key x
// neither confirms nor cancels, so it leads to another round of entry.
INSTANTIATE_TEST_SUITE_P(
    Keys, OtherTarget,
    ::testing::Values(
        TargetCase{"EscAtFirstQuestion", kChs24, 7, "key Esc\n", -1, 7},
        TargetCase{"Zone20Pos5", kChs24, 7, "key n\ntext 20\nkey Enter\ntext 5\nkey Enter\nkey Enter\n", 380, 7},
        TargetCase{"ChangedTwice", kChs24, 7,
                   "key n\ntext 20\nkey Enter\ntext 5\nkey Enter\n"
                   "key x\ntext 21\nkey Enter\ntext 1\nkey Enter\nkey y\n",
                   470, 7},
        TargetCase{"EscAtZone", kChs24, 7, "key n\nkey Esc\n", -1, 7},
        TargetCase{"EscAtPosition", kChs24, 7, "key n\ntext 20\nkey Enter\nkey Esc\n", -1, 7},
        TargetCase{"PastTheEndOfSong24Grows", kChs24, 7, "key n\ntext 88\nkey Enter\ntext 1\nkey Enter\nkey Enter\n",
                   6768, 7},
        TargetCase{"AsciiCode66", kAsc12x24, 65, "key n\ntext 66\nkey Enter\nkey Enter\n", 66, 66},
        TargetCase{"AsciiCode66ThenEsc", kAsc12x24, 65, "key n\ntext 66\nkey Enter\nkey Esc\n", -1, 66}),
    [](const auto& info) { return std::string(info.param.name); });

// The ASCII library follows the code typed in the dialog: left there with
// Esc, the glyph counts as modified where it differs from that record.
TEST_F(SaveDialog, AsciiGlyphLeftAtATypedCodeIsModifiedWhereItDiffersFromItsRecord) {
    for (const bool same : {false, true}) {
        SCOPED_TRACE(same ? "the view is record 66" : "the view differs from record 66");
        state.modified = 0;  // the opening asks nothing
        edit(kAsc12x24, 65);
        // The view is made equal to record 66, at byte 66 * 36, not to record 65 where the editor
        // stands: what counts is the record of the code typed.
        if (same) set_main(file_of(kAsc12x24).substr(66 * 36, 36));
        // Must come after edit(), which sets the flag; a 1 at the end then comes from the
        // comparison with record 66.
        state.modified = 0;  // saved, say, at 65
        rig.keys("key n\ntext 66\nkey Enter\nkey Esc\n");
        program.save_glyph_command();
        EXPECT_EQ(state.glyph_index, 66);
        EXPECT_EQ(state.modified, same ? 0 : 1);
        EXPECT_TRUE(same_bytes(file_of(kAsc12x24), before));
    }
}

TEST_F(SaveDialog, RepeatedQuestionNamesTheNewTarget) {
    edit(kChs24, 7);
    rig.keys("key n\ntext 20\nkey Enter\ntext 5\nkey Enter\n");
    // The keys end after the new target is entered, so what is on screen is the second question.
    until_keys_run_out([&] { program.save_glyph_command(); });
    EXPECT_TRUE(dialog_row_shows(11, formatted(texts::kSaveAtQuWei, 20, 5)));
}

TEST_F(SaveDialog, SaveIntoTheAuxFileLeavesTheDialogOnScreen) {
    edit(kChs16, 8178);
    rig.keys("key Enter\n");
    program.save_glyph_command();
    EXPECT_EQ(aux_file().substr(0, 32), glyph_record(kChs16, 4321));
    // Row 11 still holds the question, unlike after a save into the main file, where rows 11 to 14
    // are blank.
    EXPECT_TRUE(dialog_row_shows(11, formatted(texts::kSaveAtQuWei, 88, 1)));
}

TEST_F(SaveDialog, FailedWriteKeepsTheGlyphModified) {
    edit(kChs24, 7);
    ::chmod(dir.file("CHS24.FON").c_str(), 0444);
    // Enter confirms the position and Space ends the failure report; no third key is needed, so
    // the command returns without asking again.
    rig.keys("key Enter\nkey Space\n");
    const int bells = bells_during([&] { program.save_glyph_command(); });
    EXPECT_EQ(bells, 1);
    EXPECT_TRUE(rig.input.empty());
    EXPECT_EQ(state.modified, 1);
    EXPECT_TRUE(same_bytes(file_of(kChs24), before));
    EXPECT_TRUE(dialog_rows_blank(11, 14));
}

// The question before the glyph is dropped: a failed save has saved
// nothing, so it is asked again until the user saves or lets go.
struct FailedSaveAnswer {
    const char* name;
    const char* keys;  // after "y" (save), Enter (own position) and the key that ends the report
    // What ask_save_if_modified() returns: 0 after n, 1 after Esc, 2 after another key. Only n
    // also clears the modified flag.
    int result;
    int modified;
};

class QuestionAfterFailedSave : public SaveDialog, public ::testing::WithParamInterface<FailedSaveAnswer> {};

TEST_P(QuestionAfterFailedSave, IsAskedAgain) {
    const FailedSaveAnswer& c = GetParam();
    edit(kChs24, 7);
    ::chmod(dir.file("CHS24.FON").c_str(), 0444);
    rig.keys(std::string("key y\nkey Enter\nkey Space\n") + c.keys);
    // A value that none of the cases expects, so a result that was never assigned cannot pass.
    int result = -9;
    const int bells = bells_during([&] { result = program.ask_save_if_modified(); });
    EXPECT_TRUE(rig.input.empty());
    // One bell means one failed save: the repeated question by itself does not try to write again.
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(state.modified, c.modified);
    EXPECT_TRUE(same_bytes(file_of(kChs24), before));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuestionAfterFailedSave,
    ::testing::Values(FailedSaveAnswer{"NoDropsTheChanges", "key n\n", 0, 0},
                      FailedSaveAnswer{"EscKeepsThemAndTheGlyph", "key Esc\n", 1, 1},
                      FailedSaveAnswer{"OtherKeyAsBefore", "key x\n", 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDialog, QuestionIsNotRepeatedAfterEscInTheDialog) {
    edit(kChs24, 7);
    rig.keys("key y\nkey Esc\n");
    // Leaving the dialog with Esc is no failed save, so the question ends with 0, as for n, but
    // the glyph stays modified.
    EXPECT_EQ(program.ask_save_if_modified(), 0);
    EXPECT_TRUE(rig.input.empty());
    EXPECT_EQ(state.modified, 1);
    EXPECT_TRUE(same_bytes(file_of(kChs24), before));
}

}  // namespace
}  // namespace fonedit::testing
