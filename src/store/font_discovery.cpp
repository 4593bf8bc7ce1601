#include "store/font_discovery.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_services.h"

namespace fonedit {

namespace {

// The entry is filled before the test: an absent file leaves it for the
// next probe to overwrite. Returns the count of libraries found so far.
int probe_font_file(DosServices& dos, const std::string& path, int n, int i, FontTable& fonts,
                    FontCatalogue& catalogue, Chs16Hold& hold) {
    catalogue.found_paths[n] = path;
    catalogue.found_font_index[n] = static_cast<uint8_t>(i);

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

    FontDescriptor& d = fonts[i];
    d.file_size = length;
    if (i > kAsc12x24) d.glyph_count = records_reached(d, length);
    // The library is CHS16 by its place in the table, whatever the path
    // says. Writable while the program runs, read-only again at its end:
    // the hold keeps this handle, so both go to the file opened here.
    if (i == kChs16) {
        hold.take(dos, handle, path);
        catalogue.chs16_found = true;
    } else {
        dos.close(handle);
    }
    return n + 1;
}

}  // namespace

std::string font_directory_of(std::string answer) {
    while (answer.size() > 1 && (answer.back() == '\\' || answer.back() == '/')) answer.pop_back();
    return answer;
}

// The list then shows no libraries, as it would for an empty directory;
// the person who named the directory learns why.
std::string font_directory_problem(DosServices& dos, const std::string& directory) {
    struct stat st {};
    const std::string path = dos.map_path(directory);
    if (::stat(path.c_str(), &st) != 0) return "font directory " + directory + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "font directory " + directory + " is not a directory";
    return {};
}

void discover_libraries(DosServices& dos, const std::string& directory, FontTable& fonts, FontCatalogue& catalogue,
                        Chs16Hold& hold) {
    catalogue.aux_path = directory + "\\CHS16.AUX";
    const int aux = dos.open(catalogue.aux_path, OpenMode::kRead);
    FontDescriptor& chs16 = fonts[kChs16];
    chs16.aux_exists = aux >= 0;
    if (aux >= 0) {
        chs16.glyph_count = kChs16AllRecords;
        dos.close(aux);
    }

    catalogue.found_paths.assign(kFontCount, std::string());
    catalogue.found_font_index.assign(kFontCount, 0);
    int found = 0;
    for (int i = 0; i < kFontCount; ++i)
        found = probe_font_file(dos, directory + fonts[i].name, found, i, fonts, catalogue, hold);
    catalogue.found_count = found;
}

}  // namespace fonedit
