// Font files that misbehave under a running editor: made read-only, device
// errors answered with retry or ignore, empty, huge, shorter than the
// standard, a continuation file that cannot be read. Each time: no crash, a
// report where the user must know, and every other record of every file
// byte for byte as it was.
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "robustness/file_guard.h"
#include "store/store_fixture.h"
#include "ui/texts.h"

namespace fonedit::testing {
namespace {

using robustness::AllowedChange;
using robustness::FileGuard;

constexpr int kSong24Records = 6768;
constexpr long kAuxBytes = 658L * 32;

// Fails the first `times` attempts of `op` on files whose name ends in `name`.
DosServices::FaultHook fail_first(FileOp op, const std::string& name, int error, int times) {
    auto left = std::make_shared<int>(times);
    return [=](FileOp attempted, const std::string& path) {
        const bool match = path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
        if (attempted != op || !match || *left == 0) return 0;
        --*left;
        return error;
    };
}

class FileFaults : public StoreTest {
protected:
    std::string record_in(const std::string& file, long index, int bytes) {
        return dir.read_file(file).substr(static_cast<std::size_t>(index * bytes), static_cast<std::size_t>(bytes));
    }
};

// ---- a library made read-only while the editor runs

TEST_F(FileFaults, LibraryMadeReadOnlyWhileEditingRefusesTheSaveAndSaysSo) {
    for (int font : {kChs16, kAsc12x24, kChs24}) {
        SCOPED_TRACE(font);
        TempDir other;
        TestRig rig2(other.path(), false);
        const FontDescriptor d = default_font_table()[font];
        other.write_file(d.file_name(), library_file(font, font == kChs16 ? 8178 : font == kAsc12x24 ? 256 : 500));
        ProgramProbe p = rig2.probe();
        p.build_font_table();
        p.set_up_list_windows();
        p.state().current_font = static_cast<uint8_t>(font);
        p.state().current_font_path = p.catalogue().found_paths[0];
        ASSERT_TRUE(p.open_font());
        ::chmod(other.file(d.file_name()).c_str(), 0444);  // someone else protects it now
        FileGuard guard(other.path());
        p.state().main_view.fill(0xA5);
        p.state().modified = true;
        rig2.keys("key Enter\n");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(p.write_glyph(3u * static_cast<uint32_t>(d.glyph_bytes)).error, GlyphWriteError::kFailed);
        const int bells = static_cast<int>(::testing::internal::GetCapturedStderr().find('\a') != std::string::npos);
        EXPECT_EQ(bells, 1) << "the failure is heard";
        EXPECT_TRUE(p.state().modified) << "still to be saved";
        EXPECT_TRUE(guard.unchanged_except());
        EXPECT_TRUE(rig2.input.empty()) << "the report waited for its key";
    }
}

// ---- device errors, answered with retry and with ignore

struct DeviceCase {
    const char* name;
    FileOp op;
    int error;
    int times;            // attempts that fail
    const char* answers;  // keys for the critical-error prompt
    bool succeeds;
};

class DeviceError : public FileFaults, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceError, OnReadRetryGetsTheGlyphAndIgnoreShowsNoStaleDots) {
    const DeviceCase& c = GetParam();
    put_library(kChs24, 300);
    open(kChs24);
    program.read_glyph(7);  // a glyph with dots, so a stale view would show
    rig.dos.forget_held();  // the read opens the file, as when the library was replaced
    FileGuard guard(dir.path());
    rig.dos.set_fault_hook(fail_first(c.op, "CHS24.FON", c.error, c.times));
    rig.keys(c.answers);

    program.read_glyph(200);

