// CHS16.FON of every length beside a real CHS16.AUX: reading and saving
// agree on where each record of zones 1 to 94 lives (zones 1-87 in
// CHS16.FON at GlyphIndex x 32, zones 88-94 in CHS16.AUX at
// (GlyphIndex - 8178) x 32), a save changes the bytes of its own record
// only, and CHS16.FON never grows.
#include "robustness/file_guard.h"
#include "store/store_fixture.h"
#include "ui/texts.h"

namespace fonedit::testing {
namespace {

using robustness::AllowedChange;
using robustness::FileGuard;

constexpr long kStandardBytes = 8178L * 32;

struct LengthCase {
    const char* name;
    long bytes;  // of CHS16.FON
};

class Chs16Length : public StoreTest, public ::testing::WithParamInterface<LengthCase> {
protected:
    void SetUp() override {
        // Real glyphs both sides, and distinct ones past the standard length.
        std::string fon = library_file(kChs16, 8178) + library_file(kChs16, 8200).substr(8100 * 32);
        fon.resize(static_cast<std::size_t>(GetParam().bytes), '\0');
        put_file(kChs16, fon);
        std::string aux;
        for (int k = 0; k < kChs16AuxRecords; ++k) aux += glyph_record(kChs16, 9000 + k);
        put_aux(aux);
        open(kChs16);
    }

    // Where record `index` must come from: its file and offset, or an empty glyph.
    static std::string expected(const std::string& fon, const std::string& aux, int index) {
        const bool in_aux = index >= kChs16MainRecords;
        const std::string& file = in_aux ? aux : fon;
        const std::size_t at = static_cast<std::size_t>(in_aux ? index - kChs16MainRecords : index) * 32;
        std::string record = at < file.size() ? file.substr(at, 32) : std::string();
        record.resize(32, '\0');  // a record cut short shows what is there
        return record;
    }
};

TEST_P(Chs16Length, EveryRecordOfZones1To94IsReadFromItsPlace) {
    const std::string fon = file_of(kChs16), aux = aux_file();
    for (int index = 0; index < kChs16AllRecords; ++index) {
        program.read_glyph(index);
        ASSERT_TRUE(same_bytes(main_record(), expected(fon, aux, index))) << "record " << index;
    }
}

TEST_P(Chs16Length, ASaveChangesItsOwnRecordOnlyAndCHS16FonNeverGrows) {
    const long bytes = GetParam().bytes;
    for (const int index : {0, 1410, 8176, 8177, 8178, 8179, 8180, 8835}) {
        SCOPED_TRACE(index);
        FileGuard guard(dir.path());
        const bool in_aux = index >= kChs16MainRecords;
        const long at = (in_aux ? index - kChs16MainRecords : index) * 32L;
        const bool fits = in_aux || at + 32 <= bytes;
        const std::string glyph = glyph_record(kChs16, 300 + index % 100);
        set_main(glyph);
        state.modified = true;
        if (!fits) rig.keys("key Enter\n");  // for the failure report
        bool written = false;
        EXPECT_EQ(bells_during([&] { written = program.write_glyph(index * 32L).written(); }), fits ? 0 : 1);
        if (fits) {
            EXPECT_TRUE(written);
            EXPECT_TRUE(guard.unchanged_except({{in_aux ? "CHS16.AUX" : "CHS16.FON", at, 32}}));
            program.read_glyph(index);
            EXPECT_TRUE(same_bytes(main_record(), glyph)) << "read back from where it was saved";
        } else {
            EXPECT_FALSE(written) << "past the end of a short CHS16.FON";
            EXPECT_TRUE(guard.unchanged_except());
            EXPECT_TRUE(dialog_row_shows(12, texts::kWriteFailed));
        }
        EXPECT_EQ(static_cast<long>(file_of(kChs16).size()), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, Chs16Length,
                         ::testing::Values(LengthCase{"Standard", kStandardBytes},
                                           LengthCase{"OneByteShort", kStandardBytes - 1},
                                           LengthCase{"OneByteLong", kStandardBytes + 1},
                                           LengthCase{"OneRecordLong", kStandardBytes + 32},
                                           LengthCase{"CutAtZone11", 1000L * 32},
                                           LengthCase{"Empty", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fonedit::testing
