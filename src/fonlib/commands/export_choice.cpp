/*
 * Turns the command-line options that choose characters and name C identifiers into checked
 * values, and words the report of characters not found. Conflicting options are refused before a
 * characters file is read, and inline text and file text pass through the same decoder. The
 * functions share no state; errors leave as exceptions, while the report only writes to the stream
 * it is given.
 */
#include "fonlib/commands/export_choice.h"

#include "fonlib/exports/c_export.h"
#include "fonlib/library/characters.h"
#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"

namespace fonedit::fonlib {

namespace {

// 1 << 20 is 1048576 bytes, 1 MiB.
constexpr uint64_t kCharsFileLimit = 1 << 20;

}  // namespace

AskedCharacters asked_characters(const ParsedArguments& a) {
    AskedCharacters asked;
    if (a.has("--chars") && a.has("--chars-file")) throw FonlibError("give --chars or --chars-file, not both");
    if (!a.has("--chars") && !a.has("--chars-file")) return asked;
    if (a.has("--zones")) throw FonlibError("--zones and --chars both choose the glyphs; give one of them");
    // Tells "no choice made" from a choice: without it, an empty list would look the same as a
    // request that named nothing, which is refused below.
    asked.subset = true;
    if (a.has("--chars")) {
        asked.characters = characters_of(a.value("--chars"), "--chars");
    } else {
        const std::string file = a.value("--chars-file");
        asked.characters = characters_of(read_whole_file(file, kCharsFileLimit, "a --chars-file"), file);
    }
    if (asked.characters.empty()) throw FonlibError("--chars names no character");
    return asked;
}

std::string c_name_option(const ParsedArguments& a, const LibraryKind& kind) {
    // The default name goes through the same check as a given one.
    const std::string name = a.value("--name", default_c_name(kind));
    if (!is_c_name(name)) {
        throw FonlibError("--name wants a C identifier of at most 40 letters, digits and underscores, from a letter; not '" +
                          name + "'");
    }
    return name;
}

void report_lacking(std::ostream& err, const std::string& path, const std::vector<std::string>& lacking, bool left_out) {
    err << "fonlib: " << path << " lacks " << lacking.size() << " of the characters asked"
        << (left_out ? " (left out, as --allow-missing asks)" : "") << ":\n";
    for (const std::string& l : lacking) err << "  " << l << "\n";
}

}  // namespace fonedit::fonlib
