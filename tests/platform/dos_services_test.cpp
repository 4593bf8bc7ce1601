/*
 * Runs DosServices against real files in temporary directories. Each test prepares a tree with
 * direct system calls or TempDir, drives DosServices, and then checks the result from outside
 * through stat, the file's contents or a second descriptor. A failing call returns -1 and leaves
 * its errno value in last_error(), which the tests read before making another call on the same
 * object. Device errors are injected: fail_first builds a fault hook that fails chosen operations,
 * and CountingHandler answers the resulting questions and counts them across a whole test.
 */
#include "platform/dos_services.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <thread>
#include <vector>

#include "support/odd_files.h"
#include "support/test_rig.h"
#include "support/unifont.h"

namespace fonedit {
namespace {

using testing::file_type_at;
using testing::kOddities;
using testing::make_oddity;
using testing::Oddity;
using testing::oddity_name;
using testing::TempDir;

// Follows symlinks, because stat does, so a link yields its target's bits. The mask keeps setuid,
// setgid and sticky as well as the nine rwx bits.
mode_t permissions_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The 16x16 Unifont glyph of U+554A (啊): a real record, not zeros.
std::string unifont_record_554a() {
    // A glyph of the wrong size is recorded with EXPECT, since ASSERT returns without a value and
    // can't be used in a function that returns a string.
    const std::vector<uint8_t> bytes = testing::unifont_bytes(0x554A);
    EXPECT_EQ(bytes.size(), 32u) << "U+554A in " << FONEDIT_UNIFONT_HEX;
    // The result is 32 bytes on both paths, so callers may index into it unchecked. The filler is
    // nonzero, so it still differs from the zeros of a file hole.
    return bytes.size() == 32 ? std::string(bytes.begin(), bytes.end()) : std::string(32, '\x5A');
}

// Answers retry a given number of times, then ignore; counts the questions.
class CountingHandler : public CriticalErrorHandler {
public:
    explicit CountingHandler(int retries) : retries_left_(retries) {}
    bool retry_after_device_error(int error_code) override {
        ++asked;
        last_code = error_code;
        // The test comes before the decrement: starting from 2 the answers are true, true, false,
        // and starting from 0 the first answer is already false. Later calls go on below zero and
        // stay false.
        return retries_left_-- > 0;
    }
    int asked = 0;
    int last_code = 0;

private:
    int retries_left_;
};

// Injects `error` into the first `times` attempts of operation `op`.
DosServices::FaultHook fail_first(FileOp op, int error, int times) {
    // The count sits behind a shared_ptr because the lambda's captures are const and the hook may
    // be copied; all copies then use up one count.
    auto remaining = std::make_shared<int>(times);
    return [=](FileOp attempted, const std::string&) {
        // Returning 0 injects nothing. Attempts of other operations pass through without using up
        // the count, so with times = 2 exactly the first two attempts of `op` fail.
        if (attempted != op || *remaining == 0) return 0;
        --*remaining;
        return error;
    };
}

// Root passes the kernel's permission checks, so under root a 0444 file would open for writing.
// The refusals expected here therefore can't rest on the mode bits being enforced by open(2)
// alone.
TEST(DosServicesTest, ReadOnlyAttributeRoundTripHoldsEvenForRoot) {
    TempDir dir;
    dir.write_file("chs16.fon", "glyphs");
    const std::string path = dir.file("chs16.fon");
    ::chmod(path.c_str(), 0644);
    DosServices dos;

    // Read-only means no write bit for anyone: 0644 without 0222 is 0444.
    ASSERT_EQ(dos.set_attributes(path, DosServices::kReadOnly), 0);
    unsigned attributes = 0;
    ASSERT_EQ(dos.get_attributes(path, &attributes), 0);
    EXPECT_EQ(attributes & DosServices::kReadOnly, DosServices::kReadOnly);
    EXPECT_EQ(permissions_of(path), 0444u);

    // kCreateNew is left out because a name already taken fails with EEXIST, not EACCES.
    for (OpenMode mode : {OpenMode::kReadWrite, OpenMode::kCreate, OpenMode::kAppend}) {
        EXPECT_EQ(dos.open(path, mode), -1) << static_cast<int>(mode);
        EXPECT_EQ(dos.last_error(), EACCES);
    }
    EXPECT_EQ(dir.read_file("chs16.fon"), "glyphs") << "a refused kCreate must not truncate";
    const int reader = dos.open(path, OpenMode::kRead);
    EXPECT_GE(reader, 0);
    dos.close(reader);

    // Clearing the attribute adds the owner's write bit alone: 0444 | 0200 = 0644.
    ASSERT_EQ(dos.set_attributes(path, 0), 0);
    EXPECT_EQ(permissions_of(path), 0644u);
    ASSERT_EQ(dos.get_attributes(path, &attributes), 0);
    EXPECT_EQ(attributes & DosServices::kReadOnly, 0u);
    const int writer = dos.open(path, OpenMode::kReadWrite);
    EXPECT_GE(writer, 0);
    dos.close(writer);
}

// The DOS attribute is a single bit, while the mode has three write bits. Clearing it must not
// hand write access to group or others, and must leave a file that isn't read-only untouched.
TEST(DosServicesTest, ClearingReadOnlyGivesOnlyTheOwnerWriteAndKeepsWritableFilesAsTheyAre) {
    TempDir dir;
    dir.write_file("a.fon", "x");
    const std::string path = dir.file("a.fon");
    DosServices dos;

    ::chmod(path.c_str(), 0440);
    // 0440 | 0200 = 0640: the group still can't write, and others still have nothing.
    ASSERT_EQ(dos.set_attributes(path, 0), 0);
    EXPECT_EQ(permissions_of(path), 0640u);

    ::chmod(path.c_str(), 0666);
    // The owner can already write, so there is nothing to clear, and the group's and others' write
    // bits survive.
    ASSERT_EQ(dos.set_attributes(path, 0), 0);
    EXPECT_EQ(permissions_of(path), 0666u);

    EXPECT_EQ(dos.set_attributes(dir.file("missing.fon"), DosServices::kReadOnly), -1);
    EXPECT_EQ(dos.last_error(), ENOENT);
}

TEST(DosServicesTest, NamesAreMatchedWithoutRegardToCase) {
    TempDir dir;
    ::mkdir(dir.file("Fonts").c_str(), 0755);
    dir.write_file("Fonts/chs16.fon", "");
    dir.write_file("CHK24.fon", "");
    const std::string root = dir.path();
    DosServices dos;

    // Backslashes become slashes, doubled separators collapse into one, and a trailing one stays.
    // Each component takes the spelling found on disk; one that matches nothing stays as given,
    // together with what follows. So \fonts\New.Fon becomes Fonts/New.Fon, while in
    // \Missing\CHK24.FON the last part stays in capitals although CHK24.fon exists one level up.
    struct Case {
        std::string dos_path;
        std::string expected;
    } cases[] = {
        {root + "\\CHK24.FON", root + "/CHK24.fon"},
        {root + "\\fonts\\CHS16.FON", root + "/Fonts/chs16.fon"},
        {root + "\\FONTS\\\\Chs16.Fon", root + "/Fonts/chs16.fon"},
        {root + "/Fonts/chs16.fon", root + "/Fonts/chs16.fon"},
        {root + "\\fonts\\New.Fon", root + "/Fonts/New.Fon"},
        {root + "\\Missing\\CHK24.FON", root + "/Missing/CHK24.FON"},
        {root + "\\FONTS\\", root + "/Fonts/"},
    };
    for (const Case& c : cases) EXPECT_EQ(dos.map_path(c.dos_path), c.expected) << c.dos_path;
}

TEST(DosServicesTest, RelativeNamesAreMatchedInTheCurrentDirectory) {
    TempDir dir;
    dir.write_file("nuva.def", "");
    char previous[4096];
    // The current directory belongs to the whole process, so it is saved here and put back before
    // the results are checked. Between the two chdir calls nothing can return early and leave
    // later tests in the wrong place.
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    const std::string mapped = DosServices().map_path("NUVA.DEF");
    // No such file exists, so only the separator changes; the leading dot component is kept.
    const std::string kept = DosServices().map_path(".\\Other.Def");
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_EQ(mapped, "nuva.def");
    EXPECT_EQ(kept, "./Other.Def");
}

TEST(DosServicesTest, NewFilesKeepTheNameAsGiven) {
    TempDir dir;
    ::mkdir(dir.file("fonts").c_str(), 0755);
    DosServices dos;
    // The directory part is matched to the existing "fonts", while the new file's own name keeps
    // its capitals.
    const int fd = dos.open(dir.path() + "\\FONTS\\CHS16.AUX", OpenMode::kCreateNew);
    ASSERT_GE(fd, 0);
    dos.close(fd);
    EXPECT_EQ(::access(dir.file("fonts/CHS16.AUX").c_str(), F_OK), 0);
    // The umask may take bits from group and others, so only the owner's read and write are
    // checked.
    EXPECT_EQ(permissions_of(dir.file("fonts/CHS16.AUX")) & 0600, 0600u);
}

TEST(DosServicesTest, OpenModesActOnAnExistingFileAsTheirNamesSay) {
    // Each row writes one X into a file holding "abc". kReadWrite starts at offset 0 and
    // overwrites the a, kCreate empties the file first, and kAppend writes after the c.
    struct Case {
        OpenMode mode;
        std::string after_writing_x;  // empty: the opening fails
        int error;
    } cases[] = {
        {OpenMode::kReadWrite, "Xbc", 0},
        {OpenMode::kCreate, "X", 0},
        {OpenMode::kAppend, "abcX", 0},
        {OpenMode::kCreateNew, "", EEXIST},
    };
    for (const Case& c : cases) {
        // A new directory for each row, so the X written by one mode is not there for the next.
        TempDir dir;
        dir.write_file("f.fon", "abc");
        DosServices dos;
        const int fd = dos.open(dir.file("F.FON"), c.mode);
        if (c.error != 0) {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(dos.last_error(), c.error);
            continue;
        }
        ASSERT_GE(fd, 0);
        // Close-on-exec keeps the descriptor from leaking into a program started later.
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
        EXPECT_EQ(dos.write(fd, "X", 1), 1);
        EXPECT_EQ(dos.close(fd), 0);
        EXPECT_EQ(dir.read_file("f.fon"), c.after_writing_x) << static_cast<int>(c.mode);
    }
}

TEST(DosServicesTest, OpeningFailuresReportTheirError) {
    TempDir dir;
    ::mkdir(dir.file("CHS16.FON").c_str(), 0755);
    DosServices dos;
    EXPECT_EQ(dos.open(dir.file("absent.fon"), OpenMode::kRead), -1);
    EXPECT_EQ(dos.last_error(), ENOENT);
    // kReadWrite needs an existing file: it must fail here, not create one.
    EXPECT_EQ(dos.open(dir.file("absent.fon"), OpenMode::kReadWrite), -1);
    EXPECT_EQ(dos.last_error(), ENOENT);
    // The lower-case name finds the directory CHS16.FON. A plain open(2) for reading succeeds on a
    // directory, so EISDIR needs a check of the file's type.
    EXPECT_EQ(dos.open(dir.file("chs16.fon"), OpenMode::kRead), -1) << "a directory is not a font file";
    EXPECT_EQ(dos.last_error(), EISDIR);
}

TEST(DosServicesTest, WritingBeyondTheEndGrowsTheFileAndReadsBack) {
    TempDir dir;
    DosServices dos;
    const std::string record = unifont_record_554a();
    ASSERT_EQ(record.size(), 32u);
    const int fd = dos.open(dir.file("CHS16.FON"), OpenMode::kCreate);
    ASSERT_GE(fd, 0);

    // Record 3 of 32-byte records starts at 3 * 32 = 96. The file is still empty, so the write
    // ends at 128 and leaves bytes 0 to 95 as a hole.
    EXPECT_EQ(dos.seek(fd, 3 * 32, SEEK_SET), 96);
    EXPECT_EQ(dos.write(fd, record.data(), record.size()), 32);
    EXPECT_EQ(dos.length(fd), 128);
    EXPECT_EQ(dos.sync(fd), 0);

    char back[40] = {};
    EXPECT_EQ(dos.seek(fd, 96, SEEK_SET), 96);
    // The buffer has room for 40 bytes but only 32 are left, so reaching the end gives a short
    // count, not an error.
    EXPECT_EQ(dos.read(fd, back, sizeof back), 32) << "a read stops at the end of the file";
    EXPECT_EQ(std::string(back, 32), record);
    EXPECT_EQ(dos.seek(fd, 0, SEEK_SET), 0);
    EXPECT_EQ(dos.read(fd, back, 32), 32);
    // The skipped bytes read as zeros, not as leftover data.
    EXPECT_EQ(std::string(back, 32), std::string(32, '\0'));

    EXPECT_EQ(dos.truncate(fd, 64), 0);
    EXPECT_EQ(dos.length(fd), 64);
    EXPECT_EQ(dos.close(fd), 0);
    // No descriptor was opened since the first close, so the number is still unused and the second
    // close must give EBADF.
    EXPECT_EQ(dos.close(fd), -1);
    EXPECT_EQ(dos.last_error(), EBADF);
}

// The length measured at the opening serves only a length asked at once:
// a file that grows or shrinks afterwards, through another handle or
// process, is measured as it is now.
TEST(DosServicesTest, LengthIsTheFilesCurrentLengthOnceTheOpeningIsPast) {
    TempDir dir;
    DosServices dos;
    const std::string path = dir.file("CHS24.FON");
    dir.write_file("CHS24.FON", std::string(72, 'a'));
    // This descriptor bypasses DosServices, so the length changes made through it stand for those
    // of another process.
    const int other = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);

