// Every export of a library with more records than its codes address (as
// a caller may build in memory; from a file such a library is refused)
// keeps to the records that have codes. The PNG sheet of such an ASCII
// library once read past its row labels.
#include <gtest/gtest.h>

#include "fonlib/exports/exporters.h"
#include "fonlib/library/library.h"

namespace fonedit::fonlib {
namespace {

Library overlong(const std::string& kind, int records) {
    Library library;
    library.kind = kind_by_name(kind);
    library.data.assign(static_cast<size_t>(records) * library.kind.record_bytes(), 0x18);  // ink in every record
    return library;
}

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ExportOfRecordsBeyondTheCodes, WritesOnlyTheRecordsWithCodes) {
    const struct {
        const char* kind;
        int records;  // in memory
        int coded;    // of them with a code
    } cases[] = {{"ASC12x24", 300, 256}, {"CHS16", 8836, 8178}, {"CHS16.AUX", 700, 658}};
    for (const auto& c : cases) {
        const Library library = overlong(c.kind, c.records);
        EXPECT_EQ(export_png(library, ZoneRange{}, 1).glyphs, c.coded) << c.kind;
        const ExportResult bdf = export_bdf(library, ZoneRange{});
        EXPECT_EQ(bdf.glyphs, c.coded) << c.kind;
        EXPECT_EQ(count_of(std::string(bdf.bytes.begin(), bdf.bytes.end()), "STARTCHAR "), c.coded) << c.kind;
        EXPECT_LE(export_hex(library, ZoneRange{}).glyphs + export_hex(library, ZoneRange{}).skipped, c.coded) << c.kind;
        const ExportResult code = export_c(library, ZoneRange{});
        EXPECT_EQ(code.glyphs, c.coded) << c.kind;
        EXPECT_EQ(count_of(std::string(code.bytes.begin(), code.bytes.end()), "},\n"), c.coded) << c.kind;
    }
}

}  // namespace
}  // namespace fonedit::fonlib
