// Two editors on one font directory, in one process (two programs, each
// with its own handles, which exclude each other as two processes do).
// CHS16.FON stays writable while either runs and is read-only once both
// have ended, in whatever order they end, also at the same moment.
#include <sys/stat.h>

#include <thread>

#include "store/store_fixture.h"

namespace fonedit::testing {
namespace {

bool writable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0;
}

void end_run(Program& p) {
    p.restore_registered_ = true;
    p.restore_on_exit();
}

class TwoEditors : public StoreTest {
protected:
    TestRig other{dir.path(), false};
    void SetUp() override {
        put_library(kChs16, 8178);
        ASSERT_EQ(::chmod(dir.file("CHS16.FON").c_str(), 0444), 0);
    }
};

TEST_F(TwoEditors, TheFirstToEndLeavesChs16WritableForTheOther) {
    open(kChs16);
    other.program.build_font_table();
    end_run(other.program);
    EXPECT_TRUE(writable(dir.file("CHS16.FON"))) << "the first editor still runs";
    set_main(glyph_record(kChs16, 3));
    EXPECT_EQ(program.write_glyph(100 * 32), 0);
    end_run(program);
    EXPECT_FALSE(writable(dir.file("CHS16.FON"))) << "the last one has ended";
}

TEST_F(TwoEditors, EndingAtTheSameMomentLeavesChs16ReadOnly) {
    for (int round = 0; round < 20; ++round) {
        program.build_font_table();
        other.program.build_font_table();
        ASSERT_TRUE(writable(dir.file("CHS16.FON")));
        std::thread first([&] { end_run(program); });
        std::thread second([&] { end_run(other.program); });
        first.join();
        second.join();
        ASSERT_FALSE(writable(dir.file("CHS16.FON"))) << "round " << round;
    }
}

TEST_F(TwoEditors, OneStartingWhileTheOtherEndsKeepsChs16Writable) {
    for (int round = 0; round < 20; ++round) {
        program.build_font_table();
        std::thread ending([&] { end_run(program); });
        std::thread starting([&] { other.program.build_font_table(); });
        ending.join();
        starting.join();
        ASSERT_TRUE(writable(dir.file("CHS16.FON"))) << "round " << round << ": the second editor runs";
        end_run(other.program);
        ASSERT_FALSE(writable(dir.file("CHS16.FON")));
    }
}

}  // namespace
}  // namespace fonedit::testing