    const int fd = dos.open(path, OpenMode::kRead);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(dos.length(fd), 72);
    ASSERT_EQ(::ftruncate(other, 144), 0);
    EXPECT_EQ(dos.length(fd), 144) << "asked again, the file is measured again";

    const int again = dos.open(path, OpenMode::kReadWrite);
    ASSERT_GE(again, 0);
    // Here a read comes between opening and asking. That alone must retire the length of 144
    // measured at the opening, even though length() was not yet called on this handle.
    char byte = 0;
    EXPECT_EQ(dos.read(again, &byte, 1), 1);
    ASSERT_EQ(::ftruncate(other, 216), 0);
    EXPECT_EQ(dos.length(again), 216) << "after a read, not the opening's length";

    const int third = dos.open(path, OpenMode::kRead);
    ASSERT_GE(third, 0);
    // The latest opening measured 216 bytes and no call has followed it. Asking about `fd` must
    // measure the file, now 36 bytes, and not hand out the figure that belongs to `third`.
    ASSERT_EQ(::ftruncate(other, 36), 0);
    EXPECT_EQ(dos.length(fd), 36) << "another handle's length is never the opening's";
    for (const int handle : {fd, again, third}) EXPECT_EQ(dos.close(handle), 0);
    ::close(other);
}

TEST(DosServicesTest, DeviceErrorIsRetriedWhileTheHandlerSaysSo) {
    TempDir dir;
    dir.write_file("chs24.fon", unifont_record_554a());
    CountingHandler handler(/*retries=*/5);
    DosServices dos(&handler);
    // Two injected failures lead to two questions, both answered with a retry, and the third
    // attempt opens the file. Three of the five retries remain.
    dos.set_fault_hook(fail_first(FileOp::kOpen, EIO, 2));

    const int fd = dos.open(dir.file("CHS24.FON"), OpenMode::kRead);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(handler.asked, 2);
    EXPECT_EQ(handler.last_code, EIO);

    // The new hook replaces the old one, but the handler keeps its count, so one more failure
    // brings `asked` from 2 to 3.
    dos.set_fault_hook(fail_first(FileOp::kRead, ENOMEDIUM, 1));
    char record[32];
    // Getting the whole record also shows that the failed attempt did not move the file position.
    EXPECT_EQ(dos.read(fd, record, sizeof record), 32);
    EXPECT_EQ(std::string(record, 32), unifont_record_554a());
    EXPECT_EQ(handler.asked, 3);
    dos.close(fd);
}

TEST(DosServicesTest, IgnoredDeviceErrorFailsTheCallWithThatError) {
    TempDir dir;
    dir.write_file("chs24.fon", "x");
    CountingHandler handler(/*retries=*/0);
    DosServices dos(&handler);
    // The hook would fail a hundred attempts, so a single question proves that the call is not
    // repeated once the handler declines.
    dos.set_fault_hook(fail_first(FileOp::kOpen, ENXIO, 100));

    EXPECT_EQ(dos.open(dir.file("chs24.fon"), OpenMode::kRead), -1);
    EXPECT_EQ(dos.last_error(), ENXIO);
    EXPECT_EQ(handler.asked, 1);

    // Attribute calls go through the same question as opening. The handler's retry count is
    // already below zero, so it declines again.
    dos.set_fault_hook(fail_first(FileOp::kAttributes, ENODEV, 100));
    unsigned attributes = 0;
    EXPECT_EQ(dos.get_attributes(dir.file("chs24.fon"), &attributes), -1);
    EXPECT_EQ(dos.last_error(), ENODEV);
    EXPECT_EQ(handler.asked, 2);
}

TEST(DosServicesTest, OtherErrorsAndInterruptionsNeverReachTheHandler) {
    TempDir dir;
    dir.write_file("a.fon", "abc");
    CountingHandler handler(/*retries=*/5);
    DosServices dos(&handler);

    // The handler would agree to five retries, and the one injected fault would be gone on the
    // second attempt. The call fails all the same, because ENOSPC is not treated as a device
    // error.
    dos.set_fault_hook(fail_first(FileOp::kOpen, ENOSPC, 1));
    EXPECT_EQ(dos.open(dir.file("a.fon"), OpenMode::kRead), -1);
    EXPECT_EQ(dos.last_error(), ENOSPC);

    // EINTR is repeated silently: three interrupted attempts, then a fourth that succeeds, with no
    // question asked.
    dos.set_fault_hook(fail_first(FileOp::kOpen, EINTR, 3));
    const int fd = dos.open(dir.file("a.fon"), OpenMode::kRead);
    EXPECT_GE(fd, 0) << "an interrupted call is repeated";
    dos.close(fd);
    EXPECT_EQ(handler.asked, 0);

    // With no handler there is nobody to ask, so a device error counts as ignored and fails the
    // call at once.
    DosServices without_handler;
    without_handler.set_fault_hook(fail_first(FileOp::kOpen, EIO, 1));
    EXPECT_EQ(without_handler.open(dir.file("a.fon"), OpenMode::kRead), -1);
    EXPECT_EQ(without_handler.last_error(), EIO);
}

TEST(DosServicesTest, ShortReadsAreContinued) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    DosServices dos;
    // A FIFO is no file for open(); the transfer calls take any descriptor.
    const int reader = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // The order matters: opening a FIFO for writing alone blocks until a reader exists. `reader`
    // was opened O_RDWR, which does not block on Linux, so it already serves as the other end.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);

