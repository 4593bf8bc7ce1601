// Opening a library, its geometry, and reading and writing glyph records
// in real library files.
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "store/store_fixture.h"
#include "support/geometry.h"
#include "ui/texts.h"

namespace fonedit::testing {
namespace {

// Library files are put on disk, opened through the program, and then the view, the editor state
// and whole file contents are compared with what was put there. The order matters: a file put
// before open() belongs to the start of the run, while one put or changed after it stands for
// another program's work. The same holds for faults, which are armed only after the opening so
// that the setup does not meet them. A read ends in the view, its saved copy and the modified
// flag; a write ends in a file and in the font's descriptor, and the tests check both ends.
// Expected bytes are built from the record number and record size, not taken from the program's
// own arithmetic.
constexpr int kChs16Size = 261696;
// The seven zones 88 to 94 hold 7 * 94 = 658 records of 32 bytes, which is 21056. CHS16.FON holds
// the 87 zones before them: 87 * 94 = 8178 records, or 261696 bytes.
constexpr int kAuxSize = 21056;
// 72 zones of 94 positions. Record 0 is zone 16 position 1, so indexes in this library are 15 * 94
// = 1410 below those of a library that starts at zone 1.
constexpr int kSong24Records = 6768;  // zones 16 to 87

std::string zeros(std::size_t n) { return std::string(n, '\0'); }

// ---- opening and geometry

struct GeometryCase {
    // A reference, so the geometry must outlive the case; the cases below bind it to elements of
    // kGeometries, not to temporaries.
    const ScreenGeometry& geometry;
    int records;
    int qu, wei;  // of the first record
};
// googletest finds this overload by argument-dependent lookup and prints the geometry's name for a
// failing case, where it would otherwise dump the bytes of the struct.
void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.geometry.name; }

class OpenGeometry : public StoreTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(OpenGeometry, SetsGridCursorsBlockAndReadsTheFirstRecord) {
    const GeometryCase& c = GetParam();
    const ScreenGeometry& g = c.geometry;
    put_library(g.font, c.records);
    // Junk in the second view, nonzero cursors and a marked block go in first, because a fresh
    // state could already hold the values expected below and hide an opening that resets nothing.
    state.aux_view.fill(0x5A);
    state.cursor_x = state.cursor_y = state.aux_cursor_x = state.aux_cursor_y = 3;
    state.block_mark = BlockMark::kMarked;
    open(g.font);

    // Stored lines: rows of dots, or columns in the print arrangement.
    const int lines = g.print_layout ? g.width : g.height, dots = g.print_layout ? g.height : g.width;
    EXPECT_EQ(state.width(), g.width);
    EXPECT_EQ(state.height(), g.height);
    // In the print arrangement a stored line is a column: 12 x 24 gives 12 lines of 24 dots, 3
    // bytes each. A 16 x 16 glyph gives 16 lines of 16 dots, 2 bytes each.
    EXPECT_EQ(state.layout.line_count(), lines);
    EXPECT_EQ(state.layout.line_dots(), dots);
    EXPECT_EQ(state.layout.line_bytes(), dots / 8);
    // The arrangement does not change the size of a record: 12 * 24 / 8 = 36 bytes, 16 * 16 / 8 =
    // 32, 24 * 24 / 8 = 72.
    EXPECT_EQ(state.bitmap_bytes(), g.width * g.height / 8);
    const ScreenLayout at = program.screen_layout();
    EXPECT_EQ(at.cell_size, 2);
    EXPECT_EQ(at.grid_left, g.grid_left);
    EXPECT_EQ(at.grid_top, g.grid_top);
    EXPECT_EQ(at.main_preview_x, g.main_x);
    EXPECT_EQ(at.main_preview_y, g.main_y);
    EXPECT_EQ(at.aux_preview_x, g.aux_x);
    EXPECT_EQ(at.aux_preview_y, g.aux_y);
    EXPECT_EQ(state.layout.print_layout, g.font == kAsc12x24);

