// What fonlib takes for a library: the kind from a library's own file name
// or --kind, and in every case a regular file whose bytes can be glyph
// records and whose size its kind can have. Everything else is refused
// before anything is read whole or written.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"
#include "fonlib/library/library_content.h"

namespace fonedit::fonlib::testing {
namespace {

std::string foreign(const std::string& bytes) {
    return foreign_content(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Files of other formats, made once from the sample libraries by fonlib
// itself (and the fonts installed for the samples).
class Exports {
public:
    static const Exports& get() {
        static const Exports exports;
        return exports;
    }
    std::string bdf, hex, c, png, ttf;

private:
    Exports() {
        auto exported = [this](const char* kind, const char* format, std::vector<std::string> extra) {
            const std::string out = dir_.file(std::string(kind) + "." + format);
            std::vector<std::string> args = {"export", sample(kind), "--format", format, "-o", out};
            args.insert(args.end(), extra.begin(), extra.end());
            EXPECT_EQ(run_fonlib(args, dir_.path()).status, 0) << kind << " " << format;
            return read_file(out);
        };
        bdf = exported("CHS16", "bdf", {});
        hex = exported("CHS16", "hex", {});
        c = exported("CHS24", "c", {"--zones", "16"});
        png = exported("CHS24", "png", {"--zones", "16"});
        ttf = read_file(FONLIB_DEJAVU_MONO);
    }
    TempDir dir_;
};

TEST(LibraryContent, EveryRecordOfTheSampleLibrariesMayBeARecordEvenAlone) {
    int records = 0;
    for (const char* kind : {"CHS16", "ASC12x24", "CHA24", "CHS24", "CHK24", "CHH24", "CHF24"}) {
        const std::string lib = read_file(sample(kind));
        ASSERT_FALSE(lib.empty()) << kind;
        EXPECT_EQ(foreign(lib.substr(0, kContentSniffBytes)), "") << kind;
        const size_t size = std::string(kind) == "CHS16" ? 32 : std::string(kind) == "ASC12x24" ? 36 : 72;
        for (size_t at = 0; at + size <= lib.size(); at += size, ++records) {
            ASSERT_EQ(foreign(lib.substr(at, size)), "") << kind << " record " << at / size;
        }
    }
    EXPECT_EQ(records, 8178 + 256 + 1410 + 4 * 6768);
}

TEST(LibraryContent, FontsImagesAndTextAreNamedForWhatTheyAre) {
    const Exports& e = Exports::get();
    const struct {
        std::string bytes;
        const char* is;
    } cases[] = {
        {e.bdf, "a BDF font"},
        {"\r\n  " + e.bdf.substr(0, 100), "a BDF font"},
        {e.hex, "a Unifont .hex file"},
        {"# comment\n\n" + e.hex.substr(0, 200), "a Unifont .hex file"},
        {e.c, "text"},
        {"这是一个说明。\n第二行\n", "text"},
        {e.png, "a PNG image"},
        {e.ttf, "a TrueType or OpenType font"},
        {std::string("\1fcp\x0d\0\0\0", 8), "a PCF font"},
        {std::string("wOFF\0\1\0\0\0\0\x10\0\0\x0c\0\0", 16), "a TrueType or OpenType font"},
        {std::string("\x1f\x8b\x08\0\0\0\0\0", 8), "a gzip-compressed file"},
        {std::string(64, '\0'), ""},
        {std::string(72, '\xFF'), ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(foreign(c.bytes), c.is) << c.bytes.substr(0, 40);
}

enum class Content { kBdf, kHex, kC, kPng, kTtf, kTwoAsciiLibraries, kLongAux, kSparse5GiB, kSparse2GiB, kFifo, kDirectory };

struct RefusedCase {
    const char* name;
    const char* file;  // laid out with `content` beside a good CHS16.c, edited.bdf and CHK24.FON
    Content content;
    std::vector<std::string> args;
    const char* message;
};

void lay_out(const TempDir& dir, const RefusedCase& c) {
    const Exports& e = Exports::get();
    write_file(dir.file("CHS16.c"), "/* a good C file, kept */\n");
    write_file(dir.file("edited.bdf"), e.bdf);
    copy_sample(dir, "CHK24");
    const std::string path = dir.file(c.file);
    switch (c.content) {
        case Content::kBdf: write_file(path, e.bdf); break;
        case Content::kHex: write_file(path, e.hex); break;
        case Content::kC: write_file(path, e.c); break;
        case Content::kPng: write_file(path, e.png); break;
        case Content::kTtf: write_file(path, e.ttf); break;
        case Content::kTwoAsciiLibraries: write_file(path, read_file(sample("ASC12x24")) + read_file(sample("ASC12x24"))); break;
        case Content::kLongAux: write_file(path, std::string(700 * 32, '\0')); break;
        case Content::kSparse5GiB: make_sparse(path, 5ll << 30); break;
        case Content::kSparse2GiB: make_sparse(path, 2ll << 30); break;
        case Content::kFifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
        case Content::kDirectory: ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); break;
    }
}

class RefusedLibrary : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLibrary, IsRefusedWithTheReasonAndEveryFileStaysByteForByte) {
    const RefusedCase& c = GetParam();
    TempDir dir;
    lay_out(dir, c);
    const DirState before = dir_state(dir.path());
    ToolRun run = run_fonlib(c.args, dir.path());
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(dir_state(dir.path()) == before) << "files changed";
}

const char* const kNoLibraryName = "it is no library's own file name";

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLibrary,
    ::testing::Values(
        RefusedCase{"InfoOfABdfNamedForItsLibrary", "CHS16.bdf", Content::kBdf, {"info", "CHS16.bdf"}, kNoLibraryName},
        RefusedCase{"ExportOfABdfNamedForItsLibrary", "CHS16.bdf", Content::kBdf, {"export", "CHS16.bdf", "--format", "c"},
                    kNoLibraryName},
        RefusedCase{"ImportIntoABdfNamedForItsLibrary", "CHS16.bdf", Content::kBdf,
                    {"import", "CHS16.bdf", "--from", "edited.bdf"}, kNoLibraryName},
        RefusedCase{"InfoOfABdfGivenAKind", "CHS16.bdf", Content::kBdf, {"info", "CHS16.bdf", "--kind", "chs16"},
                    "it is a BDF font"},
        RefusedCase{"ExportOfABdfGivenAKind", "CHS16.bdf", Content::kBdf,
                    {"export", "CHS16.bdf", "--kind", "chs16", "--format", "c"}, "it is a BDF font"},
        RefusedCase{"ImportIntoABdfGivenAKind", "CHS16.bdf", Content::kBdf,
                    {"import", "CHS16.bdf", "--kind", "chs16", "--from", "edited.bdf"}, "it is a BDF font"},
        RefusedCase{"InfoOfABdfUnderTheLibrarysName", "CHS16.FON", Content::kBdf, {"info", "CHS16.FON"},
                    "'CHS16.FON' is not a library of CHS16 glyph records: it is a BDF font"},
        RefusedCase{"ExportOfABdfUnderTheLibrarysName", "CHS16.FON", Content::kBdf, {"export", "CHS16.FON", "--format", "c"},
                    "it is a BDF font"},
        RefusedCase{"ImportIntoABdfUnderTheLibrarysName", "chs16.fon", Content::kBdf,
                    {"import", "chs16.fon", "--from", "edited.bdf"}, "it is a BDF font"},
        RefusedCase{"InfoOfAHexNamedForItsLibrary", "CHS16.hex", Content::kHex, {"info", "CHS16.hex"}, kNoLibraryName},
        RefusedCase{"ExportOfAHexNamedForItsLibrary", "CHS16.hex", Content::kHex, {"export", "CHS16.hex", "--format", "c"},
                    kNoLibraryName},
        RefusedCase{"ImportIntoAHexNamedForItsLibrary", "CHS16.hex", Content::kHex,
                    {"import", "CHS16.hex", "--from", "edited.bdf"}, kNoLibraryName},
        RefusedCase{"InfoOfAHexUnderTheLibrarysName", "CHS16.FON", Content::kHex, {"info", "CHS16.FON"},
                    "it is a Unifont .hex file"},
        RefusedCase{"ExportOfAHexUnderTheLibrarysName", "CHS16.FON", Content::kHex, {"export", "CHS16.FON", "--format", "c"},
                    "it is a Unifont .hex file"},
        RefusedCase{"ImportIntoAHexGivenAKind", "CHS16.hex", Content::kHex,
                    {"import", "CHS16.hex", "--kind", "CHS16", "--from", "edited.bdf"}, "it is a Unifont .hex file"},
        RefusedCase{"ExportOfCSource", "CHS24.FON", Content::kC, {"export", "CHS24.FON", "--format", "bdf"}, "it is text"},
        RefusedCase{"InfoOfAPngSheet", "CHS24.FON", Content::kPng, {"info", "CHS24.FON"}, "it is a PNG image"},
        RefusedCase{"ImportIntoATrueTypeFont", "font.ttf", Content::kTtf,
                    {"import", "font.ttf", "--kind", "chs24", "--from", "edited.bdf"}, "it is a TrueType or OpenType font"},
        RefusedCase{"PngOfAnAsciiLibraryOfTooManyRecords", "ASC12x24.FON", Content::kTwoAsciiLibraries,
                    {"export", "ASC12x24.FON", "--format", "png"},
                    "too large to be a ASC12x24 library: 18,432 bytes, more than the 256 records of 36 bytes"},
        RefusedCase{"InfoOfAnAuxTooLong", "CHS16.AUX", Content::kLongAux, {"info", "CHS16.AUX"},
                    "more than the 658 records of 32 bytes"},
        RefusedCase{"InfoOfA5GiBLibrary", "CHS24.FON", Content::kSparse5GiB, {"info", "CHS24.FON"},
                    "5,368,709,120 bytes, more than the 7,426 records of 72 bytes its codes can address"},
        RefusedCase{"ExportOfA5GiBLibrary", "CHS24.FON", Content::kSparse5GiB, {"export", "CHS24.FON", "--format", "png"},
                    "too large"},
        RefusedCase{"ImportIntoA5GiBLibrary", "CHS24.FON", Content::kSparse5GiB, {"import", "CHS24.FON", "--from", "edited.bdf"},
                    "too large"},
        RefusedCase{"ImportFromA2GiBFont", "huge.bdf", Content::kSparse2GiB,
                    {"import", "CHK24.FON", "--from", "huge.bdf"},
                    "'huge.bdf' is larger than the 256 MiB fonlib reads of a font (2,147,483,648 bytes)"},
        RefusedCase{"BuildFromA2GiBFont", "huge.ttf", Content::kSparse2GiB, {"build", "CHS16", "--font", "huge.ttf", "-o", "x.FON"},
                    "'huge.ttf' is larger than the 256 MiB fonlib reads of a font (2,147,483,648 bytes)"},
        RefusedCase{"InfoOfAFifo", "CHS24.FON", Content::kFifo, {"info", "CHS24.FON"}, "'CHS24.FON' is a FIFO, not a library file"},
        RefusedCase{"ImportIntoAFifo", "CHS24.FON", Content::kFifo, {"import", "CHS24.FON", "--from", "edited.bdf"}, "is a FIFO"},
        RefusedCase{"ImportIntoADevice", "CHS16.c", Content::kC, {"import", "/dev/null", "--kind", "chs16", "--from", "edited.bdf"},
                    "'/dev/null' is a character device, not a library file"},
        RefusedCase{"InfoOfADirectory", "CHS24.FON", Content::kDirectory, {"info", "CHS24.FON"}, "it is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fonedit::fonlib::testing
