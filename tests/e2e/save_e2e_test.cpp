// Saving glyphs through the real editor: the bytes of every font file in
// the directory after each kind of save, each refusal and each failure.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "e2e/dialog_screen.h"
#include "e2e/e2e_support.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::testing::TempDir;

// 72 zones of 94 records make 6768, at 72 bytes each for 24x24 dots. Targets from zone 88 on lie
// past the end and make the file grow.
constexpr long kChs24Bytes = 6768 * 72;  // the sample library: zones 16 to 87
// Zones 88 to 94, 7 * 94 = 658 records of 32 bytes for 16x16 dots. CHS16.FON itself ends with zone
// 87.
constexpr long kAuxBytes = 658 * 32;

// Each test works on its own copies, so a save may change them freely. CHS16.AUX is not copied: a
// case that needs it makes it or lets the editor create it. Screenshots go to work, which keeps
// them out of the comparison of the fonts directory.
struct SaveFixture : ::testing::Test {
    TempDir work, fonts;
    void SetUp() override {
        for (const ListEntry& e : {kChs16, kAscii, kCha24, kChs24, kChk24}) copy_sample(e.file, fonts.path());
    }
    // Cuts one record, counted from 0, out of the file as it is at the time of the call. Beyond
    // the end there is no record to cut, hence the -1 for empty sources.
    std::string record(const ListEntry& lib, long index) const {
        return read_file(fonts.file(lib.file)).substr(static_cast<size_t>(index) * lib.record_bytes(), lib.record_bytes());
    }
    RunResult run(const std::string& script, const RunConditions& conditions = {}) {
        return run_editor({"--font-dir", fonts.path()}, script, work.path(), conditions);
    }
    std::string shot(const std::string& name) const { return "shot " + work.file(name) + "\n"; }
};

// ---- saves that write: the target record holds the inverted source glyph,
// the file grows as far as the target, every other byte stays.

struct SaveCase {
    const char* name;
    ListEntry lib;
    const char* to_source;  // keys from the first glyph to the glyph that is saved
    long source;            // its record in the library (-1: beyond the file, empty)
    // y, Y and Enter accept the position shown. n and N ask for another one, after which the
    // question comes again and needs its own answer.
    const char* dialog;     // F3 and the answers
    const char* target_file;
    long target_offset;
    // For CHS16.AUX this is all 658 records even when only one was saved.
    long size_after;
};