    const std::string record = unifont_record_554a();
    ASSERT_EQ(::write(writer, record.data(), 12), 12);
    // The rest follows only once the first part has been taken, so the
    // first read(2) can return no more than 12 bytes.
    std::thread rest([&] {
        // FIONREAD overwrites this with the number of unread bytes in the pipe: 12 until the main
        // thread's read takes them, then 0, which ends the loop.
        int queued = 1;
        while (::ioctl(writer, FIONREAD, &queued) == 0 && queued > 0) std::this_thread::yield();
        EXPECT_EQ(::write(writer, record.data() + 12, 20), 20);
    });
    char back[32];
    // The call has to join two pieces, 12 + 20 = 32, before it returns.
    EXPECT_EQ(dos.read(reader, back, sizeof back), 32);
    // The thread uses `record` and `writer` by reference, so it must finish before the descriptor
    // is closed and the locals go away.
    rest.join();
    EXPECT_EQ(std::string(back, 32), record);
    ::close(writer);
    dos.close(reader);
}

TEST(DosServicesTest, ShortWriteIsContinuedAndItsFailureReported) {
    TempDir dir;
    DosServices dos;
    const int fd = dos.open(dir.file("CHS24.FON"), OpenMode::kCreate);
    ASSERT_GE(fd, 0);

    // A file size limit makes write(2) take part of the record, then fail.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Only the soft limit is lowered; an unprivileged process could not raise the hard one again.
    limited.rlim_cur = 40;
    // SIGXFSZ kills the process by default. Once it is ignored, a write beyond the limit fails
    // with EFBIG instead, so this has to come before the limit is set.
    auto previous_signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string record = unifont_record_554a() + unifont_record_554a();
    // Of 64 bytes the first write(2) takes 40, up to the limit. The attempt to continue at offset
    // 40 then fails, and that failure decides the result.
    const long written = dos.write(fd, record.data(), record.size());
    // The error is saved and the checks wait until the limit is lifted, because the limit covers
    // the whole process, including test output sent to a file.
    const int error = dos.last_error();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_signal);

    EXPECT_EQ(written, -1) << "a partly written record is a failure, not a success";
    EXPECT_EQ(error, EFBIG);
    // The 40 bytes already written stay in the file; a failed write is not rolled back.
    EXPECT_EQ(dos.length(fd), 40);
    dos.close(fd);
}

