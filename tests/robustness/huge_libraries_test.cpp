// Libraries longer than their codes reach, made as sparse files (a hole
// costs no disk): 2 GiB, 4 GiB and past 4 GiB. Each opens with the records
// its codes reach, shows their real glyphs and true codes, saves only at
// whole records of that range, and never reads or writes past it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "e2e/dialog_screen.h"
#include "e2e/e2e_support.h"
#include "robustness/file_guard.h"
#include "store/store_fixture.h"
#include "ui/texts.h"
#include "ui/ui_fixture.h"

namespace fonedit::testing {
namespace {

using robustness::SparseFileGuard;

constexpr int64_t k2GiB = int64_t{1} << 31;
constexpr int64_t k4GiB = int64_t{1} << 32;
const std::string kDecoy(72, '\xFF');  // never to be shown or written over

// A sparse file of `bytes` bytes with `records` written at their places.
void make_sparse(const std::string& path, int64_t bytes, const std::vector<std::pair<int64_t, std::string>>& records) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes)), 0);
    for (const auto& [at, record] : records)
        ASSERT_EQ(::pwrite(fd, record.data(), record.size(), static_cast<off_t>(at)), static_cast<ssize_t>(record.size()));
    ::close(fd);
}

std::string record_at(const std::string& path, int64_t at, int bytes) {
    std::string record(static_cast<std::size_t>(bytes), '\0');
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = ::pread(fd, &record[0], record.size(), static_cast<off_t>(at));
    ::close(fd);
    record.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return record;
}

// What row 9 of the status panel shows for the current glyph.
std::string glyph_code_text(ProgramProbe p) {
    char text[32];
    const FontDescriptor& d = p.fonts()[p.state().current_font];
    if (d.is_chinese)
        std::snprintf(text, sizeof text, texts::kGlyphCodeQuWei, p.state().current_qu, p.state().current_wei);
    else
        std::snprintf(text, sizeof text, texts::kGlyphCodeAscii, static_cast<int>(p.state().glyph_index));
    return text;
}

struct HugeCase {
    const char* name;
    int font;
    int64_t bytes;
    int32_t reached;  // its records the codes reach: glyph_count
};

class HugeLibrary : public StoreTest, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeLibrary, OpensWithTheRecordsItsCodesReachAndSavesOnlyThere) {
    const HugeCase& c = GetParam();
    const FontDescriptor d = default_font_table()[c.font];
    const int rb = d.glyph_bytes;
    const std::string path = dir.file(d.file_name());
    const std::string decoy = kDecoy.substr(0, static_cast<std::size_t>(rb));
    const int64_t last = c.reached - 1;
    make_sparse(path, c.bytes,
                {{0, glyph_record(c.font, 7)},
                 {last * rb, glyph_record(c.font, 8)},
                 {int64_t{c.reached} * rb, decoy},  // past the last record (CHS16: zone 88 is in CHS16.AUX)
                 {int64_t{d.reachable} * rb, decoy},  // the first record no code reaches
                 {(c.bytes / rb - 1) * rb, decoy}});  // the last whole record of the file
    open(c.font);
    EXPECT_EQ(program.font().file_size, c.bytes);
    EXPECT_EQ(program.font().glyph_count, c.reached);

    // Ctrl-PgDn: the last record reached, its glyph, its true code.
    program.last_glyph();
    EXPECT_EQ(state.glyph_index, last);
    EXPECT_TRUE(same_bytes(main_record(), glyph_record(c.font, 8)));
    if (d.is_chinese) {
        const int64_t code = last + d.first_index;
        EXPECT_EQ(state.current_qu, code / kZoneSize + 1);
        EXPECT_EQ(state.current_wei, code % kZoneSize + 1);
        EXPECT_LE(state.current_qu, kLastShownZone);
    }
    EXPECT_TRUE(ui_test::text_shows(rig.surface, 9, 1, glyph_code_text(program), program.colours().prompt_fg,
                                    program.colours().screen_bg));
    program.next_glyph();
    EXPECT_EQ(state.glyph_index, 0) << "wraps to the first";
    EXPECT_TRUE(same_bytes(main_record(), glyph_record(c.font, 7)));
    program.read_glyph(c.reached);
    EXPECT_TRUE(same_bytes(main_record(), std::string(static_cast<std::size_t>(rb), '\0'))) << "no code, no glyph";

