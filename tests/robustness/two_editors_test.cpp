// Two editors on one font directory, in one process (two programs, each
// with its own handles, which exclude each other as two processes do).
// CHS16.FON stays writable while either runs and is read-only once both
// have ended, in whatever order they end, also at the same moment. Saves
// of the two, the second run at every file operation of the first, keep
// both records: a gap one fills never covers the other's append, and a
// CHS16.AUX both make is made once.
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "robustness/file_guard.h"
#include "store/store_fixture.h"

namespace fonedit::testing {
namespace {

bool writable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0;
}

void end_run(ProgramProbe p) {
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
    other.probe().build_font_table();
    end_run(other.probe());
    EXPECT_TRUE(writable(dir.file("CHS16.FON"))) << "the first editor still runs";
    set_main(glyph_record(kChs16, 3));
    EXPECT_TRUE(program.write_glyph(100 * 32).written());
    end_run(program);
    EXPECT_FALSE(writable(dir.file("CHS16.FON"))) << "the last one has ended";
}

TEST_F(TwoEditors, EndingAtTheSameMomentLeavesChs16ReadOnly) {
    for (int round = 0; round < 20; ++round) {
        program.build_font_table();
        other.probe().build_font_table();
        ASSERT_TRUE(writable(dir.file("CHS16.FON")));
        std::thread first([&] { end_run(program); });
        std::thread second([&] { end_run(other.probe()); });
        first.join();
        second.join();
        ASSERT_FALSE(writable(dir.file("CHS16.FON"))) << "round " << round;
    }
}

TEST_F(TwoEditors, OneStartingWhileTheOtherEndsKeepsChs16Writable) {
    for (int round = 0; round < 20; ++round) {
        program.build_font_table();
        std::thread ending([&] { end_run(program); });
        std::thread starting([&] { other.probe().build_font_table(); });
        ending.join();
        starting.join();
        ASSERT_TRUE(writable(dir.file("CHS16.FON"))) << "round " << round << ": the second editor runs";
        end_run(other.probe());
        ASSERT_FALSE(writable(dir.file("CHS16.FON")));
    }
}

// ---- saves interleaved

// Opens `font` in another program on the same directory, as the fixture's
// open() does for the first.
void open_in(TestRig& rig, int font) {
    ProgramProbe p = rig.probe();
    p.build_font_table();
    p.set_up_list_windows();
    for (int k = 0; k < p.catalogue().found_count; ++k) {
        if (p.catalogue().found_font_index[k] != font) continue;
        p.state().current_font = static_cast<uint8_t>(font);
        p.state().current_font_path = p.catalogue().found_paths[k];
    }
    p.fill_status_labels();
    ASSERT_TRUE(p.open_font());
}

void put_glyph(ProgramProbe p, const std::string& record) {
    std::copy(record.begin(), record.end(), p.state().main_view.begin());
    p.state().modified = true;
}

// Runs editor A's save, and at A's file operation number `step` editor B's
// whole save. While A holds its records lock B cannot go on: A then goes
// on as soon as B has come to its own lock, and B finishes after A. A's
// operations are counted into `a_operations`.
struct Interleaving {
    int step;
    int a_operations = 0;
    bool a_written = false, b_written = false;
    bool b_ran = false;
    bool b_waited = true;  // B came to A's lock, or finished, in time

