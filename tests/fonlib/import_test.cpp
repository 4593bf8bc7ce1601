// fonlib import: exported fonts come back byte for byte, only changed
// records are written, foreign fonts land in the cell, and a failure
// leaves the library as it was.
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"
#include "fonlib/sources/hex_reader.h"
#include "fonlib/library/library.h"

namespace fonedit::fonlib::testing {
namespace {

struct RoundTrip {
    const char* kind;
    const char* format;
    const char* encoding = "";  // of a BDF: the library's own, or "unicode"
};

class ImportRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// A library of empty records, filled again from its own export, is the library again.
TEST_P(ImportRoundTrip, AnExportImportedIntoEmptyRecordsGivesTheLibraryBack) {
    const RoundTrip p = GetParam();
    TempDir dir;
    const std::string font = dir.file(std::string("lib.") + p.format);
    std::vector<std::string> args = {"export", sample(p.kind), "--format", p.format, "-o", font};
    if (*p.encoding) args.insert(args.end(), {"--encoding", p.encoding});
    ToolRun run = run_fonlib(args, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string original = read_file(sample(p.kind));
    const std::string blank = dir.file("blank.fon");
    write_file(blank, std::string(original.size(), '\0'));

    run = run_fonlib({"import", blank, "--kind", p.kind, "--from", font}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(read_file(blank) == original) << p.kind << " from " << p.format;
}

INSTANTIATE_TEST_SUITE_P(SampleLibraries, ImportRoundTrip,
                         ::testing::Values(RoundTrip{"CHS16", "bdf"}, RoundTrip{"ASC12x24", "bdf"},
                                           RoundTrip{"CHA24", "bdf"}, RoundTrip{"CHS24", "bdf"},
                                           RoundTrip{"CHK24", "bdf"}, RoundTrip{"CHH24", "bdf"},
                                           RoundTrip{"CHF24", "bdf"}, RoundTrip{"CHS16", "hex"},
                                           RoundTrip{"ASC12x24", "hex"}, RoundTrip{"CHS24", "hex"},
                                           RoundTrip{"CHS16", "bdf", "unicode"}, RoundTrip{"ASC12x24", "bdf", "unicode"},
                                           RoundTrip{"CHA24", "bdf", "unicode"}, RoundTrip{"CHK24", "bdf", "unicode"}),
                         [](const auto& info) {
                             return std::string(info.param.kind) + "_" + info.param.format + info.param.encoding;
                         });

// Glyphs at codes without a character of their own: a user zone's (its
// private-use value) and an unassigned position's (ENCODING -1, by name).
TEST(ImportRoundTrip, AUnicodeBdfKeepsTheGlyphsOfCodesWithoutCharacters) {
    TempDir dir;
    std::string chs16 = read_file(sample("CHS16"));
    for (int position : {position_of(10, 1), position_of(2, 1)}) {
        chs16.replace(static_cast<size_t>(position) * 32, 32, std::string(32, '\x5A'));
    }
    write_file(dir.file("user.fon"), chs16);
    ToolRun run = run_fonlib({"export", "user.fon", "--kind", "CHS16", "--format", "bdf", "--encoding", "unicode", "-o", "u.bdf"},
                             dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bdf = read_file(dir.file("u.bdf"));
    EXPECT_NE(bdf.find("CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"), std::string::npos);
    EXPECT_NE(bdf.find("STARTCHAR uni554A\nENCODING 21834\n"), std::string::npos);
    EXPECT_NE(bdf.find("STARTCHAR zone10_01\nENCODING 57344\n"), std::string::npos);
    EXPECT_NE(bdf.find("STARTCHAR zone02_01\nENCODING -1\n"), std::string::npos);
    write_file(dir.file("blank.fon"), std::string(chs16.size(), '\0'));
    run = run_fonlib({"import", "blank.fon", "--kind", "CHS16", "--from", "u.bdf"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(read_file(dir.file("blank.fon")) == chs16);
}

void set_old_mtime(const std::string& path) {
    struct timespec times[2] = {{946684800, 0}, {946684800, 0}};  // 2000-01-01
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

long long mtime_of(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim.tv_sec;
}

std::string solid_glyph_font(const std::string& registry, const std::string& encoding, long code, int w, int h);

class ImportIntoSong : public ::testing::Test {
protected:
    void SetUp() override {
        library = copy_sample(dir, "CHS24");
        before = read_file(library);
        ToolRun run = run_fonlib({"export", sample("CHK24"), "--format", "bdf", "-o", dir.file("kai.bdf")}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        set_old_mtime(library);
    }
    TempDir dir;
    std::string library, before;
};

TEST_F(ImportIntoSong, OnlyTheRecordsOfTheChosenZonesChangeAndTheFileKeepsItsSize) {
    ToolRun run = run_fonlib({"import", library, "--from", "kai.bdf", "--zones", "20-21"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string after = read_file(library);
    ASSERT_EQ(after.size(), before.size());

    const std::string kai = read_file(sample("CHK24"));
    const int first = (20 - 16) * 94, last = (22 - 16) * 94;  // records of zones 20 and 21
    std::vector<int> expected;
    for (int r = first; r < last; ++r) {
        if (kai.compare(r * 72, 72, before, r * 72, 72) != 0) expected.push_back(r);
    }
    EXPECT_EQ(changed_records(before, after, 72), expected);
    EXPECT_EQ(after.substr(first * 72, (last - first) * 72), kai.substr(first * 72, (last - first) * 72));
    EXPECT_NE(run.out.find(std::to_string(expected.size()) + " records changed"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("outside zones 20-21"), std::string::npos) << run.out;
}

TEST_F(ImportIntoSong, GlyphsEqualToTheRecordsWriteNothing) {
    ToolRun run = run_fonlib({"export", library, "--format", "bdf", "--zones", "30-31", "-o", dir.file("own.bdf")},
                             dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    run = run_fonlib({"import", library, "--from", "own.bdf"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(": 0 records changed, 188 unchanged"), std::string::npos) << run.out;
    EXPECT_EQ(mtime_of(library), 946684800);  // the file was not even opened for writing
    EXPECT_TRUE(read_file(library) == before);
}

// Has a program been waiting for a lock on the file since before now?
bool lock_waiter_on(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find(" -> ") != std::string::npos && line.find(inode) != std::string::npos) return true;
    }
    return false;
}

// An editor's save holds the records lock; an import waits for it and
// compares its glyphs with what the editor saved, not with what stood
// there before: a glyph equal to the old record is written again.
TEST_F(ImportIntoSong, WaitsForAnEditorsSaveAndComparesWithWhatItSaved) {
    ToolRun run = run_fonlib({"export", library, "--format", "bdf", "--zones", "30", "-o", dir.file("own.bdf")},
                             dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    fonedit::testing::HeldRecordsLock editor_saving(library);

    std::thread import([&] { run = run_fonlib({"import", library, "--from", "own.bdf"}, dir.path()); });
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!lock_waiter_on(library) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const bool waited = lock_waiter_on(library);
    const off_t record = (30 - 16) * 94 * 72;
    const std::string saved(72, '\x5A');  // the editor's save, while the import waits
    EXPECT_EQ(::pwrite(editor_saving.fd(), saved.data(), saved.size(), record), 72);
    editor_saving.release();
    import.join();

    EXPECT_TRUE(waited) << "the import did not wait for the lock";
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("being written by another program"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(": 1 records changed, 93 unchanged"), std::string::npos) << run.out;
    EXPECT_TRUE(read_file(library) == before) << "the import's glyph, not the save it waited for";
}

// CHS16.AUX cannot be made (no file may pass 20,000 bytes) after the records of
// CHS16.FON went in: they are put back, and nothing is left beside them.
TEST(ImportIntoTwoFiles, AFailureInTheSecondPutsTheFirstBack) {
    TempDir dir;
    const std::string library = copy_sample(dir, "CHS16");
    // 01-01 in CHS16.FON, 88-01 for CHS16.AUX.
    write_file(dir.file("two.bdf"), gb2312_font_of_rows({{0x2121, "A5A5"}, {0x7821, "A5A5"}}));
    const DirState before = dir_state(dir.path());
    ToolRun run = run_fonlib({"import", "CHS16.FON", "--from", "two.bdf"}, dir.path(), RunLimits{20000});
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.err.find("'CHS16.FON' is put back as it was"), std::string::npos) << run.err;
    const DirState after = dir_state(dir.path());
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, state] : before) EXPECT_TRUE(after.at(name).bytes == state.bytes) << name;
}

// Another program that holds the records lock and never lets go (an
// editor stopped in its save): the wait ends after --lock-wait with a
// failure, and nothing is written, into the library or beside it.
TEST(LockWait, EndsAfterItsLimitWithAFailureAndNothingWritten) {
    const struct {
        const char* library;
        long code;  // GB2312 GL code of the glyph imported
        const char* lock_wait;
    } cases[] = {
        {"CHS24", 0x3021, "1"},  // 16-01, in place
        {"CHS24", 0x7E7E, "0"},  // 94-94, past the end
        {"CHS16", 0x7821, "1"},  // 88-01, for a CHS16.AUX not there yet, made under CHS16.FON's lock
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string library = copy_sample(dir, c.library);
        const bool big = std::string(c.library) == "CHS24";
        write_file(dir.file("one.bdf"), solid_glyph_font("GB2312.1980", "0", c.code, big ? 24 : 16, big ? 24 : 16));
        fonedit::testing::HeldRecordsLock editor_saving(library);
        if (!big) {
            ASSERT_EQ(::chmod(library.c_str(), 0444), 0);  // as the editor leaves CHS16.FON
        }
        const DirState before = dir_state(dir.path());

        ToolRun run = run_fonlib({"import", library, "--from", "one.bdf", "--lock-wait", c.lock_wait}, dir.path());
        EXPECT_EQ(run.status, 2) << c.library << " " << c.code << ": " << run.err;
        EXPECT_NE(run.err.find("is being written by another program"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("still being written by another program after " + std::string(c.lock_wait) +
                               " s; nothing written"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(dir_state(dir.path()) == before) << c.library << " " << c.code;
    }
}

TEST_F(ImportIntoSong, AWriteThatFailsMidwayPutsTheWrittenRecordsBack) {
    // Writes past 200,000 bytes fail: the records before that offset are
    // written first, those after it cannot be.
    ToolRun run = run_fonlib({"import", library, "--from", "kai.bdf"}, dir.path(), RunLimits{200000});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the file is unchanged"), std::string::npos) << run.err;
    EXPECT_TRUE(read_file(library) == before);
}

TEST_F(ImportIntoSong, AGlyphTooLargeForTheCellStopsTheImportBeforeAnyWrite) {
    std::string bdf = read_file(dir.file("kai.bdf"));
    // A 32x32 glyph of full ink after the good ones, at 55-90, which has none.
    std::string big = "STARTCHAR big\nENCODING 22394\nDWIDTH 32 0\nBBX 32 32 0 -4\nBITMAP\n";
    for (int i = 0; i < 32; ++i) big += "FFFFFFFF\n";
    big += "ENDCHAR\n";
    bdf.insert(bdf.rfind("ENDFONT"), big);
    write_file(dir.file("big.bdf"), bdf);
    const DirState state = dir_state(dir.path());

    ToolRun run = run_fonlib({"import", library, "--from", "big.bdf", "--zones", "16-87"}, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("glyph big"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("32 dots wide and 32 high"), std::string::npos) << run.err;
    EXPECT_TRUE(dir_state(dir.path()) == state);
}

// A few Unifont glyphs, as Unifont's own .hex lines and as the BDF its
// hex2bdf makes of them: 啊 (16x16) and α (8x16).
class UnifontGlyphs : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(FONEDIT_UNIFONT_HEX);
        std::string hex;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("554A:", 0) == 0 || line.rfind("03B1:", 0) == 0) hex += line + "\n";
        }
        ASSERT_EQ(std::count(hex.begin(), hex.end(), '\n'), 2);
        write_file(dir.file("few.hex"), hex);
        glyphs = parse_hex(hex, "few.hex");
    }
    // Record of a GB2312 position in a blank library of `kind` after importing `font`.
    std::string imported(const std::string& kind, const std::string& font, int zone, int pos) {
        const int bytes = kind == "CHS16" ? 32 : 72, first = kind == "CHS16" ? 0 : 15 * 94;
        const int records = kind == "CHS16" ? 8178 : 6768;  // a whole library of the kind
        const std::string lib = dir.file("blank-" + kind + ".fon");
        write_file(lib, std::string(static_cast<size_t>(bytes) * records, '\0'));
        ToolRun run = run_fonlib({"import", lib, "--kind", kind, "--from", font}, dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        const int record = (zone - 1) * 94 + pos - 1 - first;
        return read_file(lib).substr(static_cast<size_t>(record) * bytes, bytes);
    }
    TempDir dir;
    HexFont glyphs;
};

TEST_F(UnifontGlyphs, LandAsBuildPlacesThemFromHexAndFromUnifontsBdf) {
    const std::string chs16 = read_file(sample("CHS16"));
    const std::string ah16 = chs16.substr((15 * 94) * 32, 32), alpha16 = chs16.substr((5 * 94 + 32) * 32, 32);
    EXPECT_EQ(imported("CHS16", "few.hex", 16, 1), ah16);
    EXPECT_EQ(imported("CHS16", "few.hex", 6, 33), alpha16);  // 8 dots wide, centred

    if (!have_tool("hex2bdf")) GTEST_SKIP() << "hex2bdf (unifont-bin) is not installed";
    ASSERT_EQ(run_tool("sh", {"-c", "hex2bdf few.hex > few.bdf"}, dir.path()).status, 0);
    EXPECT_EQ(imported("CHS16", "few.bdf", 16, 1), ah16);
    EXPECT_EQ(imported("CHS16", "few.bdf", 6, 33), alpha16);

    // In a 24-dot cell the 16x16 glyph sits in the middle, four dots in from each side.
    std::string want(72, '\0');
    const std::vector<uint8_t>& rows = glyphs.glyphs.at(0x554A);
    for (int y = 0; y < 16; ++y) {
        const int bits = (rows[y * 2] << 8 | rows[y * 2 + 1]) << 4;
        for (int b = 0; b < 3; ++b) want[(y + 4) * 3 + b] = static_cast<char>(bits >> (16 - 8 * b) & 0xFF);
    }
    EXPECT_EQ(imported("CHS24", "few.hex", 16, 1), want);
    EXPECT_EQ(imported("CHS24", "few.bdf", 16, 1), want);
}

}  // namespace
}  // namespace fonedit::fonlib::testing

namespace fonedit::fonlib::testing {
namespace {

// A BDF font of one solid glyph of w x h dots at `code`, in the character
// set its properties name (none: no CHARSET_REGISTRY at all).
std::string solid_glyph_font(const std::string& registry, const std::string& encoding, long code, int w, int h) {
    std::string properties;
    if (!registry.empty()) {
        properties = "STARTPROPERTIES 2\nCHARSET_REGISTRY \"" + registry + "\"\nCHARSET_ENCODING \"" + encoding +
                     "\"\nENDPROPERTIES\n";
    }
    std::string glyph = "STARTCHAR g\nENCODING " + std::to_string(code) + "\nDWIDTH " + std::to_string(w) + " 0\nBBX " +
                        std::to_string(w) + " " + std::to_string(h) + " 0 -2\nBITMAP\n";
    for (int y = 0; y < h; ++y) glyph += std::string(static_cast<size_t>((w + 7) / 8 * 2), 'F') + "\n";
    return "STARTFONT 2.1\nFONTBOUNDINGBOX " + std::to_string(w) + " " + std::to_string(h) + " 0 -2\n" + properties +
           "CHARS 1\n" + glyph + "ENDCHAR\nENDFONT\n";
}

TEST(ImportedCharacterSets, PlaceEachGlyphAtTheCodeItsSetNumbersItBy) {
    const struct {
        const char* registry;
        const char* encoding;
        long code;
        const char* kind;
        int record;
    } cases[] = {
        {"ISO10646", "1", 0x554A, "CHS16", position_of(16, 1)},         // 啊
        {"", "", 0x554A, "CHS16", position_of(16, 1)},                  // no registry: Unicode
        {"ISO8859", "1", 0xC9, "ASC12x24", 0x90},                       // É
        {"GB2312.1980", "0", 0x3021, "CHS16", position_of(16, 1)},      // GL
        {"GB2312.1980", "1", 0xB0A1, "CHS16", position_of(16, 1)},      // GR
        {"GB2312.1980", "0", 0x3021, "CHS24", 0},                       // 16-01, CHS24's first record
        {"IBM", "CP437", 0x90, "ASC12x24", 0x90},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string lib = copy_sample(dir, c.kind), before = read_file(lib);
        const bool ascii = std::string(c.kind) == "ASC12x24", big = std::string(c.kind) == "CHS24";
        write_file(dir.file("one.bdf"), solid_glyph_font(c.registry, c.encoding, c.code, ascii ? 8 : big ? 24 : 16,
                                                         ascii || !big ? 16 : 24));
        ToolRun run = run_fonlib({"import", lib, "--from", "one.bdf"}, dir.path());
        ASSERT_EQ(run.status, 0) << c.registry << "-" << c.encoding << ": " << run.err;
        const int record_bytes = ascii ? 36 : big ? 72 : 32;
        EXPECT_EQ(changed_records(before, read_file(lib), record_bytes), std::vector<int>{c.record})
            << c.registry << "-" << c.encoding << " into " << c.kind;
    }
}

// A code given twice: the first glyph is placed, the second counted as
// repeating, in a .hex file as in a BDF font.
TEST(RepeatedCodes, TheFirstGlyphIsPlacedAndTheRestCountedInHexAndBdf) {
    TempDir dir;
    const std::string first = "554A:" + std::string(64, 'F') + "\n", second = "554A:" + std::string(64, '3') + "\n";
    write_file(dir.file("twice.hex"), first + "3001:" + std::string(64, '1') + "\n" + second);
    std::string glyph = "ENCODING 21834\nDWIDTH 16 0\nBBX 16 16 0 -2\nBITMAP\n";
    for (int i = 0; i < 16; ++i) glyph += "FFFF\n";
    std::string again = "ENCODING 21834\nDWIDTH 16 0\nBBX 16 16 0 -2\nBITMAP\n";
    for (int i = 0; i < 16; ++i) again += "3333\n";
    write_file(dir.file("twice.bdf"), "STARTFONT 2.1\nFONTBOUNDINGBOX 16 16 0 -2\nCHARS 2\nSTARTCHAR a\n" + glyph +
                                          "ENDCHAR\nSTARTCHAR b\n" + again + "ENDCHAR\nENDFONT\n");
    for (const char* font : {"twice.hex", "twice.bdf"}) {
        const std::string lib = copy_sample(dir, "CHS16");
        ToolRun run = run_fonlib({"import", lib, "--from", font}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("  left out: 1 repeating a code\n"), std::string::npos) << font << ": " << run.out;
        EXPECT_EQ(read_file(lib).substr(15 * 94 * 32, 32), std::string(32, '\xFF')) << font;
    }
}

}  // namespace
}  // namespace fonedit::fonlib::testing
