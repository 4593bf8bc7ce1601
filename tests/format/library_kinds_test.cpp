// The seven libraries and the continuation file: what each kind is, and
// which names tell it.
#include <gtest/gtest.h>

#include "format/library_kinds.h"

namespace fonedit {
namespace {

// Holds the tables of font and library kinds to literal values, so a changed entry fails here.
// Font kinds are reached by index, and their order matters because find_font_kind answers with
// such an index. Library kinds are a wider set, reached by name, that adds CHS16.AUX. They also
// say which character positions the records of a file cover and which kind carries on after the
// last one.
TEST(FontKinds, TheSevenLibrariesInTheirFixedOrder) {
    const struct {
        const char* file;
        bool chinese;
        int style;
        bool print;
        // first_index counts positions, 94 to a zone, so 1410 is 15 * 94, the start of zone 16.
        int first_index, bytes, width, height, fixed;
    } want[kFontCount] = {
        {"CHS16.FON", true, kStyleSong, false, 0, 32, 16, 16, 8178},
        {"ASC12x24.FON", false, 2, true, 0, 36, 12, 24, 256},
        {"CHA24.FON", true, kStyleSymbols, false, 0, 72, 24, 24, 0},
        {"CHS24.FON", true, kStyleSong, false, 1410, 72, 24, 24, 0},
        {"CHK24.FON", true, kStyleKai, false, 1410, 72, 24, 24, 0},
        {"CHH24.FON", true, kStyleHei, false, 1410, 72, 24, 24, 0},
        {"CHF24.FON", true, kStyleFangSong, false, 1410, 72, 24, 24, 0},
    };
    for (int i = 0; i < kFontCount; ++i) {
        const FontKind& k = font_kind(i);
        EXPECT_STREQ(k.file_name, want[i].file);
        EXPECT_EQ(k.is_chinese, want[i].chinese) << k.file_name;
        EXPECT_EQ(k.style, want[i].style) << k.file_name;
        EXPECT_EQ(k.print_layout, want[i].print) << k.file_name;
        EXPECT_EQ(k.first_index, want[i].first_index) << k.file_name;
        EXPECT_EQ(k.glyph_bytes, want[i].bytes) << k.file_name;
        // The stated size has to match the one worked out from the layout. The print arrangement
        // of ASC12x24 takes 12 columns of 3 bytes, 36 in all, where rows of whole bytes would take
        // 24 * 2 = 48.
        EXPECT_EQ(k.layout().bitmap_bytes(), want[i].bytes) << k.file_name;
        EXPECT_EQ(k.width, want[i].width) << k.file_name;
        EXPECT_EQ(k.height, want[i].height) << k.file_name;
        EXPECT_EQ(k.fixed_records, want[i].fixed) << k.file_name;
    }
}

TEST(FontKinds, AKindIsFoundByItsKindOrFileNameInAnyCase) {
    // A leading backslash is accepted, but nothing may follow the extension, as CHS24.FON.bak
    // shows. CHS16.AUX gives -1 because it is a library kind without being a font kind.
    const struct {
        const char* name;
        int index;
    } cases[] = {{"CHS16", kChs16},         {"chs24", kChs24},       {"CHK24.fon", kChk24}, {"\\CHF24.FON", kChf24},
                 {"asc12X24.FON", kAsc12x24}, {"CHS24.bdf", -1},      {"CHS24.FON.bak", -1}, {"CHS", -1},
                 {"", -1},                  {"CHS16.AUX", -1}};
    for (const auto& c : cases) EXPECT_EQ(find_font_kind(c.name), c.index) << c.name;
}

TEST(LibraryKinds, NamesAndFileNamesTellTheKindOfAFile) {
    // The lookup by file name is the stricter one: a bare CHS24 has no extension and finds
    // nothing. Both refuse the leading backslash that find_font_kind takes.
    const struct {
        const char* name;
        const char* by_name;       // library_kind_named
        const char* by_file_name;  // library_kind_of_file_name
    } cases[] = {
        {"CHS24", "CHS24", nullptr},          {"chs24.fon", "CHS24", "CHS24"}, {"Chs16.Aux", "CHS16.AUX", "CHS16.AUX"},
        {"ASC12x24.FON", "ASC12x24", "ASC12x24"}, {"CHS24.bdf", nullptr, nullptr}, {"\\CHS16.AUX", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<LibraryKind> named = library_kind_named(c.name);
        const std::optional<LibraryKind> by_file = library_kind_of_file_name(c.name);
        EXPECT_EQ(named ? named->label : "none", c.by_name ? c.by_name : "none") << c.name;
        EXPECT_EQ(by_file ? by_file->label : "none", c.by_file_name ? c.by_file_name : "none") << c.name;
    }
    EXPECT_EQ(library_kind_names(), "CHS16, ASC12x24, CHA24, CHS24, CHK24, CHH24, CHF24, CHS16.AUX");
}

TEST(LibraryKinds, RecordsOfEachKindAmongTheCodes) {
    const struct {
        const char* name;
        // The two counts can differ: CHS24 is built to the end of zone 87, 8178 - 1410 = 6768
        // records, but may reach the end of zone 94, 8836 - 1410 = 7426.
        int first_code, build_records, max_records;
        // The limit leaves room for a last record that is one byte short, 8178 * 32 + 31 = 261727
        // for CHS16; one byte more would complete a record too many.
        uint64_t max_bytes;
        const char* continued_in;  // the file of the records past the last
    } cases[] = {
        {"CHS16", 0, 8178, 8178, 8178 * 32 + 31, "CHS16.AUX"},
        {"CHS16.AUX", 8178, 658, 658, 658 * 32 + 31, nullptr},  // zones 88-94 of CHS16
        {"ASC12x24", 0, 256, 256, 256 * 36 + 35, nullptr},
        {"CHA24", 0, 15 * 94, 8836, 8836 * 72 + 71, nullptr},    // symbols and the user zones to zone 15
        {"CHS24", 1410, 87 * 94 - 1410, 8836 - 1410, (8836 - 1410) * 72 + 71, nullptr},
    };
    for (const auto& c : cases) {
        const LibraryKind k = *library_kind_named(c.name);
        EXPECT_EQ(k.first_code, c.first_code) << c.name;
        EXPECT_EQ(k.build_records, c.build_records) << c.name;
        EXPECT_EQ(k.max_records, c.max_records) << c.name;
        EXPECT_EQ(max_library_bytes(k), c.max_bytes) << c.name;
        const std::optional<LibraryKind> next = continuation_kind(k);
        EXPECT_EQ(next ? next->label : "none", c.continued_in ? c.continued_in : "none") << c.name;
        // It goes on at the code after the library's last.
        if (next) {
            // For CHS16 this is 0 + 8178, and the 658 records of CHS16.AUX then reach 8836 = 94 *
            // 94, with no gap or overlap between the two files.
            EXPECT_EQ(next->first_code, k.first_code + k.max_records) << c.name;
        }
    }
    const LibraryKind aux = *library_kind_named("CHS16.AUX");
    EXPECT_EQ(aux.record_bytes(), 32);
    EXPECT_TRUE(aux.chinese());
}

}  // namespace
}  // namespace fonedit
