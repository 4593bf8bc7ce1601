// What stands where a library should be: a FIFO, a device node, a socket,
// a directory, each as it is or behind a symlink, in the place of a
// library or of CHS16.AUX; a symlink to a file elsewhere; a font directory
// whose own path names CHS16.FON. Nothing blocks the start, what is no
// regular file counts as absent and is left as it is, and the end of the
// run changes only the file the start-up made writable.
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "robustness/file_guard.h"
#include "store/store_fixture.h"
#include "support/files.h"
#include "support/odd_files.h"
#include "ui/texts.h"

namespace fonedit::testing {
namespace {

using robustness::FileGuard;

mode_t mode_of(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

mode_t permissions_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void end_run(ProgramProbe p) {
    p.restore_on_exit();
}

struct OddCase {
    Oddity kind;
    bool behind_symlink;  // the library's name is a symlink to the thing, elsewhere
};

std::string odd_case_name(const ::testing::TestParamInfo<OddCase>& info) {
    return std::string(oddity_name(info.param.kind)) + (info.param.behind_symlink ? "BehindASymlink" : "");
}

class OddFile : public StoreTest, public ::testing::WithParamInterface<OddCase> {
protected:
    TempDir elsewhere;
    std::string made;  // the thing itself, wherever it is
    mode_t made_mode = 0;
    std::optional<FifoWatch> watch;  // on a FIFO: whether anyone opened it

    // Puts the thing where `name` should be, and watches a FIFO; false when
    // this machine cannot make it (a device node without the right to).
    bool put_in_place_of(const std::string& name) {
        const OddCase& c = GetParam();
        made = c.behind_symlink ? elsewhere.file(name) : dir.file(name);
        if (!make_oddity(c.kind, made)) return false;
        if (c.behind_symlink && ::symlink(made.c_str(), dir.file(name).c_str()) != 0) return false;
        made_mode = mode_of(made);
        if (c.kind == Oddity::kFifo) watch.emplace(made);
        return true;
    }
    ::testing::AssertionResult left_alone() const {
        if (watch && watch->opened()) return ::testing::AssertionFailure() << "opened, so it could block";
        if (mode_of(made) != made_mode) return ::testing::AssertionFailure() << "its kind or mode changed";
        return ::testing::AssertionSuccess();
    }
};

TEST_P(OddFile, InALibrarysPlaceCountsAsAbsentAndIsLeftAsItIs) {
    put_library(kChs24, 100);
    if (!put_in_place_of("CHS16.FON")) GTEST_SKIP() << "cannot make a " << oddity_name(GetParam().kind) << " here";

    program.build_font_table();
    ASSERT_EQ(program.catalogue().found_count, 1) << "only CHS24.FON is offered";
    EXPECT_EQ(program.catalogue().found_font_index[0], kChs24);
    EXPECT_FALSE(program.catalogue().chs16_found);
    end_run(program);

    EXPECT_TRUE(left_alone()) << "never opened, at start or at the end";
}

TEST_P(OddFile, AsTheAuxFileCountsAsAbsentAndASaveThereIsRefused) {
    put_library(kChs16, 8178);
    if (!put_in_place_of("CHS16.AUX")) GTEST_SKIP() << "cannot make a " << oddity_name(GetParam().kind) << " here";
    open(kChs16);
    EXPECT_FALSE(program.font().aux_exists);
    EXPECT_EQ(program.font().glyph_count, kChs16MainRecords);
    program.read_glyph(8178);
    EXPECT_TRUE(same_bytes(main_record(), std::string(32, '\0')));

    FileGuard guard(dir.path());
    set_main(glyph_record(kChs16, 5));
    rig.keys("key Enter\n");
    bool written = true;
    EXPECT_EQ(bells_during([&] { written = program.write_glyph(8179 * 32).written(); }), 1);
    EXPECT_FALSE(written);
    EXPECT_TRUE(dialog_row_shows(12, texts::kWriteFailed));
    EXPECT_TRUE(guard.unchanged_except()) << "nothing made beside it, nothing left half made";
    EXPECT_TRUE(left_alone());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, OddFile,
                         ::testing::Values(OddCase{Oddity::kFifo, false}, OddCase{Oddity::kDevice, false},
                                           OddCase{Oddity::kSocket, false}, OddCase{Oddity::kDirectory, false},
                                           OddCase{Oddity::kFifo, true}, OddCase{Oddity::kDevice, true},
                                           OddCase{Oddity::kDirectory, true}),
                         odd_case_name);

// ---- a symlink to a regular file elsewhere

TEST_F(StoreTest, SymlinkedChs16IsTheFileItNamedAtStartUpUntilTheEnd) {
    TempDir elsewhere;
    const std::string mine = elsewhere.file("mine.fon"), other = elsewhere.file("other.fon");
    elsewhere.write_file("mine.fon", library_file(kChs16, 8178));
    elsewhere.write_file("other.fon", library_file(kChs16, 100));
    ASSERT_EQ(::chmod(mine.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(other.c_str(), 0444), 0);
    ASSERT_EQ(::symlink(mine.c_str(), dir.file("CHS16.FON").c_str()), 0);

    open(kChs16);
    EXPECT_EQ(permissions_of(mine), 0644u) << "writable while the program runs";
    program.read_glyph(1410);
    EXPECT_TRUE(same_bytes(main_record(), glyph_record(kChs16, 1410)));
    set_main(glyph_record(kChs16, 7));
    ASSERT_TRUE(program.write_glyph(1410 * 32).written());
    EXPECT_TRUE(same_bytes(elsewhere.read_file("mine.fon").substr(1410 * 32, 32), glyph_record(kChs16, 7)));

    // Meanwhile the link comes to name another file: the end of the run
    // protects the file it made writable, and leaves the other alone.
    ASSERT_EQ(::unlink(dir.file("CHS16.FON").c_str()), 0);
    ASSERT_EQ(::symlink(other.c_str(), dir.file("CHS16.FON").c_str()), 0);
    ASSERT_EQ(::chmod(other.c_str(), 0640), 0);
    end_run(program);
    EXPECT_EQ(permissions_of(mine), 0444u);
    EXPECT_EQ(permissions_of(other), 0640u);
}

// ---- CHS16 is the first entry of the font table, not a path that names it

TEST(FontDirectory, WhosePathNamesChs16LeavesTheOtherLibrariesAttributesAlone) {
    TempDir base;
    const std::string fonts = base.file("CHS16.FON");  // a directory of that name
    ASSERT_EQ(::mkdir(fonts.c_str(), 0755), 0);
    write_file(fonts + "/CHS24.FON", library_file(kChs24, 10));
    write_file(fonts + "/CHK24.FON", library_file(kChk24, 10));
    ASSERT_EQ(::chmod((fonts + "/CHS24.FON").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((fonts + "/CHK24.FON").c_str(), 0640), 0);
    TestRig rig(fonts, false);
    rig.probe().build_font_table();
    EXPECT_EQ(rig.probe().catalogue().found_count, 2);
    EXPECT_FALSE(rig.probe().catalogue().chs16_found);
    EXPECT_EQ(permissions_of(fonts + "/CHS24.FON"), 0444u);
    end_run(rig.probe());
    EXPECT_EQ(permissions_of(fonts + "/CHS24.FON"), 0444u);
    EXPECT_EQ(permissions_of(fonts + "/CHK24.FON"), 0640u);
}

}  // namespace
}  // namespace fonedit::testing
