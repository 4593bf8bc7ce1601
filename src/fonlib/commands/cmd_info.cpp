// fonlib info PATH: what a library file holds — its kind and geometry, its
// size and records, the zones it covers and how many records are empty.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "fonlib/library/characters.h"
#include "fonlib/commands/arguments.h"
#include "fonlib/commands/commands.h"
#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/library/library.h"
#include "fonlib/library/library_file.h"

namespace fonedit::fonlib {

namespace {

const char* style_name(int style) {
    switch (style) {
        case kStyleSong: return "Song";
        case kStyleKai: return "Kai";
        case kStyleHei: return "Hei";
        case kStyleFangSong: return "FangSong";
        case kStyleSymbols: return "symbols";
        default: return "typeface unknown";
    }
}

std::string zone_text(int zone) {
    // Two digits at least, so zone 1 reads "01"; sixteen bytes hold the text of a 32-bit int with
    // its end mark.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", zone);
    return text;
}

std::string kind_line(const LibraryKind& kind) {
    const FontKind& d = kind.font;
    std::string line = kind.label + " (";
    // Both arms are made std::string so that the conditional has one type and the style's plain C
    // string can be joined with the comma.
    line += kind.chinese() ? std::string(style_name(d.style)) + ", " : std::string("ASCII, ");
    line += std::to_string(d.width) + "x" + std::to_string(d.height) + " dots, " + std::to_string(d.glyph_bytes) +
            " bytes a record, " + (d.print_layout ? "columns of dots" : "rows of dots") + ")";
    return line;
}

// "16-87 (72 zones)", with the positions of a zone the file ends within.
std::string zones_line(const Library& library) {
    const int count = library.record_count();
    // Needs at least one record, since with none the last index would be -1; run_info calls this
    // only when the count is above zero.
    const int first = library.zone_of(0), last = library.zone_of(count - 1);
    // The bracket opened here is closed in the return, after the optional part. A library within
    // zone 16 alone reads "16 (1 zone)".
    std::string line = zone_text(first) + (last != first ? "-" + zone_text(last) : "") + " (" +
                       std::to_string(last - first + 1) + (last == first ? " zone" : " zones");
    const int last_pos = quwei_of(library.code_of(count - 1)).pos;
    // GB 2312 has as many positions in a zone as it has zones, so kZoneCount is also the last
    // position; any other last position means the final zone is cut short.
    if (last_pos != kZoneCount) line += "; zone " + zone_text(last) + " to position " + std::to_string(last_pos);
    return line + ")";
}

struct EmptyCount {
    int records = 0;
    int at_characters = 0;  // empty records whose code holds a character, a space aside
};

EmptyCount count_empty(const Library& library) {
    EmptyCount n;
    for (int r = 0; r < library.record_count(); ++r) {
        if (!library.record_empty(r)) continue;
        ++n.records;
        char32_t cp = library.code_point(r);
        // Codes with no character (0), private use codes and blanks may well be empty, so only the
        // remaining empty records are counted as characters without a glyph.
        if (cp != 0 && !is_private_use(cp) && !is_blank_character(cp)) ++n.at_characters;
    }
    return n;
}

// The 16-dot library goes on in CHS16.AUX beside it when that file exists.
void print_continuation(std::ostream& out, const std::string& path, const LibraryKind& kind) {
    const std::string aux = continuation_path(path, kind);
    struct stat st {};
    // The empty path is tested first so that stat never sees it; a continuation that is absent or
    // no regular file is passed over without a message.
    if (aux.empty() || ::stat(aux.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    // Dereferenced unchecked: this relies on a kind with a continuation path also having a
    // continuation kind.
    const LibraryKind next = *continuation_kind(kind);
    // Worked out from the file size alone, the file not being read; the division drops a part
    // record at the end.
    const long long records = st.st_size / next.record_bytes();
    out << "continued in " << aux << ": " << records << " records (zones 88-94)";
    if (records > next.max_records) out << ", only the first " << next.max_records << " of which have codes";
    out << "\n";
}

}  // namespace

int run_info(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    ParsedArguments a = parse_arguments(args, {{"--kind", "", false}});
    if (a.operands.size() != 1) throw FonlibError("info wants one library file\n" + std::string(kUsage));
    const std::string path = a.operands[0];
    Library library = read_library(path, a.value("--kind"));
    const int count = library.record_count();

    out << "file:     " << path << "\n";
    out << "kind:     " << kind_line(library.kind) << "\n";
    // The record data and the leftover bytes after the last whole record add up to the size
    // reported.
    out << "size:     " << library.data.size() + library.trailing_bytes << " bytes";
    if (library.trailing_bytes) out << " (the last " << library.trailing_bytes << " are no whole record and are ignored)";
    out << "\n";
    out << "records:  " << count;
    // An empty library has no first or last code, and count - 1 would be no valid record.
    if (count > 0) out << ", codes " << library.code_label(0) << " to " << library.code_label(count - 1);
    out << "\n";
    if (library.kind.chinese() && count > 0) out << "zones:    " << zones_line(library) << "\n";
    EmptyCount empty = count_empty(library);
    out << "empty:    " << empty.records << " records";
    if (empty.at_characters > 0) out << " (" << empty.at_characters << " at codes of characters)";
    out << "\n";
    print_continuation(out, path, library.kind);
    return 0;
}

}  // namespace fonedit::fonlib