// ---- only regular files are files

constexpr OpenMode kEveryMode[] = {OpenMode::kRead, OpenMode::kReadWrite, OpenMode::kCreate, OpenMode::kCreateNew,
                                   OpenMode::kAppend};

TEST(DosServicesTest, NothingButARegularFileOpensAndNothingElseIsTouched) {
    for (Oddity kind : kOddities) {
        SCOPED_TRACE(oddity_name(kind));
        TempDir dir, elsewhere;
        const std::string path = dir.file("CHS16.FON");
        // Creating a device node needs privileges an ordinary user lacks, so that one kind may be
        // skipped. Failing to create any other kind fails the test.
        if (!make_oddity(kind, path)) {
            ASSERT_EQ(kind, Oddity::kDevice) << "only a device node may be beyond this machine";
            continue;
        }
        // The same thing reached through a symlink counts the same.
        const std::string link = elsewhere.file("CHS24.FON");
        ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
        // Type and permissions are taken before any call, to show at the end that none of the
        // refused calls changed them.
        const unsigned type = file_type_at(path);
        const mode_t mode = permissions_of(path);
        std::optional<testing::FifoWatch> watch;
        // Opening a FIFO just to inspect it could block until a peer arrives, or wake a peer
        // already waiting. The watch starts before the first call so that it can report such an
        // opening.
        if (kind == Oddity::kFifo) watch.emplace(path);
        CountingHandler handler(/*retries=*/5);
        DosServices dos(&handler);
        for (const std::string& name : {path, link}) {
            for (OpenMode m : kEveryMode) {
                EXPECT_EQ(dos.open(name, m), -1) << name << " mode " << static_cast<int>(m);
                // The order of the cases counts: for kCreateNew the taken name decides, whatever
                // it belongs to, even for a directory. In the other modes a directory gives EISDIR
                // and the remaining kinds EINVAL.
                const int want = m == OpenMode::kCreateNew ? EEXIST : kind == Oddity::kDirectory ? EISDIR : EINVAL;
                EXPECT_EQ(dos.last_error(), want) << name << " mode " << static_cast<int>(m);
            }
            unsigned attributes = 0;
            EXPECT_EQ(dos.get_attributes(name, &attributes), -1);
            EXPECT_EQ(dos.set_attributes(name, DosServices::kReadOnly), -1);
            EXPECT_EQ(dos.set_attributes(name, 0), -1);
        }
        EXPECT_EQ(handler.asked, 0) << "not a device error: nothing to retry";
        // Only the FIFO case fills `watch`; for the other kinds the first operand is false and
        // opened() is not called.
        EXPECT_FALSE(watch && watch->opened()) << "never opened, so never waited for";
        EXPECT_EQ(file_type_at(path), type);
        EXPECT_EQ(permissions_of(path), mode);
    }
}