    // F3 on the last record writes that record and nothing else.
    SparseFileGuard guard(path, rb);
    program.last_glyph();
    set_main(glyph_record(c.font, 9));
    state.modified = true;
    rig.keys("key Enter\n");
    program.save_glyph_command();
    EXPECT_FALSE(state.modified);
    EXPECT_TRUE(guard.unchanged_except(static_cast<long>(last * rb), rb));
    EXPECT_TRUE(same_bytes(record_at(path, last * rb, rb), glyph_record(c.font, 9)));

    // Offsets that are no whole record of the range reached are refused.
    SparseFileGuard after_save(path, rb);
    for (const int64_t offset : {int64_t{d.reachable} * rb, (c.bytes / rb - 1) * rb, int64_t{rb} / 2, -int64_t{rb}}) {
        SCOPED_TRACE(offset);
        rig.keys("key Enter\n");
        GlyphWriteError error = GlyphWriteError::kNone;
        EXPECT_EQ(bells_during([&] { error = program.write_glyph(offset).error; }), 1);
        EXPECT_EQ(error, GlyphWriteError::kUnreachable);
        EXPECT_TRUE(dialog_row_shows(12, texts::kWriteFailed));
    }
    EXPECT_TRUE(after_save.unchanged_except());
    EXPECT_EQ(record_at(path, int64_t{c.reached} * rb, rb), decoy);
    EXPECT_FALSE(aux_exists());
}

INSTANTIATE_TEST_SUITE_P(
    Sparse, HugeLibrary,
    ::testing::Values(HugeCase{"Hei24Of2GiB", kChh24, k2GiB, kLastShownZone * kZoneSize - 1410},
                      HugeCase{"Song24Of4GiB", kChs24, k4GiB, kLastShownZone * kZoneSize - 1410},
                      HugeCase{"Symbols24PastFourGiB", kCha24, k4GiB + 72 * 1000, kLastShownZone * kZoneSize},
                      HugeCase{"Hanzi16Of4GiB", kChs16, k4GiB, kChs16MainRecords},
                      HugeCase{"Ascii12x24Of4GiB", kAsc12x24, k4GiB, 256}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the real editor on a 2 GiB CHH24.FON: once "10397 -55" and empty glyphs

TEST(HugeLibraryRun, TheStatusPanelShowsTheLastCodeReachedAndASaveLandsThere) {
    TempDir work, fonts;
    constexpr int64_t kLast = kLastShownZone * kZoneSize - 1410 - 1;
    const std::string path = fonts.file("CHH24.FON");
    const std::string glyph = glyph_record(kChh24, 40);
    make_sparse(path, k2GiB, {{0, glyph_record(kChh24, 3)}, {kLast * 72, glyph}});
    SparseFileGuard guard(path, 72);
    const e2e::RunResult r = e2e::run_editor(
        {"--font-dir", fonts.path()},
        "key Enter\nkey Ctrl-PgDn\nshot " + work.file("last.png") + "\nkey Shift-F5\nkey F3\nkey Enter\nkey Esc\nkey y\n",
        work.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bells(), 0);
    const e2e::Screenshot shot = e2e::read_png(work.file("last.png"));
    EXPECT_EQ(e2e::cell_mismatches(shot, 9, 1, e2e::gb("区位码: 999 94 "), 7, 0), 0);
    EXPECT_TRUE(guard.unchanged_except(static_cast<long>(kLast * 72), 72));
    EXPECT_EQ(record_at(path, kLast * 72, 72), e2e::inverted(glyph));
}

}  // namespace
}  // namespace fonedit::testing
