// What changed between two libraries of one kind: each record that
// differs with how many dots, and a sheet of each changed glyph before
// and after, beside a picture of the change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fonlib/library/library.h"
#include "format/indexed_image.h"

namespace fonedit::fonlib {

struct RecordChange {
    int record = 0;
    int set = 0;      // dots set in the second library, clear in the first
    int cleared = 0;  // dots set in the first, clear in the second
    bool past_first_end = false;   // the first library ends before this record (read as empty)
    bool past_second_end = false;  // the second does
};

struct LibraryDiff {
    int records = 0;  // compared: the longer library's records that have codes
    int first_records = 0, second_records = 0;
    std::vector<RecordChange> changes;  // records whose dots differ (one past a library's end reads as empty)
    // Libraries of two lengths differ even where their dots do not.
    bool differ() const { return !changes.empty() || first_records != second_records; }
};

LibraryDiff diff_libraries(const Library& before, const Library& after);

// "16-01 U+554A 啊: 12 dots changed (5 set, 7 cleared)"; `library` is either of the two.
std::string describe_change(const Library& library, const RecordChange& change);
// "1 of 6768 records differ, 12 dots changed", "the 6768 records are equal",
// with the lengths where they differ
std::string summary_of(const LibraryDiff& diff);

enum DiffColour : uint8_t { kDiffBackground, kDiffPaper, kDiffInk, kDiffLabel, kDiffSet, kDiffCleared };

// Where the sheet puts things, in pixels: a legend on top (BEFORE, AFTER,
// and the colours of SET and CLEARED dots), then for change n a label,
// which names its character by its glyph (the first library's, or the
// second's where that is empty) beside its code and Unicode value, and
// under the label its glyph before (view 0), after (view 1) and the change
// (view 2: dots kept in ink, set in green, cleared in red).
struct DiffSheetLayout {
    int width = 0;
    long long height = 0;  // past an int for millions of changes
    int columns = 0, scale = 1, glyph_width = 0, glyph_height = 0;
    int entry_width = 0, entry_height = 0, margin = 0, label_height = 0, legend_height = 0;
    int name_scale = 1;  // pixels a dot of the glyph that names the character
    int label_x(int n) const { return margin + n % columns * (entry_width + margin); }
    long long label_y(int n) const {
        return margin + legend_height + static_cast<long long>(n / columns) * (entry_height + margin);
    }
    int name_x(int n) const { return label_x(n); }
    long long name_y(int n) const { return label_y(n); }
    // Line 0 holds the code, line 1 the Unicode value.
    int code_x(int n) const { return label_x(n) + glyph_width * name_scale + 2 * scale; }
    long long code_y(int n, int line) const { return label_y(n) + line * 6 * scale; }
    int glyph_x(int n, int view) const { return label_x(n) + view * (glyph_width + 1) * scale; }
    long long glyph_y(int n) const { return label_y(n) + label_height; }
    // The sheet is drawn in bands: the legend's, then one a row of entries.
    int legend_band() const { return margin + legend_height; }
    int entry_band() const { return entry_height + margin; }
};
DiffSheetLayout diff_sheet_layout(const LibraryKind& kind, int changes, int scale);

// Writes the sheet as a PNG to `sink` a band at a time, never whole; throws
// FonlibError, before it writes anything, when PNG cannot hold it.
void write_diff_sheet(const Library& before, const Library& after, const LibraryDiff& diff, int scale,
                      const std::function<void(const uint8_t*, size_t)>& sink);

}  // namespace fonedit::fonlib