    EXPECT_EQ(state.cursor_x + state.cursor_y + state.aux_cursor_x + state.aux_cursor_y, 0);
    EXPECT_EQ(state.block_mark, BlockMark::kNone);
    EXPECT_EQ(state.block_x0, 0);
    EXPECT_EQ(state.block_y0, 0);
    // Block corners are inclusive, so a block over the whole grid ends at width - 1 and height -
    // 1, for example 15 and 15 on a 16-dot grid.
    EXPECT_EQ(state.block_x1, g.width - 1);
    EXPECT_EQ(state.block_y1, g.height - 1);
    EXPECT_EQ(state.aux_view, GlyphBitmap{});

    EXPECT_EQ(state.glyph_index, 0);
    EXPECT_EQ(state.current_qu, c.qu);
    EXPECT_EQ(state.current_wei, c.wei);
    EXPECT_EQ(main_record(), glyph_record(g.font, 0));
    // The saved copy must match the view straight after opening, since it is the state that the
    // glyph has on disk.
    EXPECT_EQ(state.saved_glyph, state.main_view);
    EXPECT_FALSE(state.modified);
}

// Only record 0 is looked at, so the third library can be a short one of 200 records. Its first
// record is zone 16 position 1, while the other two start at 1, 1.
INSTANTIATE_TEST_SUITE_P(Libraries, OpenGeometry,
                         ::testing::Values(GeometryCase{kGeometries[0], 8178, 1, 1},
                                           GeometryCase{kGeometries[1], 256, 1, 1},
                                           GeometryCase{kGeometries[2], 200, 16, 1}),
                         [](const auto& info) { return std::string(info.param.geometry.name); });

TEST_F(StoreTest, OpenFailureShowsItAndTouchesNothing) {
    put_library(kChs24, 10);
    program.build_font_table();
    state.current_font = kChs24;
    state.current_font_path = dir.path() + "\\CHK24.FON";  // not there
    state.glyph_index = 7;
    // The 16-dot layout is put in on purpose while a 24-dot library is being opened: if the
    // program took over the new layout before the file was open, the width checked below would be
    // 24. The index 7 and the 0x11 bytes are markers of the same kind.
    state.layout = default_font_table()[kChs16].layout();
    state.main_view.fill(0x11);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(program.open_font());
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("打开文件失败! "), std::string::npos);
    EXPECT_EQ(state.glyph_index, 7);
    EXPECT_EQ(state.width(), 16);
    EXPECT_EQ(state.main_view[0], 0x11);
}

// ---- where the dots of a record are

struct DotCase {
    const char* name;
    int font;
    int x, y;
    // For libraries stored by rows the byte is y * (width / 8) + x / 8 and the mask 0x80 >> (x %
    // 8). For the print arrangement x and y change places: x * 3 + y / 8 and 0x80 >> (y % 8).
    int byte;
    uint8_t mask;
};

class DotAddressing : public StoreTest, public ::testing::WithParamInterface<DotCase> {};

TEST_P(DotAddressing, OneBitOfTheRecordIsOneDotOfTheGrid) {
    const DotCase& c = GetParam();
    std::string record = zeros(static_cast<std::size_t>(default_font_table()[c.font].glyph_bytes));
    record[static_cast<std::size_t>(c.byte)] = static_cast<char>(c.mask);
    // The record with the single bit goes in front because opening shows record 0; the 255 that
    // follow bring the library to 256 records.
    put_file(c.font, record + library_file(c.font, 255));
    open(c.font);
    int set = 0;
    for (int y = 0; y < state.height(); ++y)
        for (int x = 0; x < state.width(); ++x) set += state.dot(state.main_view, x, y);
    // The count over the whole grid and the check of the one position belong together: the
    // position alone would still pass if the same bit also showed up elsewhere.
    EXPECT_EQ(set, 1);
    EXPECT_TRUE(state.dot(state.main_view, c.x, c.y));
}

