// Finding the font directory and the libraries present in it.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/program.h"

namespace fonedit {

namespace {

// A directory given with a trailing separator would double it in every path.
std::string without_trailing_separator(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    return dir;
}

}  // namespace

// The list then shows no libraries, as it would for an empty directory;
// the person who named the directory learns why on standard error.
void Program::say_if_not_a_directory(const std::string& font_directory) {
    struct stat st {};
    const std::string path = platform_.dos.map_path(font_directory);
    if (::stat(path.c_str(), &st) != 0) {
        platform_.console.note("font directory " + font_directory + ": " + std::strerror(errno));
    } else if (!S_ISDIR(st.st_mode)) {
        platform_.console.note("font directory " + font_directory + " is not a directory");
    }
}

void Program::build_font_table() {
    const auto answer = platform_.resident.query_font_directory();
    if (!answer) {
        beep();
        write_console("NUVA.DEF not found!\n");
        platform_.break_keys.restore();
        throw ProgramExit{1};
    }
    catalogue_ = FontCatalogue{};
    catalogue_.font_directory = without_trailing_separator(*answer);
    fonts_ = default_font_table();
    say_if_not_a_directory(catalogue_.font_directory);

    catalogue_.aux_path = catalogue_.font_directory + "\\CHS16.AUX";
    state_.aux_path = catalogue_.aux_path;
    const int aux = platform_.dos.open(catalogue_.aux_path, OpenMode::kRead);
    FontDescriptor& chs16 = fonts_[kChs16];
    chs16.aux_mode = aux >= 0 ? 1 : 0;
    if (aux >= 0) {
        chs16.glyph_count = kChs16AllRecords;
        platform_.dos.close(aux);
    }

    catalogue_.found_paths.assign(kFontCount, std::string());
    catalogue_.found_font_index.assign(kFontCount, 0);
    int found = 0;
    for (int i = 0; i < kFontCount; ++i)
        found = probe_font_file(catalogue_.font_directory + fonts_[i].name, found, i);
    catalogue_.found_count = found;

    font_list_window_.count = static_cast<int16_t>(found);
    font_list_window_.rows = static_cast<int16_t>(std::max(1, (found + 4) / 5));
    font_list_window_.current_row = 0;
    font_list_window_.current_column = 0;

    state_.current_font = catalogue_.found_font_index[0];
    if (found > 0) {
        state_.current_font_path = catalogue_.found_paths[0];
    } else {
        no_font_files_ = true;
        state_.current_font_path.clear();
    }
}

int Program::probe_font_file(const std::string& path, int n, int i) {
    // The entry is filled before the test: an absent file leaves it for the
    // next probe to overwrite.
    catalogue_.found_paths[n] = path;
    catalogue_.found_font_index[n] = static_cast<uint8_t>(i);

    DosServices& dos = platform_.dos;
    const int handle = dos.open(path, OpenMode::kRead);
    if (handle < 0) return n;
    // A library whose length cannot be measured counts as absent, like one
    // that cannot be opened: taken as empty, its records would all read as
    // blank, and every save into it would be taken for an append.
    const int64_t length = dos.length(handle);
    if (length < 0) {
        dos.close(handle);
        return n;
    }

    FontDescriptor& d = fonts_[i];
    d.file_size = length;
    if (i > kAsc12x24) d.glyph_count = records_reached(d, length);
    // The library is CHS16 by its place in the table, whatever the path
    // says. Writable while the program runs, read-only again at its end:
    // the hold keeps this handle, so both go to the file opened here.
    if (i == kChs16) {
        chs16_hold_.take(dos, handle);
        catalogue_.chs16_found = true;
    } else {
        dos.close(handle);
    }
    return n + 1;
}

}  // namespace fonedit