TEST(DosServicesTest, SymlinkToARegularFileIsThatFile) {
    TempDir dir, elsewhere;
    elsewhere.write_file("real.fon", "glyphs");
    ASSERT_EQ(::chmod(elsewhere.file("real.fon").c_str(), 0444), 0);
    ASSERT_EQ(::symlink(elsewhere.file("real.fon").c_str(), dir.file("CHS16.FON").c_str()), 0);
    DosServices dos;
    // The name is matched against the link's own name, while the file type is judged by the link's
    // target.
    const int reader = dos.open(dir.path() + "\\chs16.fon", OpenMode::kRead);
    ASSERT_GE(reader, 0);
    char bytes[6];
    EXPECT_EQ(dos.read(reader, bytes, sizeof bytes), 6);
    EXPECT_EQ(std::string(bytes, 6), "glyphs");
    dos.close(reader);

    EXPECT_EQ(dos.open(dir.file("CHS16.FON"), OpenMode::kCreate), -1) << "read-only through the link too";
    EXPECT_EQ(elsewhere.read_file("real.fon"), "glyphs") << "and not cut";
    // Changing the attribute through the link reaches the target, whose mode goes from 0444 to
    // 0644.
    ASSERT_EQ(dos.set_attributes(dir.file("CHS16.FON"), 0), 0);
    EXPECT_EQ(permissions_of(elsewhere.file("real.fon")), 0644u);
}