// AsciiLastDot is x 11, y 23: byte 11 * 3 + 23 / 8 = 35, bit 23 % 8 = 7, mask 0x01. Hanzi16LastDot
// is x 15, y 15: byte 15 * 2 + 15 / 8 = 31, also mask 0x01. The cases at row 1 or column 1 catch a
// wrong line length, which the first line cannot show.
INSTANTIATE_TEST_SUITE_P(Arrangements, DotAddressing,
                         ::testing::Values(DotCase{"AsciiTopLeft", kAsc12x24, 0, 0, 0, 0x80},
                                           DotCase{"AsciiBottomOfColumn0", kAsc12x24, 0, 23, 2, 0x01},
                                           DotCase{"AsciiTopOfColumn1", kAsc12x24, 1, 0, 3, 0x80},
                                           DotCase{"AsciiLastDot", kAsc12x24, 11, 23, 35, 0x01},
                                           DotCase{"Hanzi16LastDot", kChs16, 15, 15, 31, 0x01},
                                           DotCase{"Hanzi16Row1", kChs16, 0, 1, 2, 0x80},
                                           DotCase{"Song24EndOfRow0", kChs24, 23, 0, 2, 0x01},
                                           DotCase{"Song24Row1", kChs24, 0, 1, 3, 0x80}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- reading

enum class From { kFon, kAux, kEmpty };

struct ReadCase {
    const char* name;
    int font;
    bool with_aux;
    int32_t index;
    From from;
    uint32_t offset;  // in the file it comes from
};

class ReadRecord : public StoreTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadRecord, ComesFromItsOffsetOrIsEmpty) {
    const ReadCase& c = GetParam();
    put_library(c.font, c.font == kChs16 ? 8178 : kSong24Records);
    if (c.with_aux) {
        std::string aux;
        // The numbers run from 9000, outside the 0 to 8177 used for the main file, so that a
        // record fetched from the wrong file is not expected to match by its number.
        for (int k = 0; k < 658; ++k) aux += glyph_record(kChs16, 9000 + k);
        put_aux(aux);
    }
    open(c.font);
    state.main_view = {};
    set_main(glyph_record(c.font, 5));  // what a stale view would show
    // Set so that the check below shows the read clearing it; opening has already left it false.
    state.modified = true;

    program.read_glyph(c.index);

    const std::size_t n = state.bitmap_bytes();
    // Empty dots are the default expectation, and stay so for a kEmpty case, whose offset is not
    // used.
    std::string expected = zeros(n);
    if (c.from == From::kFon) expected = file_of(c.font).substr(c.offset, n);
    if (c.from == From::kAux) expected = aux_file().substr(c.offset, n);
    EXPECT_EQ(main_record(), expected);
    EXPECT_EQ(state.saved_glyph, state.main_view);
    EXPECT_FALSE(state.modified);
    // The offset is compared only for records of the main file; for the AUX and the empty cases
    // this test makes no demand on it.
    if (c.from == From::kFon) {
        EXPECT_EQ(state.glyph_offset, c.offset);
    }
}

// Zone 16 position 1 is index 15 * 94 = 1410, at byte 1410 * 32 = 45120. Index 8177 is the last in
// CHS16.FON, at 261664, and 8178 starts again at byte 0 of the AUX file. 8836 = 94 * 94 is one
// past the last code. The pairs on both sides of each border catch a comparison that is off by
// one.
INSTANTIATE_TEST_SUITE_P(
    Offsets, ReadRecord,
    ::testing::Values(ReadCase{"Hanzi16Zone16", kChs16, true, 1410, From::kFon, 45120},
                      ReadCase{"Hanzi16LastOfMainFile", kChs16, true, 8177, From::kFon, 261664},
                      ReadCase{"Hanzi16Zone88FromAux", kChs16, true, 8178, From::kAux, 0},
                      ReadCase{"Hanzi16Zone88Pos2FromAux", kChs16, true, 8179, From::kAux, 32},
                      ReadCase{"Hanzi16Zone88WithoutAux", kChs16, false, 8178, From::kEmpty, 0},
                      ReadCase{"Hanzi16PastTheAux", kChs16, true, 8836, From::kEmpty, 0},
                      ReadCase{"Hanzi16Negative", kChs16, true, -1, From::kEmpty, 0},
                      ReadCase{"Song24LastRecord", kChs24, false, 6767, From::kFon, 6767 * 72},
                      ReadCase{"Song24PastTheEnd", kChs24, false, 6768, From::kEmpty, 0},
                      ReadCase{"Song24BeforeZone16", kChs24, false, -1, From::kEmpty, 0},
                      ReadCase{"Song24FarNegative", kChs24, false, -65536, From::kEmpty, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Another editor may append to a library, or make CHS16.AUX, while this
// one runs: such a record shows as it is, never as the empty one that a
// save here would then put over it unseen.
struct AddedSinceCase {
    const char* name;
    int font;
    int32_t index;
};

class AddedSinceTheStart : public StoreTest, public ::testing::WithParamInterface<AddedSinceCase> {};

TEST_P(AddedSinceTheStart, IsReadAsTheFileHoldsItNow) {
    const AddedSinceCase& c = GetParam();
    const bool chs16 = c.font == kChs16;
    put_library(c.font, chs16 ? 8178 : kSong24Records);
    // The library is opened before it grows or gets its AUX file, so the counts in the descriptor
    // are out of date when the read comes; the read must go by the files.
    open(c.font);
    const std::string record = glyph_record(c.font, 3000);
    if (chs16) {
        std::string aux = zeros(kAuxSize);
        // Index 8200 is record 8200 - 8178 = 22 of the AUX file, so the glyph lies at byte 704 and
        // the rest of the file is zeros.
        aux.replace(static_cast<std::size_t>(c.index - 8178) * 32, 32, record);
        put_aux(aux);
    } else {
        // With an index 200 past the old end, 200 * 72 = 14400 zero bytes come before the new
        // record; at the old end itself the gap is empty.
        std::string grown = file_of(c.font) + zeros(static_cast<std::size_t>(c.index - kSong24Records) * 72) + record;
        put_file(c.font, grown);
    }

    program.read_glyph(c.index);

    EXPECT_EQ(main_record(), record);
    EXPECT_FALSE(state.modified);
}

INSTANTIATE_TEST_SUITE_P(ByAnotherEditor, AddedSinceTheStart,
                         ::testing::Values(AddedSinceCase{"Song24AppendedRecord", kChs24, kSong24Records},
                                           AddedSinceCase{"Song24AppendedPastAGap", kChs24, kSong24Records + 200},
                                           AddedSinceCase{"Hanzi16AuxMadeMeanwhile", kChs16, 8200}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads go through a handle held for the library, checked at each read to
// be the file its name names: a library replaced under the editor (another
// program writing a new copy and renaming it into place, or something that
// is no file put there) is read as the name names it now, never from the
// file that was held.
TEST_F(StoreTest, ALibraryReplacedUnderTheEditorIsReadAsItsNameNamesItNow) {
    put_library(kChs24, 300);
    open(kChs24);
    // A first successful read, so that the library has been read under its old identity before the
    // name is given to another file.
    program.read_glyph(9);
    ASSERT_EQ(main_record(), glyph_record(kChs24, 9));
    const std::string path = dir.file("CHS24.FON");

    // Just record 9 differs and the length stays the same, so the size of the file cannot give the
    // replacement away.
    std::string replaced = file_of(kChs24);
    replaced.replace(9 * 72, 72, glyph_record(kChs24, 4000));
    dir.write_file("CHS24.FON.new", replaced);
    // The rename puts a different file under the name. Rewriting the old one in place would also
    // change what a held handle sees, and the test would prove nothing.
    ASSERT_EQ(::rename(dir.file("CHS24.FON.new").c_str(), path.c_str()), 0);
    program.read_glyph(9);
    EXPECT_EQ(main_record(), glyph_record(kChs24, 4000)) << "renamed into place";

    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    program.read_glyph(9);  // a FIFO is never opened, so this cannot block
    EXPECT_EQ(main_record(), zeros(72)) << "a FIFO in its place counts as absent";

    // The FIFO has to go before the file is written, because opening that name for writing would
    // open the pipe instead of making a regular file.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    dir.write_file("CHS24.FON", replaced);
    program.read_glyph(9);
    EXPECT_EQ(main_record(), glyph_record(kChs24, 4000)) << "a file there again";
}

// A record that cannot be read whole shows what was read, then empty dots.
struct BrokenReadCase {
    const char* name;
    FileOp failing;  // kLength: nothing fails
    int32_t index;
    // The count of bytes that still come from the file; the other 72 - n of the record must be
    // zeros.
    std::size_t bytes_from_file;
};

class BrokenRead : public StoreTest, public ::testing::WithParamInterface<BrokenReadCase> {};

TEST_P(BrokenRead, NeverShowsThePreviousGlyph) {
    const BrokenReadCase& c = GetParam();
    // Ten whole records and 40 bytes of an eleventh, 760 bytes in all.
    const std::string bytes = library_file(kChs24, 11).substr(0, 10 * 72 + 40);
    put_file(kChs24, bytes);
    open(kChs24);
    program.read_glyph(9);  // a whole glyph in the view
    // Without this the held handle would serve the read, and the case with a failing open would
    // never meet its fault.
    rig.dos.forget_held();  // the read opens the file, as when the library was replaced
    if (c.failing != FileOp::kLength) fail(c.failing, "CHS24.FON", EINVAL);

    program.read_glyph(c.index);

    // For index 10 this takes the 40 bytes from 720 on and adds 32 zeros. For the failing calls it
    // takes none and the whole record is zeros, though record 3 is intact on disk.
    std::string expected = bytes.substr(static_cast<std::size_t>(c.index) * 72, c.bytes_from_file);
    expected += zeros(72 - c.bytes_from_file);
    EXPECT_EQ(main_record(), expected);
    EXPECT_EQ(state.saved_glyph, state.main_view);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenRead,
                         ::testing::Values(BrokenReadCase{"PartialLastRecord", FileOp::kLength, 10, 40},
                                           BrokenReadCase{"OpenFails", FileOp::kOpen, 3, 0},
                                           BrokenReadCase{"SeekFails", FileOp::kSeek, 3, 0},
                                           BrokenReadCase{"ReadFails", FileOp::kRead, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- writing

struct WriteCase {
    const char* name;
    int32_t index;
    bool to_aux;
    uint32_t offset;  // in the file written
};

class WriteHanzi16 : public StoreTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteHanzi16, OverwritesOneRecordOfOneFile) {
    const WriteCase& c = GetParam();
    put_library(kChs16, 8178);
    put_aux(library_file(kChs16, 658));
    open(kChs16);
    // Both files are kept whole, so the comparison below also catches a write that reaches the
    // right record but disturbs a neighbour or the other file.
    const std::string fon = file_of(kChs16), aux = aux_file();
    const std::string glyph = glyph_record(kChs16, 4000);
    set_main(glyph);
    state.modified = true;

    // The argument is a byte offset counted as if the AUX file followed CHS16.FON directly: 8179 *
    // 32 = 261728 lies 32 bytes past the 261696 of the main file, so it lands at byte 32 of the
    // AUX file.
    const GlyphWrite w = program.write_glyph(static_cast<uint32_t>(c.index) * 32);
    EXPECT_TRUE(w.written());

    std::string want_fon = fon, want_aux = aux;
    (c.to_aux ? want_aux : want_fon).replace(c.offset, 32, glyph);
    EXPECT_TRUE(same_bytes(file_of(kChs16), want_fon));
    EXPECT_TRUE(same_bytes(aux_file(), want_aux));
    EXPECT_FALSE(state.modified);
    EXPECT_EQ(w.file == RecordFile::kAux, c.to_aux);
    // The count covers both files, 8178 + 658, while the size is that of CHS16.FON alone. Neither
    // moves, since each record overwritten was already there.
    EXPECT_EQ(program.font().glyph_count, 8836);
    EXPECT_EQ(program.font().file_size, kChs16Size);
}

INSTANTIATE_TEST_SUITE_P(Offsets, WriteHanzi16,
                         ::testing::Values(WriteCase{"Zone16Pos1", 1410, false, 45120},
                                           WriteCase{"Zone1Pos1", 0, false, 0},
                                           WriteCase{"Zone88Pos1", 8178, true, 0},
                                           WriteCase{"Zone88Pos2", 8179, true, 32},
                                           WriteCase{"Zone94Pos94", 8835, true, 657 * 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, FirstSaveIntoZone88MakesTheAuxFile) {
    put_library(kChs16, 8178);
    open(kChs16);
    const std::string fon = file_of(kChs16);
    const std::string glyph = glyph_record(kChs16, 123);
    set_main(glyph);

    ASSERT_TRUE(program.write_glyph(8179 * 32).written());

    // The new file has its full size at once, with zeros for the 657 records not saved yet, so any
    // later save into these zones is a write in place.
    std::string want = zeros(kAuxSize);
    want.replace(32, 32, glyph);
    EXPECT_TRUE(same_bytes(aux_file(), want));
    EXPECT_TRUE(same_bytes(file_of(kChs16), fon));
    EXPECT_TRUE(program.font().aux_exists);
    EXPECT_EQ(program.font().glyph_count, 8178);  // until the next start
    // The read must find the record although its index is beyond the count of 8178 still in the
    // descriptor.
    program.read_glyph(8179);
    EXPECT_EQ(main_record(), glyph);
}

TEST_F(StoreTest, AnAuxFileMadeSinceTheStartIsUsedAsItIs) {
    put_library(kChs16, 8178);
    open(kChs16);
    // Makes sure the descriptor does not know the file put next; otherwise the save would not have
    // to find it out by itself.
    ASSERT_FALSE(program.font().aux_exists);
    const std::string aux = library_file(kChs16, 658);
    put_aux(aux);
    const std::string glyph = glyph_record(kChs16, 77);
    set_main(glyph);

    ASSERT_TRUE(program.write_glyph(8178 * 32).written());

    // Only record 0 changes. Making the file anew would have left zeros in the other 657.
    std::string want = aux;
    want.replace(0, 32, glyph);
    EXPECT_TRUE(same_bytes(aux_file(), want));
}

struct GrowthCase {
    const char* name;
    int records;
    int tail;  // bytes of a last, partial record
    int32_t index;
    int32_t count_after;
    int32_t size_after;
};

class Song24Growth : public StoreTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(Song24Growth, TheRecordLandsAtItsOffsetWithZerosBefore) {
    const GrowthCase& c = GetParam();
    // One record more than needed is built and then cut, which leaves c.tail bytes of a real
    // record at the end: 10 * 72 + 40 = 760.
    const std::string old = library_file(kChs24, c.records + 1).substr(0, static_cast<std::size_t>(c.records) * 72 + c.tail);
    put_file(kChs24, old);
    open(kChs24);
    const std::string glyph = glyph_record(kChs24, 5000);
    set_main(glyph);

    ASSERT_TRUE(program.write_glyph(static_cast<uint32_t>(c.index) * 72).written());

    const std::size_t at = static_cast<std::size_t>(c.index) * 72;
    std::string want = old;
    // The padding must come first, as replace() throws when its position is beyond the end. For
    // index 11 over 760 bytes, 32 zeros bring the string to 792.
    if (want.size() < at) want += zeros(at - want.size());
    // The count is limited to what is there, so the string grows as the file does: over the
    // partial record 40 bytes give way to 72 (720 + 72 = 792), and at the very end none do and the
    // glyph is appended.
    want.replace(at, std::min<std::size_t>(72, want.size() - at), glyph);
    EXPECT_TRUE(same_bytes(file_of(kChs24), want));
    EXPECT_EQ(program.font().glyph_count, c.count_after);
    EXPECT_EQ(program.font().file_size, c.size_after);
    // Moving to the last glyph goes by the updated count, so a record just appended can be reached
    // without opening the library again.
    program.last_glyph();  // Ctrl-PgDn
    EXPECT_EQ(state.glyph_index, c.count_after - 1);
}

// Sizes follow from the index: (7000 + 1) * 72 = 504072. The count does too, except over the
// partial record, where the file grows to 11 * 72 = 792 bytes but the count stays 10 and the last
// index 9.
INSTANTIATE_TEST_SUITE_P(
    Appends, Song24Growth,
    ::testing::Values(GrowthCase{"InPlace", kSong24Records, 0, 100, 6768, 487296},
                      GrowthCase{"OnePastTheEnd", kSong24Records, 0, 6768, 6769, 487368},
                      GrowthCase{"GapOf232", kSong24Records, 0, 7000, 7001, 504072},
                      GrowthCase{"GapOf532", kSong24Records, 0, 7300, 7301, 525672},
                      // Made whole in place: the records counted at the start stay.
                      GrowthCase{"OverAPartialRecord", 10, 40, 10, 10, 792},
                      GrowthCase{"PastAPartialRecord", 10, 40, 11, 12, 864}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- failed writes: reported, still modified, file as it was

enum class Fault { kReadOnlyFile, kWriteFails, kLaterWritesFail, kSyncFails, kAuxCannotBeMade };

struct FailedWriteCase {
    const char* name;
    int font;
    uint32_t offset;
    Fault fault;
};

class FailedWrite : public StoreTest, public ::testing::WithParamInterface<FailedWriteCase> {
protected:
    void arrange(Fault fault, const std::string& file) {
        switch (fault) {
            case Fault::kReadOnlyFile: ::chmod(dir.file(file).c_str(), 0444); break;
            case Fault::kWriteFails: fail(FileOp::kWrite, file, ENOSPC); break;
            case Fault::kSyncFails: fail(FileOp::kSync, file, ENOSPC); break;
            case Fault::kAuxCannotBeMade: fail(FileOp::kOpen, "CHS16.AUX", EACCES); break;
            case Fault::kLaterWritesFail: {
                // The hook is called long after this function has returned, so the counter lives
                // on the heap, and copies of the hook share it.
                auto writes = std::make_shared<int>(0);
                rig.dos.set_fault_hook([writes](FileOp op, const std::string&) {
                    // Only writes are counted, since && skips the increment for other operations.
                    // The first one succeeds and the second and later ones report a full disk, so
                    // the failure comes when part of the append may already be in the file.
                    return op == FileOp::kWrite && ++*writes > 1 ? ENOSPC : 0;
                });
                break;
            }
        }
    }
};

TEST_P(FailedWrite, IsReportedAndLeavesFileAndDescriptorAsTheyWere) {
    const FailedWriteCase& c = GetParam();
    put_library(c.font, c.font == kChs16 ? 8178 : kSong24Records);
    open(c.font);
    // A copy taken before the write, so that a count or size updated too early shows up as a
    // difference.
    const FontDescriptor before = program.font();
    const std::string old = file_of(c.font);
    set_main(glyph_record(c.font, 3000));
    state.modified = true;
    // Armed after open(), which itself has to open and read the library without trouble.
    arrange(c.fault, default_font_table()[c.font].file_name());
    // One key for the failure report to wait for. It must be used up, which shows that the report
    // did wait.
    rig.keys("key Enter\n");

    bool written = true;
    const int bells = bells_during([&] { written = program.write_glyph(c.offset).written(); });

    EXPECT_FALSE(written);
    EXPECT_EQ(bells, 1);
    EXPECT_TRUE(rig.input.empty()) << "waits for a key";
    EXPECT_TRUE(state.modified);
    EXPECT_TRUE(same_bytes(file_of(c.font), old));
    EXPECT_EQ(program.font().glyph_count, before.glyph_count);
    EXPECT_EQ(program.font().file_size, before.file_size);
    EXPECT_EQ(program.font().aux_exists, before.aux_exists);
    // Looks at the disk, not the descriptor: a failed save must not leave a CHS16.AUX behind.
    EXPECT_FALSE(aux_exists());
}

// The three appending cases start from a file that would have to grow, so passing means that it is
// back to 6768 * 72 bytes, gap included. The in-place cases need the old 72 bytes of record 100 to
// be there again.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedWrite,
    ::testing::Values(FailedWriteCase{"ReadOnlyFile", kChs24, 100 * 72, Fault::kReadOnlyFile},
                      FailedWriteCase{"DiskFullInPlace", kChs24, 100 * 72, Fault::kWriteFails},
                      FailedWriteCase{"SyncFailsInPlace", kChs24, 100 * 72, Fault::kSyncFails},
                      FailedWriteCase{"DiskFullAppending", kChs24, 6768 * 72, Fault::kWriteFails},
                      FailedWriteCase{"DiskFullInTheGap", kChs24, 7000 * 72, Fault::kLaterWritesFail},
                      FailedWriteCase{"SyncFailsAppending", kChs24, 7000 * 72, Fault::kSyncFails},
                      FailedWriteCase{"AuxCannotBeMade", kChs16, 8179 * 32, Fault::kAuxCannotBeMade}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, FailedWriteShowsItsMessageInTheDialogRows) {
    put_library(kChs24, 100);
    open(kChs24);
    ::chmod(dir.file("CHS24.FON").c_str(), 0444);
    // No key is queued, so the write stops where the report waits for one and the message is still
    // on screen to be looked at.
    until_keys_run_out([&] { program.write_glyph(0); });
    EXPECT_TRUE(dialog_row_shows(12, texts::kWriteFailed));
    EXPECT_TRUE(dialog_row_shows(13, texts::kWriteFailedKey));
}

}  // namespace
}  // namespace fonedit::testing
