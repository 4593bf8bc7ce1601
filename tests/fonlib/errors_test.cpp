// Every way a fonlib command can fail: a clear message, exit status 2,
// and not a byte written anywhere; and the commands that find nothing to
// do, which say so with exit status 1 and write nothing either.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"

namespace fonedit::fonlib::testing {
namespace {

// One row of the two case tables below. expect_nothing_changed runs args in a fresh directory and
// compares the outcome with message, while the exit status comes from the test that owns the
// table. It is an aggregate filled by position, so a new field belongs at the end with a default,
// or every row has to change.
struct FailingRun {
    // Becomes the suffix of the test's name through the lambda that closes each table. GoogleTest
    // accepts only letters, digits and underscores there, and no name may occur twice in one
    // table.
    const char* name;
    // The command line after the program's name, the command first; NoCommand leaves it empty.
    // Relative paths are looked up in the case's own directory, so they must match the names that
    // lay_out writes, or be absent there on purpose.
    std::vector<std::string> args;
    // Searched for as a plain substring, so it should be long enough to tell this failure from
    // others. An empty string would match any output and check nothing.
    const char* message;  // part of what standard error says
    // Last and defaulted so that ordinary rows can leave it out. The cases whose names end in
    // FullDisk set it to make a write fail, and expect "cannot write" in return.
    RunLimits limits = {};
};

// A 24-dot GB2312 font of one glyph, `glyph` the lines between STARTCHAR
// and ENDCHAR; ENCODING 12321 is 16-01, the first record of CHS24.
std::string one_glyph_bdf(const std::string& glyph, const std::string& box = "24 24 0 -3") {
    return "STARTFONT 2.1\nFONTBOUNDINGBOX " + box +
           "\nSTARTPROPERTIES 2\nCHARSET_REGISTRY \"GB2312.1980\"\nCHARSET_ENCODING \"0\"\nENDPROPERTIES\n"
           "CHARS 1\nSTARTCHAR a\n" + glyph + "ENDCHAR\nENDFONT\n";
}

// Makes `count` well-formed bitmap rows for a box 24 dots wide: six hex digits are three bytes, or
// 24 dots. A count of 24 fills the box; the fonts with a faulty row ask for fewer and put their
// own line before or after.
std::string rows(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "3C3C3C\n";
    return text;
}

// Fonts whose numbers lie past what any glyph may have, most at the limits
// of 32 bits, where they once wrapped or overflowed the glyph's placement.
void lay_out_hostile_fonts(const TempDir& dir) {
    // The valid box and bitmap that several fonts share, so that each of those differs from a good
    // font in one point only. It carries no ENCODING or DWIDTH; the callers add them in front.
    const std::string good_box = "BBX 24 24 0 -3\nBITMAP\n" + rows(24);
    // The sound font: 12321 is 0x3021, and taking 0x20 from each byte gives 16 and 1, position
    // 16-01. The zone cases import it so that the refusal can only come from --zones.
    write_file(dir.file("good.bdf"), one_glyph_bdf("ENCODING 12321\nDWIDTH 24 0\n" + good_box));
    write_file(dir.file("nobitmap.bdf"), one_glyph_bdf("ENCODING 12321\nDWIDTH 24 0\nBBX 24 24 0 -3\n"));
    // Both bitmaps are complete and fit the box, so only the repetition can be refused.
    write_file(dir.file("twobitmaps.bdf"), one_glyph_bdf("ENCODING 12321\n" + good_box + "BITMAP\n" + rows(24)));
    // The 24 rows have already been read by the first box when the second one, of 16x16, arrives.
    // Accepting it would leave the stored rows at odds with the glyph's size.
    write_file(dir.file("latebox.bdf"), one_glyph_bdf("ENCODING 12321\n" + good_box + "BBX 16 16 0 -3\n"));
    // 4294967320 is 2^32 + 24. Cut to 32 bits it becomes 24, the right width, and the font would
    // pass as good; the number has to be checked before it is narrowed.
    write_file(dir.file("bbxwidth.bdf"),
               one_glyph_bdf("ENCODING 12321\nBBX 4294967320 24 0 -3\nBITMAP\n" + rows(24)));
    // 2147483648 is 2^31, one more than a 32-bit int holds; wrapped, it would turn into a large
    // negative advance.
    write_file(dir.file("dwidth.bdf"), one_glyph_bdf("ENCODING 12321\nDWIDTH 2147483648 0\n" + good_box));
    // One below the smallest 32-bit int; wrapped, it would become 2147483647, an offset far to the
    // right.
    write_file(dir.file("xoffset.bdf"), one_glyph_bdf("ENCODING 12321\nBBX 24 24 -2147483649 -3\nBITMAP\n" + rows(24)));
    // Unlike its neighbours, this value does fit a 32-bit int, so a check for overflow while
    // reading the number is not enough. Adding the height of 24 to it would overflow, which is why
    // the offset needs a range of its own.
    write_file(dir.file("yoffset.bdf"), one_glyph_bdf("ENCODING 12321\nBBX 24 24 0 2147483647\nBITMAP\n" + rows(24)));
    // Too large for 32 bits, yet it fits a 64-bit long, so where long has 64 bits only a range
    // check on the code can refuse it.
    write_file(dir.file("encoding.bdf"), one_glyph_bdf("ENCODING 99999999999\n" + good_box));
    // Bitmap rows that are not one word of enough digits; a CHARS no memory could hold.
    write_file(dir.file("splitrow.bdf"), one_glyph_bdf("ENCODING 12321\nBBX 24 24 0 -3\nBITMAP\n3C 3C3C\n" + rows(23)));
    write_file(dir.file("shortrow.bdf"), one_glyph_bdf("ENCODING 12321\nBBX 24 24 0 -3\nBITMAP\n" + rows(5) + "3C3C\n"));
    // The G stands among six characters, so the row has the right length and only the check of its
    // digits can fail.
    write_file(dir.file("rowdigit.bdf"), one_glyph_bdf("ENCODING 12321\nBBX 24 24 0 -3\nBITMAP\n3C3G3C\n" + rows(23)));
    // Written out by hand because one_glyph_bdf would close the glyph, and this file has to stop
    // after 3 of 24 rows. The count is 2^32, which is 0 in 32 bits. The expected message is about
    // the bitmap, so reading must get past CHARS without setting aside room for that many glyphs.
    write_file(dir.file("rowsend.bdf"), "STARTFONT 2.1\nFONTBOUNDINGBOX 24 24 0 -3\nCHARS 4294967296\nSTARTCHAR a\n"
                                        "BBX 24 24 0 -3\nBITMAP\n" + rows(3));
    // The font's own box is at fault here and the glyph is good. The height 2^32 would wrap to 0.
    // Both import and build read this file, so the check is tried through both commands.
    write_file(dir.file("box.bdf"), one_glyph_bdf("ENCODING 12321\n" + good_box, "24 4294967296 0 -3"));
    // 300 digits are 1200 dots, more than the 1024 of a 32x32 glyph, which takes 256 digits.
    write_file(dir.file("long.hex"), "554A:" + std::string(300, '0') + "\n");
    // The 64 digits make a proper 16x16 glyph, so only the code is wrong: 1554A0 lies past 10FFFF,
    // the last code of Unicode.
    write_file(dir.file("beyond.hex"), "1554A0:" + std::string(64, '0') + "\n");
    // A well-formed 8x16 glyph (32 digits, 128 dots) of the letter A, for which CHS24 has no
    // place. It serves the cases with nothing to do, which exit with 1, so it must stay free of
    // errors.
    write_file(dir.file("latin.hex"), "0041:" + std::string(32, '1') + "\n");
}

// The working directory of every case: a library, fonts good and bad.
void lay_out(const TempDir& dir) {
    // Also lays out good.bdf and latin.hex, which the cases with nothing to do need.
    lay_out_hostile_fonts(dir);
    // The cases about unreadable libraries name CHK24.FON, CHH24.FON and CHF24.FON, so those must
    // not be added to the samples copied here.
    copy_sample(dir, "CHA24");
    copy_sample(dir, "CHS24");
    copy_sample(dir, "ASC12x24");
    copy_sample(dir, "CHS16");
    // 144 digits are 576 dots, 24 times 24. With every dot set there is no blank margin to trim,
    // so the glyph cannot be made to fit the 16x16 cell of CHS16.
    write_file(dir.file("tall.hex"), "4E00:" + std::string(144, 'F') + "\n");  // a 24x24 glyph
    // Neither its name nor its content tells a library kind, so it serves the "give --kind" cases
    // as well as those that want a font.
    write_file(dir.file("garbage.bin"), "not a font at all\n");
    // Five digits do not even make whole bytes, so the line fits no glyph size. The cases that
    // refuse a file by its role, such as BuildOverItsFont, use it too.
    write_file(dir.file("bad.hex"), "554A:12345\n");
    write_file(dir.file("short.bdf"),
                "STARTFONT 2.1\nFONTBOUNDINGBOX 24 24 0 -3\nCHARS 1\nSTARTCHAR a\nENCODING 12321\n"
                "BBX 24 24 0 -3\nBITMAP\nFFFFFF\nENDCHAR\nENDFONT\n");
    // It has no glyphs, so the refusal must rest on the charset alone. The message joins registry
    // and encoding with a hyphen: JISX0208.1983-0.
    write_file(dir.file("jis.bdf"),
                "STARTFONT 2.1\nFONTBOUNDINGBOX 16 16 0 -2\nSTARTPROPERTIES 2\nCHARSET_REGISTRY \"JISX0208.1983\"\n"
                "CHARSET_ENCODING \"0\"\nENDPROPERTIES\nCHARS 0\nENDFONT\n");
    // Valid but empty, and its outcome depends on the target: CHS24 accepts the charset and finds
    // nothing to do, status 1, while ASC12x24 cannot take GB2312 at all, status 2.
    write_file(dir.file("gb.bdf"),
                "STARTFONT 2.1\nFONTBOUNDINGBOX 24 24 0 -3\nSTARTPROPERTIES 2\nCHARSET_REGISTRY \"GB2312.1980\"\n"
                "CHARSET_ENCODING \"0\"\nENDPROPERTIES\nCHARS 0\nENDFONT\n");
    // Stands for a path that is a directory, both as an output and as an input. It must stay
    // empty, since expect_nothing_changed checks that nothing was left inside. ASSERT_EQ returns
    // from lay_out only, which is possible because lay_out returns void.
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
}

// The path comes from the build. It has to be absolute, because the commands run in a temporary
// directory.
const std::string kUnifont = FONEDIT_UNIFONT_HEX;

// 8000 Hanzi on one line: 3,072,000 pixels wide at --scale 16, and 384 high.
std::string long_text() {
    std::string text;
    // Each character takes three bytes in UTF-8, so the text is 24,000 bytes and can still be
    // passed as one argument. The width is 8000 times 24 dots times 16.
    for (int i = 0; i < 8000; ++i) text += "国";
    return text;
}
const std::string kLongText = long_text();

// Runs the case in a fresh directory: the status, the message on standard
// error, and every file as it was. Returns what the program said.
std::string expect_nothing_changed(const FailingRun& c, int status) {
    TempDir dir;
    // If lay_out fails, the failure is recorded but the case goes on, and its later checks may
    // fail as a result.
    lay_out(dir);
    // Taken after the layout and before the run, so that any difference is the command's doing.
    const DirState before = dir_state(dir.path());
    ToolRun run = run_fonlib(c.args, dir.path(), c.limits);
    // The checks here are EXPECT, not ASSERT: an ASSERT cannot be used in a function that returns
    // a value, and this way one run reports a wrong status, a wrong message and a changed file
    // together.
    EXPECT_EQ(run.status, status) << run.out << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Compared inside EXPECT_TRUE, so a failure prints the short note rather than both directory
    // states.
    EXPECT_TRUE(dir_state(dir.path()) == before) << "files changed";
    // Looks inside the subdirectory in its own right, for a file that a command given "sub" as its
    // output might have left there.
    EXPECT_TRUE(dir_state(dir.file("sub")).empty());
    return run.err;
}

// Adds nothing to the base, but gives the failing cases a suite and a table separate from those
// that exit with 1.
class FailingCommand : public ::testing::TestWithParam<FailingRun> {};

// The returned text is not needed here; the row's message has already been checked.
TEST_P(FailingCommand, ExitsTwoWithAMessageAndWritesNothing) { expect_nothing_changed(GetParam(), 2); }

// Rows give the options their command needs apart from the one under test, so that an earlier
// check does not answer first. The large numbers would wrap to acceptable ones: 4294967297 is 2^32
// + 1 and would pass as 1 thread or scale 1, and 4294967312 would pass as zone 16. Byte positions
// count from 1: after 啊, which takes three bytes, \xFF is byte 4.
INSTANTIATE_TEST_SUITE_P(
    Commands, FailingCommand,
    ::testing::Values(
        FailingRun{"NoCommand", {}, "usage: fonlib build"},
        FailingRun{"UnknownCommand", {"frob"}, "unknown command 'frob'"},
        FailingRun{"BuildWithoutKind", {"build", "--font", kUnifont, "-o", "x.FON"}, "one library kind"},
        FailingRun{"BuildUnknownKind", {"build", "CHX99", "--font", kUnifont, "-o", "x.FON"}, "unknown library kind 'CHX99'"},
        FailingRun{"BuildWithoutFont", {"build", "CHS16", "-o", "x.FON"}, "at least one --font"},
        FailingRun{"BuildWithoutOutput", {"build", "CHS16", "--font", kUnifont}, "needs -o PATH"},
        FailingRun{"BuildUnknownHinting", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON", "--hinting", "light"},
                   "--hinting wants auto, on or off, not 'light'"},
        FailingRun{"BuildEmptyFace", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON", "--face="},
                   "--face wants a face's index or name"},
        FailingRun{"BuildMissingFont", {"build", "CHS16", "--font", "nope.ttf", "-o", "x.FON"}, "cannot read 'nope.ttf'"},
        FailingRun{"BuildNotAFont", {"build", "CHS16", "--font", "garbage.bin", "-o", "x.FON"}, "not a font FreeType reads"},
        FailingRun{"BuildBadHex", {"build", "CHS16", "--font", "bad.hex", "-o", "x.FON"}, "bad.hex:1:"},
        FailingRun{"BuildIntoMissingDirectory", {"build", "CHS16", "--font", kUnifont, "-o", "none/x.FON"}, "cannot create 'none/x.FON'"},
        FailingRun{"BuildOntoADirectory", {"build", "CHS16", "--font", kUnifont, "-o", "sub"}, "it is a directory"},
        FailingRun{"BuildOverItsFont", {"build", "CHS16", "--font", "bad.hex", "-o", "bad.hex"}, "names the font"},
        FailingRun{"BuildBadThreads", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON", "--threads", "0"}, "--threads wants"},
        FailingRun{"BuildOffsetPastTheCell", {"build", "CHS24", "--font", kUnifont, "-o", "x.FON", "--offset", "24,0"},
                   "--offset wants X,Y: dots right (-23 to 23)"},
        FailingRun{"BuildOffsetWithoutY", {"build", "CHS24", "--font", kUnifont, "-o", "x.FON", "--offset", "1"}, "--offset wants"},
        FailingRun{"BuildOffsetPast32Bits", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON", "--offset", "0,4294967297"},
                   "--offset wants"},
        FailingRun{"BuildSizeZero", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON", "--size", "0"},
                   "--size wants a whole number from 1 to 64"},
        FailingRun{"BuildThresholdPastAByte", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON", "--threshold", "256"},
                   "--threshold wants a whole number from 0 to 255"},
        FailingRun{"BuildEmboldenNegative", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON", "--embolden", "-1"},
                   "--embolden wants a whole number from 0 to 128"},
        FailingRun{"BuildNoHintingWithValue", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON", "--no-hinting=1"},
                   "takes no value"},
        FailingRun{"BuildUnknownOption", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON", "--fast"}, "unknown option --fast"},
        FailingRun{"BuildFullDisk", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON"}, "cannot write", RunLimits{4096}},
        FailingRun{"ExportWithoutFormat", {"export", "CHS24.FON"}, "needs --format"},
        FailingRun{"ExportUnknownFormat", {"export", "CHS24.FON", "--format", "ttf"}, "unknown format 'ttf'"},
        FailingRun{"ExportUnknownEncoding", {"export", "CHS24.FON", "--format", "bdf", "--encoding", "big5"},
                   "--encoding wants gb2312 or unicode, not 'big5'"},
        FailingRun{"ExportEncodingOfAPng", {"export", "CHS24.FON", "--format", "png", "--encoding", "unicode"},
                   "--encoding applies to --format bdf only"},
        FailingRun{"ExportHbfOfMergedSources", {"export", "CHS24.FON", "--format", "hbf", "--with", "CHA24.FON"},
                   "--with and --chars do not apply"},
        FailingRun{"ExportMissingLibrary", {"export", "CHK24.FON", "--format", "bdf"}, "cannot read 'CHK24.FON'"},
        FailingRun{"ExportUnknownKindOfFile", {"export", "garbage.bin", "--format", "bdf"}, "give --kind"},
        FailingRun{"ExportBadKind", {"export", "garbage.bin", "--format", "bdf", "--kind", "big5"}, "unknown library kind 'big5'"},
        FailingRun{"ExportBadZones", {"export", "CHS24.FON", "--format", "bdf", "--zones", "20-10"}, "bad zone range '20-10'"},
        FailingRun{"ExportZonesOfAscii", {"export", "ASC12x24.FON", "--format", "bdf", "--zones", "1-2"}, "Chinese libraries only"},
        FailingRun{"ExportZonesNotInFile", {"export", "CHS24.FON", "--format", "bdf", "--zones", "1-15"}, "has no records in zones 1-15"},
        FailingRun{"ExportScaleOfBdf", {"export", "CHS24.FON", "--format", "bdf", "--scale", "2"}, "png only"},
        FailingRun{"ExportPngToStdout", {"export", "CHS24.FON", "--format", "png", "-o", "-"}, "goes to a file"},
        FailingRun{"ExportOverTheLibrary", {"export", "CHS24.FON", "--format", "c", "-o", "./CHS24.FON"}, "overwrite the library"},
        FailingRun{"ExportIntoMissingDirectory", {"export", "CHS24.FON", "--format", "hex", "-o", "none/x.hex"}, "cannot create"},
        FailingRun{"ExportFullDisk", {"export", "CHS24.FON", "--format", "png", "-o", "s.png"}, "cannot write", RunLimits{4096}},
        FailingRun{"ExportCharsMissing", {"export", "CHS16.FON", "--format", "c", "--chars", "啊A", "-o", "x.c"},
                   "'A' U+0041: no GB2312 code (its full-width form 'Ａ' U+FF21 is at 03-33)"},
        FailingRun{"ExportCharsOutsideTheLibrary", {"export", "CHS24.FON", "--format", "c", "--chars", "啊\xEE\x80\x80", "-o", "x.c"},
                   "U+E000: 10-01, which CHS24 has no record for"},
        FailingRun{"ExportCharsNotUtf8", {"export", "CHS16.FON", "--format", "c", "--chars", "啊\xFF", "-o", "x.c"},
                   "--chars: byte 4 is not UTF-8"},
        FailingRun{"ExportCharsFileMissing", {"export", "CHS16.FON", "--format", "c", "--chars-file", "none.txt"},
                   "cannot read 'none.txt'"},
        FailingRun{"ExportCharsWithZones", {"export", "CHS16.FON", "--format", "c", "--chars", "啊", "--zones", "16"},
                   "give one of them"},
        FailingRun{"ExportCharsOfNothing", {"export", "CHS16.FON", "--format", "c", "--chars", "\n"}, "names no character"},
        FailingRun{"ExportScanOfBdf", {"export", "CHS16.FON", "--format", "bdf", "--scan", "page"}, "--format c only"},
        FailingRun{"ExportBadScan", {"export", "CHS16.FON", "--format", "c", "--scan", "spiral"}, "--scan wants row, column or page"},
        FailingRun{"ExportBadBit", {"export", "CHS16.FON", "--format", "c", "--bit", "first"}, "--bit wants msb or lsb"},
        FailingRun{"ExportBadName", {"export", "CHS16.FON", "--format", "c", "--name", "9lives"}, "--name wants a C identifier"},
        FailingRun{"ExportNameTooLong", {"export", "CHS16.FON", "--format", "c", "--name", std::string(41, 'n')},
                   "--name wants a C identifier of at most 40"},
        FailingRun{"ExportNameMakingAMacro", {"export", "CHS16.FON", "--format", "c", "--name", "size"},
                   "gives SIZE_WIDTH, a macro that the system's headers define"},
        FailingRun{"ExportHeaderToStandardOutput", {"export", "CHS16.FON", "--format", "c", "-o", "-", "--header", "-"},
                   "the header cannot go to standard output"},
        FailingRun{"ExportHeaderIsTheOutput", {"export", "CHS16.FON", "--format", "c", "--header", "x.c", "-o", "x.c"},
                   "name one file"},
        FailingRun{"ExportHeaderUnderALibrarysName", {"export", "CHS16.FON", "--format", "c", "--header", "CHK24.FON"},
                   "a library's own name"},
        FailingRun{"ExportHeaderWithAQuote", {"export", "CHS16.FON", "--format", "c", "--header", "a\"b.h"},
                   "cannot be named in an #include"},
        FailingRun{"ExportHeaderFullDisk", {"export", "CHS16.FON", "--format", "c", "--header", "x.h", "-o", "x.c"},
                   "cannot write", RunLimits{200000}},
        FailingRun{"ImportWithoutSource", {"import", "CHS24.FON"}, "needs --from"},
        FailingRun{"ImportMissingSource", {"import", "CHS24.FON", "--from", "nope.bdf"}, "cannot read 'nope.bdf'"},
        FailingRun{"ImportNotAFont", {"import", "CHS24.FON", "--from", "garbage.bin"}, "neither a BDF font nor"},
        FailingRun{"ImportShortBitmap", {"import", "CHS24.FON", "--from", "short.bdf"}, "short.bdf:9:"},
        FailingRun{"ImportBadHex", {"import", "CHS24.FON", "--from", "bad.hex"}, "bad.hex:1:"},
        FailingRun{"ImportForeignCharset", {"import", "CHS24.FON", "--from", "jis.bdf"}, "JISX0208.1983-0"},
        FailingRun{"ImportGb2312IntoAscii", {"import", "ASC12x24.FON", "--from", "gb.bdf"}, "no glyphs for ASC12x24"},
        FailingRun{"ImportTallGlyphsIntoSixteenDots", {"import", "CHS16.FON", "--from", "tall.hex"},
                   "too large for the 16x16 cell of CHS16"},
        FailingRun{"ImportIntoMissingLibrary", {"import", "CHH24.FON", "--from", "gb.bdf"}, "cannot read 'CHH24.FON'"},
        FailingRun{"ImportBadZones", {"import", "CHS24.FON", "--from", "gb.bdf", "--zones", "0-3"}, "bad zone range"},
        FailingRun{"ImportBadLockWait", {"import", "CHS24.FON", "--from", "gb.bdf", "--lock-wait", "-1"},
                   "--lock-wait wants a whole number from 0 to 86400"},
        FailingRun{"ImportFromItself", {"import", "CHS24.FON", "--from", "CHS24.FON"}, "names the library itself"},
        FailingRun{"RenderWithoutOutput", {"render", "CHS16.FON", "啊"}, "render needs -o FILE.png"},
        FailingRun{"RenderWithoutText", {"render", "CHS16.FON", "-o", "t.png"}, "a library and a text"},
        FailingRun{"RenderTextNotUtf8", {"render", "CHS16.FON", "a\xC0\xAF", "-o", "t.png"}, "the text: byte 2 is not UTF-8"},
        FailingRun{"RenderAsciiOfAnotherKind", {"render", "CHS24.FON", "A", "--ascii", "CHS16.FON", "-o", "t.png"},
                   "is CHS16 by its name, not the ASCII library"},
        FailingRun{"RenderOverALibrary", {"render", "CHS16.FON", "A", "-o", "CHS16.FON"}, "overwrite the library"},
        FailingRun{"RenderUnderALibrarysName", {"render", "CHS16.FON", "A", "-o", "CHK24.FON"}, "a library's own name"},
        FailingRun{"RenderToStdout", {"render", "CHS16.FON", "A", "-o", "-"}, "goes to a file"},
        FailingRun{"DiffOfOneLibrary", {"diff", "CHS16.FON"}, "diff wants two library files"},
        FailingRun{"DiffOfAMissingLibrary", {"diff", "CHS16.FON", "none.FON", "--kind", "CHS16"}, "cannot read 'none.FON'"},
        FailingRun{"DiffSheetOverALibrary", {"diff", "CHS24.FON", "CHS24.FON", "-o", "CHS24.FON"}, "overwrite the library"},
        FailingRun{"DiffOfText", {"diff", "CHS16.FON", "bad.hex", "--kind", "CHS16"}, "a Unifont .hex file"},
        FailingRun{"InfoWithoutFile", {"info"}, "one library file"},
        FailingRun{"InfoMissingFile", {"info", "CHF24.FON"}, "cannot read 'CHF24.FON'"},
        FailingRun{"InfoOfADirectory", {"info", "sub", "--kind", "chs24"}, "it is a directory"},
        FailingRun{"InfoUnknownKind", {"info", "garbage.bin"}, "give --kind"},
        FailingRun{"ImportGlyphBoxWithoutBitmap", {"import", "CHS24.FON", "--from", "nobitmap.bdf"},
                   "nobitmap.bdf:12: glyph a has a box of 24x24 dots but no BITMAP"},
        FailingRun{"BuildFromGlyphBoxWithoutBitmap", {"build", "CHS24", "--font", "nobitmap.bdf", "-o", "x.FON"},
                   "no BITMAP"},
        FailingRun{"ImportTwoBitmaps", {"import", "CHS24.FON", "--from", "twobitmaps.bdf"}, "two BITMAPs"},
        FailingRun{"ImportBitmapRowOfTwoWords", {"import", "CHS24.FON", "--from", "splitrow.bdf"},
                   "splitrow.bdf:12: bitmap row of a is too short"},
        FailingRun{"ImportBitmapRowTooShort", {"import", "CHS24.FON", "--from", "shortrow.bdf"},
                   "shortrow.bdf:17: bitmap row of a is too short"},
        FailingRun{"ImportBitmapRowBadDigit", {"import", "CHS24.FON", "--from", "rowdigit.bdf"}, "bad digit in the bitmap of a"},
        FailingRun{"ImportEndsInsideTheBitmap", {"import", "CHS24.FON", "--from", "rowsend.bdf"},
                   "the file ends inside the bitmap of a"},
        FailingRun{"ImportBoxAfterTheBitmap", {"import", "CHS24.FON", "--from", "latebox.bdf"}, "BBX of a after its BITMAP"},
        FailingRun{"ImportBbxWidthPast32Bits", {"import", "CHS24.FON", "--from", "bbxwidth.bdf"},
                   "BBX width '4294967320' is not a whole number from 0 to 1024"},
        FailingRun{"ImportAdvancePastInt", {"import", "CHS24.FON", "--from", "dwidth.bdf"}, "DWIDTH advance '2147483648'"},
        FailingRun{"ImportXOffsetBelowInt", {"import", "CHS24.FON", "--from", "xoffset.bdf"}, "x offset '-2147483649'"},
        FailingRun{"ImportYOffsetAtIntLimit", {"import", "CHS24.FON", "--from", "yoffset.bdf"}, "y offset '2147483647'"},
        FailingRun{"ImportEncodingPastLong", {"import", "CHS24.FON", "--from", "encoding.bdf"}, "ENCODING code"},
        FailingRun{"ImportFontBoxPast32Bits", {"import", "CHS24.FON", "--from", "box.bdf"}, "FONTBOUNDINGBOX height"},
        FailingRun{"BuildFromFontBoxPast32Bits", {"build", "CHS24", "--font", "box.bdf", "-o", "x.FON"}, "FONTBOUNDINGBOX"},
        FailingRun{"ImportHexGlyphTooLong", {"import", "CHS16.FON", "--from", "long.hex"}, "larger than 32x32"},
        FailingRun{"ImportHexCodeBeyondUnicode", {"import", "CHS16.FON", "--from", "beyond.hex"}, "beyond Unicode"},
        FailingRun{"ExportZonesPast32Bits", {"export", "CHS24.FON", "--format", "bdf", "--zones", "16-4294967312"},
                   "bad zone range '16-4294967312'"},
        FailingRun{"ImportZonePast32Bits", {"import", "CHS24.FON", "--from", "good.bdf", "--zones", "4294967312"},
                   "bad zone range"},
        FailingRun{"ExportZonesWithSpace", {"export", "CHS24.FON", "--format", "bdf", "--zones", " 16-20"}, "bad zone range"},
        FailingRun{"BuildThreadsPast32Bits", {"build", "CHS16", "--font", kUnifont, "-o", "x.FON", "--threads", "4294967297"},
                   "--threads wants"},
        FailingRun{"ExportScalePast32Bits", {"export", "CHS24.FON", "--format", "png", "--scale", "4294967297"},
                   "--scale wants"},
        FailingRun{"ImportFromADevice", {"import", "CHS24.FON", "--from", "/dev/zero"}, "larger than the 256 MiB"},
        FailingRun{"ExportSheetTooLarge", {"export", "CHS24.FON", "--format", "png", "--scale", "16", "-o", "s.png"},
                   "give a smaller --scale"},
        FailingRun{"RenderPictureTooLarge", {"render", "CHS24.FON", kLongText, "-o", "r.png", "--scale", "16"},
                   "give a smaller --scale or a shorter text"}),
    [](const auto& info) { return std::string(info.param.name); });

// Commands with nothing to do: exit status 1, the reason, nothing written.
class CommandWithNothingToDo : public ::testing::TestWithParam<FailingRun> {};

TEST_P(CommandWithNothingToDo, ExitsOneWithTheReasonAndWritesNothing) {
    const std::string said = expect_nothing_changed(GetParam(), 1);
    // Wanted of every row on top of its own message, so the rows need only give the reason.
    EXPECT_NE(said.find("nothing written"), std::string::npos) << said;
}

// These inputs are valid, which separates them from the table above. For instance, characters
// without a GB2312 code exit with 2 in ExportCharsMissing, but with --allow-missing they are
// skipped, and here none is left. The 6763 counts characters, not records: zones 16 to 87 have 72
// times 94, or 6768 positions, and GB2312 leaves the last five of zone 55 unassigned.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandWithNothingToDo,
    ::testing::Values(
        FailingRun{"ImportOfGlyphsWithoutPlace", {"import", "CHS24.FON", "--from", "latin.hex"},
                   "none of the 1 glyphs of latin.hex has a place in CHS24.FON"},
        FailingRun{"ImportOutsideTheZones", {"import", "CHS24.FON", "--from", "good.bdf", "--zones", "20-30"},
                   "1 outside zones 20-30"},
        FailingRun{"ImportOfAnEmptyFont", {"import", "CHS24.FON", "--from", "gb.bdf"}, "'gb.bdf' holds no glyph"},
        FailingRun{"BuildWithoutOneCharacter", {"build", "CHS24", "--font", "latin.hex", "-o", "x.FON"},
                   "none of the 6763 characters of CHS24 is in the fonts given"},
        FailingRun{"ExportOfCharactersAllMissing",
                   {"export", "CHS16.FON", "--format", "c", "--chars", "AB", "--allow-missing"}, "no glyph to export"},
        FailingRun{"ExportOfEmptyUserZones", {"export", "CHA24.FON", "--format", "bdf", "--zones", "10-15"},
                   "has no glyph to export in zones 10-15"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fonedit::fonlib::testing
