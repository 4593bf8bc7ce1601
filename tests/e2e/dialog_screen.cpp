/*
 * Support for checking screenshots and font directories. Expected text is drawn by the editor's
 * own text routines on a private surface and compared pixel by pixel with the shot, so a result of
 * 0 means a match. Script helpers build key lines that can be joined in sequence. Directory
 * snapshots are plain maps taken before and after a run, then compared by name and bytes.
 */
#include "e2e/dialog_screen.h"

#include <dirent.h>
#include <sys/stat.h>

#include "format/gb2312.h"
#include "platform/display_surface.h"

namespace fonedit::e2e {

std::string gb(const std::string& utf8) {
    const auto converted = utf8_to_gb2312(utf8);
    // Text that has no GB2312 form becomes a single "?" instead of raising an error.
    return converted ? *converted : std::string("?");
}

namespace {

// Compares the cells of `bytes` at (row, column); `want` maps a reference
// pixel (glyph or not) and the shot's pixel to a match.
template <typename Match>
int compare_cells(const Screenshot& shot, int row, int column, const std::string& bytes, Match match) {
    // Drawn in colour 1, so any nonzero reference pixel belongs to a glyph, whatever colours the
    // shot uses.
    DisplaySurface reference;
    reference.set_text_color(1);
    reference.set_text_position(row, column);
    reference.output_text_n(bytes.data(), static_cast<int>(bytes.size()));
    // The width is how far drawing moved the text position. Only one pixel row band is compared,
    // so the text must fit on its row.
    const int cells = reference.text_column() - column;
    int bad = 0;
    // Rows and columns count from 1, in cells of 8 by 16 pixels: row 11, column 13 starts at y
    // 160, x 96.
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = (column - 1) * 8; x < (column - 1 + cells) * 8; ++x)
            bad += !match(reference.pixel(x, y) != 0, shot.at(x, y));
    return bad;
}

}  // namespace

int cell_mismatches(const Screenshot& shot, int row, int column, const std::string& bytes, int fg, int bg) {
    return compare_cells(shot, row, column, bytes, [&](bool glyph, int pixel) { return pixel == (glyph ? fg : bg); });
}

int shape_mismatches(const Screenshot& shot, int row, int column, const std::string& bytes) {
    return compare_cells(shot, row, column, bytes, [](bool glyph, int pixel) { return glyph == (pixel != 0); });
}

int unblank_cells(const Screenshot& shot, int first, int last, int first_col, int last_col, int colour) {
    int bad = 0;
    for (int row = first; row <= last; ++row)
        for (int col = first_col; col <= last_col; ++col) {
            // The first pixel of another colour ends both loops, so a cell counts once however
            // many pixels differ.
            bool blank = true;
            for (int y = (row - 1) * 16; y < row * 16 && blank; ++y)
                for (int x = (col - 1) * 8; x < col * 8 && blank; ++x) blank = shot.at(x, y) == colour;
            bad += !blank;
        }
    return bad;
}

std::string inverted(std::string record) {
    for (char& c : record) c = static_cast<char>(~c);
    return record;
}

std::string keys(const std::string& name, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += "key " + name + "\n";
    return lines;
}

// With rights 0 the first part is empty and Enter alone opens the first entry.
std::string open_entry(int rights) { return keys("Right", rights) + keys("Enter"); }

DirContents dir_contents(const std::string& dir) {
    DirContents contents;
    DIR* d = opendir(dir.c_str());
    // A directory that cannot be opened gives the same empty map as an empty one.
    if (!d) return contents;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        const std::string path = dir + "/" + name;
        if (stat(path.c_str(), &st) != 0) continue;
        contents[name] = S_ISDIR(st.st_mode) ? std::string("<dir>") : read_file(path);
    }
    closedir(d);
    return contents;
}

std::string differences(const DirContents& before, const DirContents& after) {
    std::string notes;
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        if (it == after.end()) {
            notes += name + " gone; ";
        } else if (it->second != bytes) {
            // Ends at the shorter length when one content is a prefix of the other: "abc" against
            // "abcd" gives 3.
            size_t k = 0;
            while (k < bytes.size() && k < it->second.size() && bytes[k] == it->second[k]) ++k;
            notes += name + " changed (" + std::to_string(bytes.size()) + " -> " + std::to_string(it->second.size()) +
                     " bytes, first difference at " + std::to_string(k) + "); ";
        }
    }
    // The first loop sees only names from before, so added files need this second pass. Equal
    // snapshots give an empty string.
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) notes += name + " new (" + std::to_string(bytes.size()) + " bytes); ";
    return notes;
}

}  // namespace fonedit::e2e
