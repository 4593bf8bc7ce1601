// The file the editor keeps an unsaved glyph in, imported with the command
// it prints, leaves the libraries exactly as the editor's own save of that
// glyph would have: CHS16.AUX made or grown for zones 88 to 94, a record
// past the end appended after empty records, CHS16.FON itself untouched.
// The editor's side is the store's own code: the unsaved-glyph writer for
// the file, the record writer for the save it stands for.
#include <sys/stat.h>

#include <chrono>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"
#include "platform/dos_services.h"
#include "store/font_table.h"
#include "store/glyph_records.h"
#include "store/unsaved_glyph.h"

namespace fonedit::fonlib::testing {
namespace {

struct RecoveryCase {
    const char* name;
    const char* kind;          // the library's kind, as the editor's table names it
    int table_index;           // its place in the editor's table
    long records;              // the library's length in records, -1 for the sample's own
    long aux_records;          // CHS16.AUX's length in records, -1 for none
    int code;                  // GB2312 position from 0, or the ASCII library's byte
    const char* glyph_of;      // the sample whose glyph of U+56FD 国 (or 'g') is the unsaved one
    const char* printed = nullptr;  // the file the command names, when not the library's own
};

std::string library_file(const RecoveryCase& c) { return std::string(c.kind) + ".FON"; }

// The files of one case, in a directory of their own.
void lay_out(const TempDir& dir, const RecoveryCase& c) {
    std::string bytes = read_file(sample(c.kind));
    const size_t record = static_cast<size_t>(font_kind(c.table_index).glyph_bytes);
    if (c.records >= 0) bytes.resize(static_cast<size_t>(c.records) * record);
    write_file(dir.file(library_file(c)), bytes);
    if (c.aux_records >= 0) {
        const std::string chs16 = read_file(sample("CHS16"));  // real glyphs, as a user's would be
        write_file(dir.file("CHS16.AUX"), chs16.substr(45120, static_cast<size_t>(c.aux_records) * 32));
    }
    // The editor leaves CHS16.FON read-only when it ends.
    if (c.table_index == kChs16) {
        ASSERT_EQ(::chmod(dir.file("CHS16.FON").c_str(), 0444), 0);
    }
}

std::vector<uint8_t> unsaved_record(const RecoveryCase& c) {
    const std::string glyphs = read_file(sample(c.glyph_of));
    const FontKind& kind = font_kind(c.table_index);
    const size_t at = kind.is_chinese ? static_cast<size_t>(position_of(25, 90) - kind.first_index) * kind.glyph_bytes
                                      : static_cast<size_t>('g') * kind.glyph_bytes;
    return std::vector<uint8_t>(glyphs.begin() + static_cast<long>(at),
                                glyphs.begin() + static_cast<long>(at) + kind.glyph_bytes);
}

// The save the editor would have made: its record writer, on the table's descriptor of the files as they are.
void save_as_the_editor_would(const TempDir& dir, const RecoveryCase& c, const std::vector<uint8_t>& record) {
    FontDescriptor d = default_font_table()[static_cast<size_t>(c.table_index)];
    struct stat st {};
    ASSERT_EQ(::stat(dir.file(library_file(c)).c_str(), &st), 0);
    d.file_size = st.st_size;
    d.glyph_count = records_reached(d, st.st_size);
    d.aux_exists = ::stat(dir.file("CHS16.AUX").c_str(), &st) == 0;
    // The editor makes CHS16.FON writable while it runs.
    if (c.table_index == kChs16) {
        ASSERT_EQ(::chmod(dir.file("CHS16.FON").c_str(), 0644), 0);
    }
    DosServices dos;
    const std::string path = dir.file(library_file(c)), aux = dir.file("CHS16.AUX");
    const LibraryFiles files{path, aux, c.table_index == kChs16};
    const int64_t offset = static_cast<int64_t>(c.code - d.first_index) * d.glyph_bytes;
    ASSERT_TRUE(write_glyph_record(dos, d, files, offset, record.data(), d.glyph_bytes).written()) << c.name;
    if (c.table_index == kChs16) {
        ASSERT_EQ(::chmod(dir.file("CHS16.FON").c_str(), 0444), 0);
    }
}

class RecoveryFile : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(RecoveryFile, ImportedAsPrintedLeavesTheFilesAsTheEditorsSaveWould) {
    const RecoveryCase& c = GetParam();
    TempDir editor, imported;
    lay_out(editor, c);
    lay_out(imported, c);
    const std::vector<uint8_t> record = unsaved_record(c);

    UnsavedGlyph glyph;
    glyph.kind = c.kind;
    glyph.chinese = font_kind(c.table_index).is_chinese;
    glyph.layout = font_kind(c.table_index).layout();
    glyph.code = c.code;
    glyph.record = record.data();
    std::string why;
    const std::string library = imported.file(c.printed ? c.printed : library_file(c).c_str());
    const std::string kept = keep_in_new_file(unsaved_glyph_directories(library), glyph, unsaved_glyph_bdf(glyph), &why);
    ASSERT_FALSE(kept.empty()) << why;

    save_as_the_editor_would(editor, c, record);
    // The command as the editor prints it: the library (CHS16.FON for zones 88 to 94 too) and the file.
    ToolRun run = run_fonlib({"import", library, "--from", kept}, imported.path());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_EQ(::unlink(kept.c_str()), 0);

    DirState want = dir_state(editor.path()), got = dir_state(imported.path());
    ASSERT_EQ(want.size(), got.size()) << run.out;
    for (const auto& [name, state] : want) {
        ASSERT_TRUE(got.count(name)) << name << " is missing";
        EXPECT_EQ(got[name].size, state.size) << name;
        EXPECT_TRUE(got[name].bytes == state.bytes) << name << " differs from the editor's save";
        struct stat a {}, b {};
        ::stat(editor.file(name).c_str(), &a);
        ::stat(imported.file(name).c_str(), &b);
        EXPECT_EQ(a.st_mode, b.st_mode) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, RecoveryFile,
    ::testing::Values(
        // Zone 88 without a CHS16.AUX: made, 658 records, with the glyph in the first.
        RecoveryCase{"Chs16AuxMade", "CHS16", kChs16, -1, -1, position_of(88, 1), "CHS16"},
        // The command of earlier editors, naming the CHS16.AUX not there yet.
        RecoveryCase{"Chs16AuxMadeAsNamed", "CHS16", kChs16, -1, -1, position_of(93, 7), "CHS16", "CHS16.AUX"},
        // Zone 94 into a CHS16.AUX of 100 records: it grows to hold it.
        RecoveryCase{"Chs16AuxGrown", "CHS16", kChs16, -1, 100, position_of(94, 94), "CHS16"},
        // Zone 88 into a whole CHS16.AUX: the record in place.
        RecoveryCase{"Chs16AuxInPlace", "CHS16", kChs16, -1, 658, position_of(90, 5), "CHS16"},
        // A 24-dot glyph past the end of the sample (zones 16 to 87): 657 empty records, then it.
        RecoveryCase{"Chs24Appended", "CHS24", 3, -1, -1, position_of(94, 94), "CHK24"},
        // The glyph right after the last record.
        RecoveryCase{"Chk24AppendedAtTheEnd", "CHK24", 4, -1, -1, position_of(88, 1), "CHS24"},
        // A short ASCII library (columns of dots) grown to a code past its end.
        RecoveryCase{"AsciiAppended", "ASC12x24", kAsc12x24, 100, -1, 0xDB, "ASC12x24"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fonedit::fonlib::testing