TEST(DosServicesTest, HandleCallsActOnTheFileOpenedWhateverItsNameNamesNow) {
    TempDir dir;
    dir.write_file("CHS16.FON", "first");
    ::chmod(dir.file("CHS16.FON").c_str(), 0444);
    DosServices dos;
    const int handle = dos.open(dir.file("CHS16.FON"), OpenMode::kRead);
    ASSERT_GE(handle, 0);
    // Another file takes the name.
    ASSERT_EQ(::rename(dir.file("CHS16.FON").c_str(), dir.file("OLD.FON").c_str()), 0);
    dir.write_file("CHS16.FON", "second");
    ::chmod(dir.file("CHS16.FON").c_str(), 0444);

    // This overload takes a handle, so the change lands on the renamed file, and the newcomer
    // under the old name keeps 0444.
    ASSERT_EQ(dos.set_attributes(handle, 0), 0);
    EXPECT_EQ(permissions_of(dir.file("OLD.FON")), 0644u);
    EXPECT_EQ(permissions_of(dir.file("CHS16.FON")), 0444u);
    // Starts at a nonzero value, so the 0 expected below shows that the call really stored its
    // result.
    unsigned attributes = 1;
    ASSERT_EQ(dos.get_attributes(handle, &attributes), 0);
    EXPECT_EQ(attributes, 0u);

    ::chmod(dir.file("CHS16.FON").c_str(), 0644);  // the name's file would open too
    // Gives a second, writable handle to the same file with its own position at 0, so the F turns
    // "first" into "First". The read-only handle stays open and usable.
    const int writer = dos.reopen(handle, OpenMode::kReadWrite);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(dos.write(writer, "F", 1), 1);
    dos.close(writer);
    // The name now belongs to the file holding "second". It is passed over and the handle's own
    // file is opened instead, turning "First" into "FIrst".
    const int by_name = dos.reopen(handle, OpenMode::kReadWrite, dir.file("CHS16.FON"));
    ASSERT_GE(by_name, 0);
    EXPECT_EQ(dos.write(by_name, "FI", 2), 2);
    dos.close(by_name);
    EXPECT_EQ(dir.read_file("OLD.FON"), "FIrst") << "through the name only while it names the handle's file";
    EXPECT_EQ(dir.read_file("CHS16.FON"), "second");
    // This time the name does lead to the handle's file, so the reopening succeeds too, and the
    // text becomes "FIRst".
    const int same = dos.reopen(handle, OpenMode::kReadWrite, dir.file("OLD.FON"));
    ASSERT_GE(same, 0);
    EXPECT_EQ(dos.write(same, "FIR", 3), 3);
    dos.close(same);
    EXPECT_EQ(dir.read_file("OLD.FON"), "FIRst");
    ::chmod(dir.file("CHS16.FON").c_str(), 0444);
    ASSERT_EQ(dos.set_attributes(handle, DosServices::kReadOnly), 0);
    EXPECT_EQ(dos.reopen(handle, OpenMode::kReadWrite), -1) << "read-only again";
    EXPECT_EQ(dos.last_error(), EACCES);
    dos.close(handle);
}