    void run(TestRig& a, std::function<GlyphWrite()> save_a, TestRig& b, std::function<GlyphWrite()> save_b) {
        int lock_ops = 0;  // A's: the first takes its lock, the second gives it back
        std::mutex m;
        std::condition_variable cv;
        bool b_at_lock = false;
        b.dos.set_fault_hook([&](FileOp op, const std::string&) {
            if (op == FileOp::kLock) {
                std::lock_guard<std::mutex> g(m);
                b_at_lock = true;
                cv.notify_all();
            }
            return 0;
        });
        std::future<GlyphWrite> b_done;
        a.dos.set_fault_hook([&](FileOp op, const std::string&) {
            const bool a_holds = lock_ops == 1;
            if (op == FileOp::kLock) ++lock_ops;
            if (++a_operations != step) return 0;
            b_ran = true;
            b_done = std::async(std::launch::async, save_b);
            // The waits are bounded only so that a fault fails the test
            // rather than hanging it.
            if (a_holds) {
                std::unique_lock<std::mutex> g(m);
                b_waited = cv.wait_for(g, std::chrono::seconds(10), [&] { return b_at_lock; });
            } else {
                b_waited = b_done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            }
            return 0;
        });
        a_written = save_a().written();
        if (b_done.valid()) b_written = b_done.get().written();
        a.dos.set_fault_hook(nullptr);
        b.dos.set_fault_hook(nullptr);
    }
};

constexpr int kSong24 = 6768;

TEST_F(TwoEditors, AnAppendAtEveryStepOfAnotherKeepsBothRecords) {
    // A appends at 7000, B inside A's gap at 6900: A's zeros written after
    // B's record would cover it.
    const std::string glyph_a = glyph_record(kChs24, 11), glyph_b = glyph_record(kChs24, 22);
    int steps = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        put_library(kChs24, kSong24);
        TestRig a(dir.path(), false), b(dir.path(), false);
        open_in(a, kChs24);
        open_in(b, kChs24);
        put_glyph(a.probe(), glyph_a);
        put_glyph(b.probe(), glyph_b);
        Interleaving i{step};
        i.run(a, [&] { return a.probe().write_glyph(7000 * 72); }, b, [&] { return b.probe().write_glyph(6900 * 72); });
        if (!i.b_ran) break;
        ++steps;
        EXPECT_TRUE(i.b_waited);
        ASSERT_TRUE(i.a_written);
        ASSERT_TRUE(i.b_written);
        std::string want = library_file(kChs24, kSong24) + std::string(233 * 72, '\0');
        want.replace(6900 * 72, 72, glyph_b);
        want.replace(7000 * 72, 72, glyph_a);
        ASSERT_TRUE(same_bytes(file_of(kChs24), want));
    }
    EXPECT_GE(steps, 8) << "every operation of the append was a step";
    std::printf("append interleavings: %d\n", steps);
}

TEST_F(TwoEditors, Chs16AuxMadeByBothAtOnceIsMadeOnceWithBothRecords) {
    const std::string glyph_a = glyph_record(kChs16, 11), glyph_b = glyph_record(kChs16, 22);
    constexpr int kZone90Pos5 = 89 * 94 + 4;
    int steps = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        ::unlink(dir.file("CHS16.AUX").c_str());
        TestRig a(dir.path(), false), b(dir.path(), false);
        open_in(a, kChs16);
        open_in(b, kChs16);
        robustness::FileGuard guard(dir.path());
        put_glyph(a.probe(), glyph_a);
        put_glyph(b.probe(), glyph_b);
        Interleaving i{step};
        i.run(a, [&] { return a.probe().write_glyph(8178 * 32); }, b,
              [&] { return b.probe().write_glyph(kZone90Pos5 * 32); });
        if (!i.b_ran) break;
        ++steps;
        EXPECT_TRUE(i.b_waited);
        ASSERT_TRUE(i.a_written);
        ASSERT_TRUE(i.b_written);
        std::string want(kChs16AuxRecords * 32, '\0');
        want.replace(0, 32, glyph_a);
        want.replace((kZone90Pos5 - 8178) * 32, 32, glyph_b);
        ASSERT_TRUE(same_bytes(aux_file(), want));
        ASSERT_TRUE(guard.unchanged_except({{"CHS16.AUX", 0, kChs16AuxRecords * 32}})) << "nothing else, no leftovers";
    }
    EXPECT_GE(steps, 8);
    std::printf("CHS16.AUX creation interleavings: %d\n", steps);
}

}  // namespace
}  // namespace fonedit::testing