// A record's number is (zone - first zone) * 94 + position - 1. CHS24.FON starts at zone 16, so 20
// and 5 give 4 * 94 + 4 = 380. CHS16.FON starts at zone 1, so 啊 at 16 01 is record 15 * 94 = 1410,
// byte 45120. CHS16.AUX starts at zone 88, so 88 and 2 give byte 32. In the gap case 90 and 45
// give record 7000, which leaves records 6768 to 6999 to be filled with zeros.
const SaveCase kSaves[] = {
    {"OwnPositionAfterTypedHanzi", kChs16, "key F2\ntext 啊\n", 1410, "key F3\nkey Enter\n", "CHS16.FON", 45120,
     261696},
    {"OwnPositionWithY", kChs24, "key PgDn\nkey PgDn\nkey PgDn\n", 3, "key F3\nkey y\n", "CHS24.FON", 3 * 72,
     kChs24Bytes},
    {"AnotherZoneAndPosition", kChs24, "key PgDn\nkey PgDn\nkey PgDn\n", 3,
     "key F3\nkey n\ntext 20\nkey Enter\ntext 5\nkey Enter\nkey Enter\n", "CHS24.FON", 380 * 72, kChs24Bytes},
    {"GrowsByOneRecord", kChs24, "key PgDn\n", 1, "key F3\nkey N\ntext 88\nkey Enter\ntext 1\nkey Enter\nkey Y\n",
     "CHS24.FON", 6768 * 72, 6769 * 72},
    {"GrowsOverAGapOfEmptyRecords", kChs24, "key PgDn\n", 1,
     "key F3\nkey n\ntext 90\nkey Enter\ntext 45\nkey Enter\nkey Enter\n", "CHS24.FON", 7000 * 72, 7001 * 72},
    {"CreatesTheAuxFile", kChs16, "key PgDn\nkey PgDn\n", 2,
     "key F3\nkey n\ntext 88\nkey Enter\ntext 2\nkey Enter\nkey Enter\n", "CHS16.AUX", 32, kAuxBytes},
    {"AuxFileByItsOwnPosition", kChs16, "key F2\nkey 0x00F8\nkey 0x00A1\n", -1, "key F3\nkey Enter\n", "CHS16.AUX", 0,
     kAuxBytes},
    {"AsciiTypedCode", kAscii, "key PgDn\n", 1, "key F3\nkey n\ntext 66\nkey Enter\nkey Enter\n", "ASC12x24.FON",
     66 * 36, 256 * 36},
    {"AnotherTargetChosenTwice", kChs24, "key PgDn\nkey PgDn\n", 2,
     "key F3\nkey n\ntext 30\nkey Enter\ntext 1\nkey Enter\nkey n\ntext 17\nkey Enter\ntext 3\nkey Enter\nkey Enter\n",
     "CHS24.FON", 96 * 72, kChs24Bytes},
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

struct Save : SaveFixture, ::testing::WithParamInterface<SaveCase> {};

TEST_P(Save, WritesTheRecordAndNothingElse) {
    const SaveCase& c = GetParam();
    const DirContents before = dir_contents(fonts.path());
    // Taken before the run, because a save at the glyph's own position overwrites the record it is
    // read from.
    const std::string glyph = inverted(c.source < 0 ? std::string(c.lib.record_bytes(), '\0') : record(c.lib, c.source));
    // Shift-F5 inverts the whole glyph; after the save the editor is left
    // without a further question, so the script ends exactly there.
    const RunResult r = run(open_entry(c.lib.rights) + c.to_source + "key Shift-F5\n" + c.dialog + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << "a question was left unanswered: " << r.err;

    DirContents want = before;
    // operator[] adds an empty entry when the file does not exist yet, as for CHS16.AUX. The
    // resize has to come before the replace, which throws for an offset beyond the end of the
    // string.
    std::string& target = want[c.target_file];
    target.resize(static_cast<size_t>(c.size_after), '\0');
    target.replace(static_cast<size_t>(c.target_offset), glyph.size(), glyph);
    const DirContents after = dir_contents(fonts.path());
    EXPECT_EQ(after.at(c.target_file).size(), static_cast<size_t>(c.size_after));
    EXPECT_TRUE(after == want) << differences(want, after);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Save, ::testing::ValuesIn(kSaves), [](const auto& info) { return info.param.name; });

// ---- refusals: a message, a key, nothing written, and the glyph still
// counts as modified, so leaving asks whether to save it.

struct RefusalCase {
    const char* name;
    ListEntry lib;
    const char* to_source;
    const char* dialog;      // up to the refusal
    const char* message;     // row 12 until a key; nullptr: Esc, no message
};

// A zone or position outside 1 to 94 gives 错误区位码! as soon as its field is entered. A valid pair
// with no place in the library gives 错误码!: in CHS24.FON, 15 and 94 would be record (15 - 16) * 94
// + 93 = -1. An ASCII code past 255 gets the same message.
const RefusalCase kRefusals[] = {
    {"Cha24PastItsLastRecord", kCha24, "", "key F3\nkey n\ntext 16\nkey Enter\ntext 1\nkey Enter\n", "错误码!"},
    {"TargetBeforeTheFirstZone", kChs24, "", "key F3\nkey n\ntext 15\nkey Enter\ntext 94\nkey Enter\n", "错误码!"},
    {"CurrentGlyphBeforeTheFile", kChs24, "key F2\nkey 0x00AA\nkey 0x00A1\n", "key F3\nkey Enter\n", "错误码!"},
    {"Zone95", kChs24, "", "key F3\nkey n\ntext 95\nkey Enter\n", "错误区位码!"},
    {"Zone0", kChs16, "", "key F3\nkey n\ntext 0\nkey Enter\n", "错误区位码!"},
    {"Position95", kChs16, "", "key F3\nkey n\ntext 20\nkey Enter\ntext 95\nkey Enter\n", "错误区位码!"},
    {"NegativeZone", kChs16, "", "key F3\nkey n\ntext -5\nkey Enter\n", "错误区位码!"},
    {"AsciiCode256", kAscii, "", "key F3\nkey n\ntext 256\nkey Enter\n", "错误码!"},
    {"EscAtTheQuestion", kChs24, "", "key F3\nkey Esc\n", nullptr},
    {"EscInTheZoneField", kChs24, "", "key F3\nkey n\ntext 3\nkey Esc\n", nullptr},
    {"EscInThePositionField", kChs16, "", "key F3\nkey n\ntext 88\nkey Enter\nkey Esc\n", nullptr},
    {"EscInTheAsciiField", kAscii, "", "key F3\nkey n\nkey Esc\n", nullptr},
    {"EscAtTheRepeatedQuestion", kChs24, "", "key F3\nkey n\ntext 88\nkey Enter\ntext 1\nkey Enter\nkey Esc\n",
     nullptr},
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

struct Refusal : SaveFixture, ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, WritesNothingAndKeepsTheGlyphModified) {
    const RefusalCase& c = GetParam();
    const DirContents before = dir_contents(fonts.path());
    std::string script = open_entry(c.lib.rights) + c.to_source + "key Shift-F5\n" + c.dialog + shot("refused.png");
    // The message waits for a key. Where none is expected, the Space would go to the editing
    // screen instead.
    if (c.message) script += "key Space\n";
    // Esc and y ask to leave, which brings up the save question only for a modified glyph; n then
    // ends the editor without writing.
    script += shot("after.png") + "key Esc\nkey y\n" + shot("question.png") + "key n\n";
    const RunResult r = run(script);
    ASSERT_EQ(r.status, 0) << r.err;

    const DirContents after = dir_contents(fonts.path());
    EXPECT_TRUE(after == before) << differences(before, after);
    if (c.message) {
        const Screenshot refused = read_png(work.file("refused.png"));
        EXPECT_EQ(cell_mismatches(refused, 12, 1, gb(c.message), 15, 0), 0);
        EXPECT_EQ(cell_mismatches(refused, 13, 1, gb("按键返回!"), 15, 0), 0);
    }
    EXPECT_EQ(unblank_cells(read_png(work.file("after.png")), 11, 14, 1, 15), 0) << "the dialog is cleared";
    EXPECT_EQ(cell_mismatches(read_png(work.file("question.png")), 12, 1, gb("保存否 [y/n]? _"), 14, 0), 0)
        << "still modified: leaving asks to save";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Refusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return info.param.name; });

TEST_F(SaveFixture, AsciiTargetBecomesTheCurrentCodeEvenWhenNotWritten) {
    const DirContents before = dir_contents(fonts.path());
    // Esc at the repeated question cancels the write, but the typed 66 stays, so the next F3
    // offers 0066. The keys after the shot close that dialog, ask to leave, confirm, and decline
    // the save.
    const RunResult r = run(open_entry(kAscii.rights) + "key Shift-F5\nkey F3\nkey n\ntext 66\nkey Enter\nkey Esc\n" +
                            "key F3\n" + shot("again.png") + "key Esc\nkey Esc\nkey y\nkey n\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cell_mismatches(read_png(work.file("again.png")), 11, 1, gb("存回位置 0066 "), 15, 0), 0);
    const DirContents after = dir_contents(fonts.path());
    EXPECT_TRUE(after == before) << differences(before, after);
}

// ---- failed writes: reported in Chinese with the bell, the file as it
// was, and the glyph never counts as saved: every question before leaving
// the glyph or the editor comes again.

enum class Fault { kAuxIsADirectory, kAuxReadOnly, kDiskFullAppending, kDiskFullInTheGap };

struct FailureCase {
    const char* name;
    ListEntry lib;
    const char* to_target;  // keys to a glyph whose own position cannot be written
    Fault fault;
    const char* code_text;  // row 9 on that glyph
};

// The two typed bytes are 0xA0 plus zone and 0xA0 plus position, so 0xF8 0xA1 leads to 88 01 and
// 0xFA 0xA1 to 90 01. With CHS16.FON these zones belong to the AUX file; with CHS24.FON they lie
// past its end.
const FailureCase kFailures[] = {
    {"AuxCannotBeOpened", kChs16, "key F2\nkey 0x00F8\nkey 0x00A1\n", Fault::kAuxIsADirectory, "区位码: 88 01 "},
    {"AuxIsReadOnly", kChs16, "key Ctrl-PgDn\n", Fault::kAuxReadOnly, "区位码: 94 94 "},
    {"ShortWriteAppending", kChs24, "key F2\nkey 0x00F8\nkey 0x00A1\n", Fault::kDiskFullAppending, "区位码: 88 01 "},
    {"ShortWriteInTheGap", kChs24, "key F2\nkey 0x00FA\nkey 0x00A1\n", Fault::kDiskFullInTheGap, "区位码: 90 01 "},
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

struct FailedSave : SaveFixture, ::testing::WithParamInterface<FailureCase> {
    // Must run before the directory is read for comparison, because the directory or AUX file made
    // here belongs to the state that has to survive the failed save.
    RunConditions prepare(Fault fault) {
        RunConditions conditions;
        switch (fault) {
            case Fault::kAuxIsADirectory: mkdir(fonts.file("CHS16.AUX").c_str(), 0755); break;
            case Fault::kAuxReadOnly: {
                // Real glyphs: the first 658 records of the library.
                write_file(fonts.file("CHS16.AUX"), read_file(fonts.file("CHS16.FON")).substr(0, kAuxBytes));
                chmod(fonts.file("CHS16.AUX").c_str(), 0444);
                break;
            }
            // The record for 88 01 starts at kChs24Bytes, so 40 of its 72 bytes fit and the write
            // stops short. The test passes only if the file is back at its old length.
            case Fault::kDiskFullAppending: conditions.file_size_limit = kChs24Bytes + 40; break;
            // The record for 90 01 is number 74 * 94 = 6956, which is 188 records or 13536 bytes
            // past the end. The limit falls 1000 bytes into that gap, before the glyph's own
            // bytes.
            case Fault::kDiskFullInTheGap: conditions.file_size_limit = kChs24Bytes + 1000; break;
        }
        return conditions;
    }
};

TEST_P(FailedSave, IsReportedAndAskedAgainAndLeavesTheFilesAsTheyWere) {
    const FailureCase& c = GetParam();
    const RunConditions conditions = prepare(c.fault);
    const DirContents before = dir_contents(fonts.path());
    const std::string save_fails = "key y\nkey Enter\nkey Space\n";  // yes, own position, the report's key
    // Three saves are tried, by F3, by leaving the glyph and by leaving the editor, and each has
    // to fail. If one failure counted as a save, a later question would not come, and the shots or
    // the number of bells would differ.
    const std::string script = open_entry(c.lib.rights) + c.to_target + "key Shift-F5\n" +
                               "key F3\nkey Enter\n" + shot("report.png") + "key Space\n" +
                               // Leaving the glyph: the question comes back after the failure; Esc stays.
                               "key PgDn\n" + save_fails + shot("glyph_question.png") + "key Esc\n" +
                               shot("stayed.png") +
                               // Leaving the editor: the same, and N lets it end.
                               "key F10\nkey y\n" + save_fails + shot("leave_question.png") + "key n\n";
    const RunResult r = run(script, conditions);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bells(), 3) << "one bell for each failed write";

    const DirContents after = dir_contents(fonts.path());
    EXPECT_TRUE(after == before) << differences(before, after);

    const Screenshot report = read_png(work.file("report.png"));
    EXPECT_EQ(cell_mismatches(report, 12, 1, gb("写字库文件失败!"), 15, 0), 0);
    EXPECT_EQ(cell_mismatches(report, 13, 1, gb("按键返回!"), 15, 0), 0);
    // Both shots follow the key that dismisses the report, so they show the question asked a
    // second time.
    for (const char* name : {"glyph_question.png", "leave_question.png"})
        EXPECT_EQ(cell_mismatches(read_png(work.file(name)), 12, 1, gb("保存否 [y/n]? _"), 14, 0), 0) << name;
    const Screenshot stayed = read_png(work.file("stayed.png"));
    EXPECT_EQ(cell_mismatches(stayed, 9, 1, gb(c.code_text), 7, 0), 0) << "Esc kept the glyph";
}

// A font switch whose save fails keeps the glyph rather than dropping it.
TEST_F(SaveFixture, FailedSaveBeforeAFontSwitchKeepsTheGlyph) {
    RunConditions conditions;
    conditions.file_size_limit = kChs24Bytes + 40;
    const DirContents before = dir_contents(fonts.path());
    // Only 40 bytes of the record for 88 01 fit, so the save that Shift-F1 asks for fails. Had the
    // font list come up anyway, the later keys would go to it and not to the editing screen.
    const RunResult r = run(open_entry(kChs24.rights) + "key F2\nkey 0x00F8\nkey 0x00A1\nkey Shift-F5\n" +
                                "key Shift-F1\nkey Enter\n" + shot("report.png") + "key Space\n" + shot("kept.png") +
                                "key Esc\nkey y\n" + shot("question.png") + "key n\n",
                            conditions);
    ASSERT_EQ(r.status, 0) << "the list was never shown: " << r.err;
    EXPECT_EQ(r.bells(), 1);
    EXPECT_EQ(cell_mismatches(read_png(work.file("report.png")), 12, 1, gb("写字库文件失败!"), 15, 0), 0);
    const Screenshot kept = read_png(work.file("kept.png"));
    EXPECT_EQ(cell_mismatches(kept, 9, 1, gb("区位码: 88 01 "), 7, 0), 0);
    EXPECT_EQ(cell_mismatches(kept, 2, 1, gb("字库: \\CHS24.FO"), 7, 0), 0);
    EXPECT_EQ(cell_mismatches(read_png(work.file("question.png")), 12, 1, gb("保存否 [y/n]? _"), 14, 0), 0);
    const DirContents after = dir_contents(fonts.path());
    EXPECT_TRUE(after == before) << differences(before, after);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedSave, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fonedit::e2e