    EXPECT_TRUE(rig.input.empty()) << "every answer was asked for";
    const std::string want = c.succeeds ? glyph_record(kChs24, 200) : std::string(72, '\0');
    EXPECT_TRUE(same_bytes(main_record(), want));
    EXPECT_FALSE(state.modified);
    EXPECT_TRUE(guard.unchanged_except());
}

TEST_P(DeviceError, OnWriteRetryWritesAndIgnoreReportsAndKeepsTheFile) {
    const DeviceCase& c = GetParam();
    put_library(kChs24, 300);
    open(kChs24);
    FileGuard guard(dir.path());
    const std::string glyph = glyph_record(kChs24, 4000);
    set_main(glyph);
    state.modified = true;
    // The write itself fails, whatever operation the case names for reads.
    const FileOp op = c.op == FileOp::kRead ? FileOp::kWrite : c.op;
    rig.dos.set_fault_hook(fail_first(op, "CHS24.FON", c.error, c.times));
    rig.keys(std::string(c.answers) + (c.succeeds ? "" : "key Enter\n"));

    bool written = false;
    ::testing::internal::CaptureStderr();
    written = program.write_glyph(120u * 72u).written();
    ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(rig.input.empty());
    if (c.succeeds) {
        EXPECT_TRUE(written);
        EXPECT_FALSE(state.modified);
        EXPECT_TRUE(guard.unchanged_except({{"CHS24.FON", 120 * 72, 72}}));
        EXPECT_TRUE(same_bytes(record_in("CHS24.FON", 120, 72), glyph));
    } else {
        EXPECT_FALSE(written);
        EXPECT_TRUE(state.modified);
        EXPECT_TRUE(guard.unchanged_except());
        EXPECT_TRUE(dialog_row_shows(12, texts::kWriteFailed));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DeviceError,
    ::testing::Values(DeviceCase{"EioRetried", FileOp::kRead, EIO, 2, "key r\nkey R\n", true},
                      DeviceCase{"NoMediumRetriedWithAnyKey", FileOp::kRead, ENOMEDIUM, 2, "key Space\nkey Enter\n", true},
                      DeviceCase{"EioIgnored", FileOp::kRead, EIO, 1, "key i\n", false},
                      DeviceCase{"OpenRetried", FileOp::kOpen, ENXIO, 2, "key r\nkey r\n", true},
                      DeviceCase{"OpenIgnoredAfterARetry", FileOp::kOpen, ENODEV, 2, "key r\nkey I\n", false},
                      DeviceCase{"SeekIgnored", FileOp::kSeek, EIO, 1, "key i\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- empty libraries of every kind

class EmptyLibrary : public FileFaults, public ::testing::WithParamInterface<int> {};

TEST_P(EmptyLibrary, OpensOnAnEmptyGlyphAndASaveWritesOnlyItsRecord) {
    const int font = GetParam();
    const FontDescriptor d = default_font_table()[font];
    put_file(font, "");
    open(font);
    EXPECT_TRUE(same_bytes(main_record(), std::string(static_cast<std::size_t>(d.glyph_bytes), '\0')));
    // Moving about an empty library: at worst on a code before its first
    // record, which a save refuses.
    program.last_glyph();
    program.next_glyph();
    program.previous_glyph();

    FileGuard guard(dir.path());
    const std::string glyph = glyph_record(font, 65);
    set_main(glyph);
    rig.keys("key Enter\n");
    ::testing::internal::CaptureStderr();
    const bool written = program.write_glyph(2u * static_cast<uint32_t>(d.glyph_bytes)).written();
    ::testing::internal::GetCapturedStderr();
    if (font == kChs16) {
        // An empty CHS16.FON holds none of zones 1-87: the record is refused
        // rather than put into CHS16.AUX over zone 88.
        EXPECT_FALSE(written);
        EXPECT_TRUE(guard.unchanged_except());
        EXPECT_FALSE(aux_exists());
    } else {
        EXPECT_TRUE(written);
        EXPECT_TRUE(guard.unchanged_except({{d.file_name(), 2L * d.glyph_bytes, d.glyph_bytes}}));
        EXPECT_TRUE(same_bytes(file_of(font), std::string(2u * static_cast<std::size_t>(d.glyph_bytes), '\0') + glyph));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EmptyLibrary, ::testing::Range(0, static_cast<int>(kFontCount)),
                         [](const auto& info) { return default_font_table()[info.param].kind(); });

// ---- CHS16.FON shorter than its 87 zones beside a real CHS16.AUX

TEST_F(FileFaults, ShortChs16NeverWritesItsZonesIntoTheAuxFile) {
    put_file(kChs16, library_file(kChs16, 8178).substr(0, 1000 * 32));  // cut off at zone 11
    const std::string aux = library_file(kChs16, 8836).substr(8178 * 32);
    put_aux(aux);
    open(kChs16);
    FileGuard guard(dir.path());
    set_main(glyph_record(kChs16, 9));
    rig.keys("key Enter\n");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(program.write_glyph(5000u * 32u).written()) << "zone 54 lies past the cut";
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(guard.unchanged_except()) << "zone 88's glyphs in CHS16.AUX survive";
    EXPECT_TRUE(dialog_row_shows(12, texts::kWriteFailed));

    // Inside the short file a save still lands in place.
    EXPECT_TRUE(program.write_glyph(10u * 32u).written());
    EXPECT_TRUE(guard.unchanged_except({{"CHS16.FON", 10 * 32, 32}}));
}

// ---- a 24-dot library of 40,000 records

TEST_F(FileFaults, FortyThousandRecordsAreAllReachableAndOneSaveChangesOne) {
    constexpr int kRecords = 40000;
    put_library(kChs24, kRecords);
    open(kChs24);
    EXPECT_EQ(program.font().glyph_count, kRecords);
    program.last_glyph();
    EXPECT_EQ(state.glyph_index, kRecords - 1);
    EXPECT_EQ(state.current_qu, (kRecords - 1 + 1410) / 94 + 1);
    EXPECT_TRUE(same_bytes(main_record(), dir.read_file("CHS24.FON").substr((kRecords - 1) * 72u, 72)));
    program.next_glyph();
    EXPECT_EQ(state.glyph_index, 0) << "wraps to the first";

    FileGuard guard(dir.path());
    program.last_glyph();
    state.main_view.fill(0x3C);
    state.modified = true;
    rig.keys("key Enter\n");
    program.save_glyph_command();
    EXPECT_FALSE(state.modified);
    EXPECT_TRUE(guard.unchanged_except({{"CHS24.FON", (kRecords - 1) * 72L, 72}}));
    EXPECT_EQ(dir.read_file("CHS24.FON").substr((kRecords - 1) * 72u), std::string(72, '\x3C'));
}

// ---- CHS16.AUX present but unreadable

TEST_F(FileFaults, UnreadableAuxFileIsNeverTruncatedOrOverwrittenBlindly) {
    put_library(kChs16, 8178);
    const std::string aux = library_file(kChs16, 8836).substr(8178 * 32);
    put_aux(aux);
    rig.dos.set_fault_hook(fail_first(FileOp::kOpen, "CHS16.AUX", EACCES, 1000));
    open(kChs16);
    EXPECT_FALSE(program.font().aux_exists) << "taken as absent";
    program.read_glyph(8178);
    EXPECT_TRUE(same_bytes(main_record(), std::string(32, '\0')));

    FileGuard guard(dir.path());
    set_main(glyph_record(kChs16, 1));
    rig.keys("key Enter\n");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(program.write_glyph(8180u * 32u).written());
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(guard.unchanged_except());
    EXPECT_EQ(aux_file().size(), static_cast<std::size_t>(kAuxBytes));

    // Readable again later: the save goes into the file as it is, one record.
    rig.dos.set_fault_hook(nullptr);
    EXPECT_TRUE(program.write_glyph(8180u * 32u).written());
    EXPECT_TRUE(guard.unchanged_except({{"CHS16.AUX", 2 * 32, 32}}));
}

// ---- a CHS16.AUX that cannot be made whole

class HalfMadeAux : public FileFaults, public ::testing::WithParamInterface<FileOp> {};

TEST_P(HalfMadeAux, IsRemovedSoTheNextStartDoesNotTakeItForAWholeOne) {
    put_library(kChs16, 8178);
    open(kChs16);
    FileGuard guard(dir.path());
    // The zeros of the new file go in 4,096-byte pieces: the third one fails.
    auto calls = std::make_shared<int>(0);
    const FileOp op = GetParam();
    rig.dos.set_fault_hook([calls, op](FileOp attempted, const std::string& path) {
        const bool aux = path.size() >= 9 && path.compare(path.size() - 9, 9, "CHS16.AUX") == 0;
        return attempted == op && aux && ++*calls >= (op == FileOp::kWrite ? 3 : 1) ? ENOSPC : 0;
    });
    set_main(glyph_record(kChs16, 2));
    rig.keys("key Enter\n");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(program.write_glyph(8200u * 32u).written());
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(aux_exists());
    EXPECT_FALSE(program.font().aux_exists);
    EXPECT_TRUE(guard.unchanged_except());
}

INSTANTIATE_TEST_SUITE_P(DiskFull, HalfMadeAux, ::testing::Values(FileOp::kWrite, FileOp::kSync),
                         [](const auto& info) { return info.param == FileOp::kWrite ? "WhileFilling" : "OnFlush"; });

// ---- the renaming of a new CHS16.AUX and the records lock

struct LockOrRenameCase {
    const char* name;
    int font;
    FileOp op;
    int error;
    bool written;         // the file system has no locks: the save goes on without
    const char* answers;  // to the critical-error question, then to the failure report
};

class LockOrRename : public FileFaults, public ::testing::WithParamInterface<LockOrRenameCase> {};

TEST_P(LockOrRename, FailingRefusesTheSaveAndLeavesNothingHalfDone) {
    const LockOrRenameCase& c = GetParam();
    put_library(c.font, c.font == kChs16 ? 8178 : 100);
    open(c.font);
    FileGuard guard(dir.path());
    const int32_t index = c.font == kChs16 ? 8200 : 150;  // CHS16: CHS16.AUX is made
    const FontDescriptor& d = program.font();
    rig.dos.set_fault_hook(fail_first(c.op, c.font == kChs16 ? "CHS16.AUX" : d.file_name(), c.error, 1000));
    const std::string glyph = glyph_record(c.font, 3);
    set_main(glyph);
    state.modified = true;
    rig.keys(c.answers);
    bool written = false;
    ::testing::internal::CaptureStderr();
    written = program.write_glyph(index * static_cast<int64_t>(d.glyph_bytes)).written();
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(rig.input.empty()) << "every question was asked";
    if (c.written) {
        EXPECT_TRUE(written);
        EXPECT_TRUE(guard.unchanged_except({{d.file_name(), index * d.glyph_bytes, d.glyph_bytes}}));
    } else {
        EXPECT_FALSE(written);
        EXPECT_TRUE(state.modified);
        EXPECT_TRUE(guard.unchanged_except()) << "no CHS16.AUX, no ~CHS16.AUX, the library as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LockOrRename,
    ::testing::Values(LockOrRenameCase{"AuxRenameFails", kChs16, FileOp::kRename, ENOSPC, false, "key Enter\n"},
                      LockOrRenameCase{"AuxRenameIgnoredDeviceError", kChs16, FileOp::kRename, EIO, false,
                                       "key r\nkey i\nkey Enter\n"},
                      LockOrRenameCase{"RecordsLockFails", kChs24, FileOp::kLock, EDEADLK, false, "key Enter\n"},
                      LockOrRenameCase{"NoLocksOnThisFileSystem", kChs24, FileOp::kLock, ENOLCK, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileFaults, LeftoverOfAKilledCreationOfChs16AuxIsReplacedByAWholeOne) {
    put_library(kChs16, 8178);
    dir.write_file("~CHS16.AUX", std::string(1000, '\x77'));  // half made when the editor was killed
    open(kChs16);
    const std::string glyph = glyph_record(kChs16, 4);
    set_main(glyph);
    ASSERT_TRUE(program.write_glyph(8179 * 32).written());
    std::string want(static_cast<std::size_t>(kAuxBytes), '\0');
    want.replace(32, 32, glyph);
    EXPECT_TRUE(same_bytes(aux_file(), want));
    EXPECT_FALSE(robustness::files_in(dir.path()).count("~CHS16.AUX"));
}

// ---- a length that cannot be measured

TEST_F(FileFaults, LibraryWhoseLengthCannotBeMeasuredIsNotOffered) {
    put_library(kChs16, 8178);
    put_aux(library_file(kChs16, 8836).substr(8178 * 32));
    put_library(kChs24, 100);
    rig.dos.set_fault_hook(fail_first(FileOp::kLength, "CHS16.FON", EIO, 1));
    rig.keys("key i\n");
    program.build_font_table();
    ASSERT_EQ(program.catalogue().found_count, 1) << "only CHS24 is listed";
    EXPECT_EQ(program.catalogue().found_font_index[0], kChs24);
}

TEST_F(FileFaults, LengthLostAfterAGoodWriteStillCountsTheNewRecord) {
    put_library(kChs24, 100);
    open(kChs24);
    // The length before the write is known, the one after it is not.
    auto lengths = std::make_shared<int>(0);
    rig.dos.set_fault_hook([lengths](FileOp op, const std::string&) {
        return op == FileOp::kLength && ++*lengths > 1 ? EACCES : 0;
    });
    set_main(glyph_record(kChs24, 3));
    ASSERT_TRUE(program.write_glyph(150u * 72u).written());
    EXPECT_EQ(program.font().file_size, 151 * 72);
    EXPECT_EQ(program.font().glyph_count, 151);
}

}  // namespace
}  // namespace fonedit::testing