TEST(DosServicesTest, RenameNeverReplacesAFile) {
    TempDir dir;
    dir.write_file("new.aux", "new");
    dir.write_file("CHS16.AUX", "old");
    DosServices dos;
    // The target matches CHS16.AUX when case is ignored, so it counts as taken. A plain rename(2)
    // would create a second file beside it, or silently replace a target spelled the same.
    EXPECT_EQ(dos.rename(dir.file("new.aux"), dir.file("chs16.aux")), -1);
    EXPECT_EQ(dos.last_error(), EEXIST);
    EXPECT_EQ(dir.read_file("CHS16.AUX"), "old");
    EXPECT_EQ(dir.read_file("new.aux"), "new");

    ASSERT_EQ(::mkfifo(dir.file("FIFO.AUX").c_str(), 0644), 0);
    EXPECT_EQ(dos.rename(dir.file("new.aux"), dir.file("FIFO.AUX")), -1) << "nor anything else";
    EXPECT_EQ(file_type_at(dir.file("FIFO.AUX")), static_cast<unsigned>(S_IFIFO));

    ASSERT_EQ(dos.rename(dir.file("new.aux"), dir.file("OTHER.AUX")), 0);
    EXPECT_EQ(dir.read_file("OTHER.AUX"), "new");
    // file_type_at gives 0 for a name that no longer exists.
    EXPECT_EQ(file_type_at(dir.file("new.aux")), 0u);
}

