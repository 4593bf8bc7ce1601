// fonlib import PATH --from FILE [--zones A-B]: the glyphs of a BDF or hex
// font replace records of the library in place. Every replacement is
// rendered and checked first; then only the records that change are
// written, each in one piece.
#include <cerrno>
#include <cstring>

#include "fonlib/commands/arguments.h"
#include "fonlib/commands/commands.h"
#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/sources/glyph_import.h"
#include "fonlib/library/library_file.h"

namespace fonedit::fonlib {

namespace {

// The records that change, a run of neighbours as one patch (one write),
// so that a whole font goes out in a few writes rather than one a record;
// a record that stays as it is is never written.
std::vector<Patch> changed_records(const Library& library, const ImportPlan& plan, size_t* changed) {
    std::vector<Patch> patches;
    *changed = 0;
    const size_t size = static_cast<size_t>(library.kind.record_bytes());
    for (const ImportedRecord& r : plan.records) {
        const uint8_t* old = library.record(r.record);
        if (std::equal(r.bytes.begin(), r.bytes.end(), old)) continue;
        ++*changed;
        const uint64_t offset = static_cast<uint64_t>(r.record) * size;
        if (!patches.empty() && patches.back().offset + patches.back().bytes.size() == offset) {
            patches.back().bytes.insert(patches.back().bytes.end(), r.bytes.begin(), r.bytes.end());
            patches.back().previous.insert(patches.back().previous.end(), old, old + size);
            continue;
        }
        patches.push_back(Patch{offset, r.bytes, std::vector<uint8_t>(old, old + size)});
    }
    return patches;
}

void print_left_out(std::ostream& out, const ImportPlan& plan, const std::string& kind, const std::string& zones) {
    std::string parts;
    auto add = [&parts](int n, const std::string& what) {
        if (n > 0) parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    add(plan.outside_zones, "outside zones " + zones);
    add(plan.no_place, "with no place in " + kind);
    add(plan.beyond_end, "past the end of the file");
    add(plan.duplicates, "repeating a code");
    if (!parts.empty()) out << "  left out: " << parts << "\n";
    if (plan.by_name > 0) out << "  " << plan.by_name << " glyphs without a code placed by their names\n";
    if (plan.moved > 0) out << "  " << plan.moved << " glyphs moved to keep their dots inside the cell\n";
}

}  // namespace

int run_import(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArguments a = parse_arguments(args, {{"--from", "", false}, {"--zones", "", false}, {"--kind", "", false}});
    if (a.operands.size() != 1) throw FonlibError("import wants one library file\n" + std::string(kUsage));
    if (!a.has("--from")) throw FonlibError("import needs --from FILE (a BDF or Unifont .hex font)");
    const std::string path = a.operands[0];
    const std::string source = a.value("--from");

    LibraryFile file = open_library(path, a.value("--kind"), LibraryAccess::kReadWrite, err);
    const Library& library = file.library;
    ZoneRange zones;
    if (a.has("--zones")) {
        if (!library.kind.chinese()) throw FonlibError("--zones applies to the Chinese libraries only");
        zones = parse_zone_range(a.value("--zones"));
    }
    if (library.record_count() == 0) throw FonlibError("'" + path + "' has no records to replace");
    if (same_file(source, path)) throw FonlibError("--from names the library itself");

    ImportPlan plan = plan_import(library, source, zones);
    if (plan.records.empty()) {
        if (plan.source_glyphs == 0) {
            err << "fonlib: '" << source << "' holds no glyph; nothing written\n";
        } else {
            err << "fonlib: none of the " << plan.source_glyphs << " glyphs of " << source << " has a place in "
                << path << "; nothing written\n";
        }
        print_left_out(err, plan, library.kind.label, a.value("--zones"));
        return kNothingDone;
    }
    size_t changed = 0;
    std::vector<Patch> patches = changed_records(library, plan, &changed);
    patch_file(file.fd.get(), path, patches);
    if (!file.fd.close()) throw FonlibError("cannot write '" + path + "': " + std::strerror(errno));

    out << path << ": " << plan.records.size() << " of " << plan.source_glyphs << " glyphs from " << source << " ("
        << plan.format << "): " << changed << " records changed, " << plan.records.size() - changed
        << " unchanged\n";
    print_left_out(out, plan, library.kind.label, a.value("--zones"));
    return 0;
}

}  // namespace fonedit::fonlib