// Classic fcntl record locks belong to the process, so two handles in one process would not
// conflict. The locks tested here have to belong to the open handle.
TEST(DosServicesTest, LocksExcludeEveryOtherHandleEvenInOneProcess) {
    TempDir dir;
    dir.write_file("CHS24.FON", std::string(720, '\0'));
    DosServices dos;
    const int first = dos.open(dir.file("CHS24.FON"), OpenMode::kReadWrite);
    const int second = dos.open(dir.file("CHS24.FON"), OpenMode::kReadWrite);
    const int reader = dos.open(dir.file("CHS24.FON"), OpenMode::kRead);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(reader, 0);

    // Covers bytes 0 to 999, past the end of the 720-byte file; a range needs no data beneath it.
    // The last argument says whether to wait.
    ASSERT_EQ(dos.lock(first, LockKind::kExclusive, 0, 1000, false), 0);
    // Byte 500 lies inside the locked range, so even a shared lock is refused, and without
    // waiting.
    EXPECT_EQ(dos.lock(second, LockKind::kShared, 500, 1, false), -1);
    EXPECT_EQ(dos.last_error(), EAGAIN);
    // Byte 1000 is the first one past the range, since 0 + 1000 is exclusive.
    EXPECT_EQ(dos.lock(second, LockKind::kExclusive, 1000, 1, false), 0) << "other bytes are free";
    EXPECT_EQ(dos.lock(first, LockKind::kExclusive, 0, 1000, false), 0) << "a handle never waits for itself";
    EXPECT_EQ(dos.lock(reader, LockKind::kExclusive, 2000, 1, false), -1) << "exclusive needs a writer";

    ASSERT_EQ(dos.lock(first, LockKind::kRelease, 0, 1000, false), 0);
    EXPECT_EQ(dos.lock(second, LockKind::kShared, 0, 1000, false), 0);
    EXPECT_EQ(dos.lock(reader, LockKind::kShared, 0, 1000, false), 0) << "shared locks share";
    // `second` and `reader` both hold shared locks over byte 0, and either one is enough to refuse
    // an exclusive lock.
    EXPECT_EQ(dos.lock(first, LockKind::kExclusive, 0, 1, false), -1);

    // A waiting lock is granted when the holder's handle closes.
    dos.close(reader);
    // The close may come before or after the lock call starts waiting; both orders end with the
    // lock granted. `reader` had to be closed first, as its shared lock would otherwise keep the
    // wait going for good.
    std::thread holder_leaves([&] { dos.close(second); });
    // A separate DosServices keeps the two threads from using `dos` at the same time. The lock
    // belongs to the descriptor, so it doesn't matter which object asks for it.
    EXPECT_EQ(DosServices().lock(first, LockKind::kExclusive, 0, 1000, true), 0);
    holder_leaves.join();
    dos.close(first);
}

}  // namespace
}  // namespace fonedit
