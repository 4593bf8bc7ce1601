// fonlib import PATH --from FILE [--zones A-B]: the glyphs of a BDF or hex
// font replace records of the library in place, as the editor's save
// would: a record past the end of the file is appended after empty
// records up to it, and CHS16's zones 88 to 94 go to the CHS16.AUX beside
// CHS16.FON, made as the editor makes it when there is none. Every
// replacement is rendered and checked first; then only the records that
// change are written, each in one piece, under the records lock.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "fonlib/commands/arguments.h"
#include "fonlib/commands/commands.h"
#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/interrupts.h"
#include "fonlib/output/output_file.h"
#include "fonlib/output/paths.h"
#include "fonlib/output/temporary_file.h"
#include "fonlib/sources/glyph_import.h"
#include "fonlib/library/library_file.h"

namespace fonedit::fonlib {

namespace {

constexpr int kMaxLockWaitSeconds = 24 * 60 * 60;
// The mode the editor gives a CHS16.AUX it makes (less the umask).
constexpr unsigned kContinuationMode = 0644;

// What an import writes into one file.
struct FileChanges {
    std::vector<Patch> patches;
    int changed = 0;    // records written, appended ones included
    int unchanged = 0;  // records equal to their glyph, not written
    int appended = 0;
    int gap = 0;        // empty records appended before them
};

// The records written over in place, and those past the end appended as
// the editor appends a record: empty records up to it, over a record cut
// short at the end. A run of neighbours written over in place is one patch
// (one write), so that a whole font goes out in a few writes rather than
// one a record; a record that stays as it is is never written.
FileChanges changes_of(const LibraryFile& file, const std::string& path, const ImportPlan& plan) {
    const Library& library = file.library;
    const size_t size = static_cast<size_t>(library.kind.record_bytes());
    FileChanges c;
    // The runs of changed neighbours first, so that each patch is made at its size.
    std::vector<std::pair<size_t, size_t>> runs;  // [first, last) of plan.records
    for (size_t i = 0; i < plan.records.size(); ++i) {
        const ImportedRecord& r = plan.records[i];
        if (std::equal(r.bytes.begin(), r.bytes.end(), library.record(r.record))) {
            ++c.unchanged;
            continue;
        }
        ++c.changed;
        if (!runs.empty() && runs.back().second == i && plan.records[i - 1].record + 1 == r.record) {
            runs.back().second = i + 1;
        } else {
            runs.emplace_back(i, i + 1);
        }
    }
    c.patches.reserve(runs.size() + 1);
    for (const auto& [first, last] : runs) {
        const int from = plan.records[first].record;
        const uint8_t* old = library.record(from);
        Patch p{static_cast<uint64_t>(from) * size, {}, std::vector<uint8_t>(old, old + (last - first) * size)};
        p.bytes.reserve((last - first) * size);
        for (size_t i = first; i < last; ++i) p.bytes.insert(p.bytes.end(), plan.records[i].bytes.begin(), plan.records[i].bytes.end());
        c.patches.push_back(std::move(p));
    }
    if (plan.appended.empty()) return c;
    const int first = library.record_count(), last = plan.appended.back().record;
    std::vector<uint8_t> bytes(static_cast<size_t>(last - first + 1) * size, 0);
    for (const ImportedRecord& r : plan.appended) {
        std::copy(r.bytes.begin(), r.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>((r.record - first) * size));
    }
    const uint64_t end = static_cast<uint64_t>(first) * size;
    c.patches.push_back(Patch{end, std::move(bytes), read_at(file.fd.get(), end, library.trailing_bytes, path)});
    c.appended = static_cast<int>(plan.appended.size());
    c.gap = last - first + 1 - c.appended;
    c.changed += c.appended;
    return c;
}

// A new continuation as the editor makes it: every record empty but the glyphs'.
std::vector<uint8_t> new_continuation(const LibraryKind& kind, const std::vector<ImportedRecord>& records) {
    const size_t size = static_cast<size_t>(kind.record_bytes());
    std::vector<uint8_t> bytes(static_cast<size_t>(kind.build_records) * size, 0);
    for (const ImportedRecord& r : records) std::copy(r.bytes.begin(), r.bytes.end(), bytes.begin() + r.record * size);
    return bytes;
}

// Where the glyphs of CHS16's zones 88 to 94 go: the CHS16.AUX there,
// opened under its own records lock, or a new one.
struct Continuation {
    std::string path;
    std::optional<LibraryFile> file;  // none: made anew
    ImportPlan plan;                  // its records, split at its end
    FileChanges changes;
    OutputTarget target;              // of a new one
    std::vector<uint8_t> bytes;       // of a new one
};

Continuation open_continuation(const std::string& path, const LibraryKind& kind, ImportPlan& plan, int lock_wait,
                               std::ostream& err) {
    Continuation c;
    c.path = continuation_path(path, kind);
    const LibraryKind next = *continuation_kind(kind);
    c.plan.records = std::move(plan.continued);
    plan.continued.clear();
    struct stat st {};
    if (::stat(c.path.c_str(), &st) != 0 && errno == ENOENT) {
        c.target = resolve_output(c.path);
        c.target.new_file_mode = kContinuationMode;
        c.bytes = new_continuation(next, c.plan.records);
        c.changes.changed = static_cast<int>(c.plan.records.size());
        return c;
    }
    c.file = open_library(c.path, next.label, LibraryAccess::kReadWrite, err, lock_wait);
    split_at_end(c.plan, c.file->library.record_count(), true);
    c.changes = changes_of(*c.file, c.path, c.plan);
    return c;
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

void print_appended(std::ostream& out, const std::string& path, const FileChanges& c) {
    if (c.appended == 0) return;
    out << "  " << c.appended << " records appended to " << path;
    if (c.gap > 0) out << ", after " << c.gap << " empty records up to them";
    out << "\n";
}

// What an import did, for its summary.
struct ImportReport {
    const std::string& path;
    const std::string& kind_label;
    const std::string& source;
    const ImportPlan& plan;
    const FileChanges& changes;
    const std::optional<Continuation>& next;
    int placed;
};

void report(std::ostream& out, const ImportReport& r, const std::string& zones_text) {
    const int changed = r.changes.changed + (r.next ? r.next->changes.changed : 0);
    out << r.path << ": " << r.placed << " of " << r.plan.source_glyphs << " glyphs from " << r.source << " ("
        << r.plan.format << "): " << changed << " records changed, " << r.placed - changed << " unchanged\n";
    print_appended(out, r.path, r.changes);
    if (r.next) {
        const Continuation& next = *r.next;
        out << "  " << next.plan.records.size() + next.plan.appended.size() << " of zones 88 to 94 in " << next.path
            << (next.file ? "" : ", made now with its " + std::to_string(kChs16AuxRecords) + " records as the editor makes it")
            << "\n";
        print_appended(out, next.path, next.changes);
    }
    print_left_out(out, r.plan, r.kind_label, zones_text);
}

// Writes the library's changes, then the continuation's; when the second
// fails, the first are put back, so that a failure leaves both as they were.
void write_changes(LibraryFile& file, const std::string& path, const FileChanges& changes,
                   std::optional<Continuation>& next) {
    const uint64_t length = file.library.data.size() + file.library.trailing_bytes;
    InterruptsHeld held;
    patch_file(file.fd.get(), path, changes.patches);
    if (!next) return;
    try {
        if (next->file) {
            patch_file(next->file->fd.get(), next->path, next->changes.patches);
        } else {
            write_output(next->target, next->bytes, Replace::kNever);
        }
    } catch (const FonlibError& e) {
        if (changes.patches.empty()) throw;
        const bool back = unpatch_file(file.fd.get(), changes.patches, length);
        throw FonlibError(std::string(e.what()) + (back ? "; '" + path + "' is put back as it was"
                                                        : "; '" + path + "' could not be put back as it was"));
    }
}

// The library to import into: the one named, but for a CHS16.AUX that is
// not there yet (the recovery command of earlier editors names it for
// zones 88 to 94), whose glyphs go in through the CHS16.FON beside it,
// which makes it. `zones` is then kept to those zones.
std::string library_to_import_into(const std::string& named, const ParsedArguments& a, ZoneRange& zones,
                                   std::ostream& err) {
    const std::optional<LibraryKind> kind = library_kind_of_file_name(base_name(named));
    const std::optional<LibraryKind> aux = continuation_kind(kind_by_name("CHS16"));
    struct stat st {};
    if (a.has("--kind") || !kind || kind->label != aux->label || ::lstat(named.c_str(), &st) == 0 || errno != ENOENT) {
        return named;
    }
    const std::string main = beside(named, "CHS16.FON");
    if (::stat(main.c_str(), &st) != 0) return named;
    err << "fonlib: there is no '" << named << "' yet; its glyphs go in through " << main << ", which makes it\n";
    zones.first = std::max(zones.first, quwei_of(aux->first_code).zone);
    return main;
}

}  // namespace

int run_import(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArguments a = parse_arguments(
        args, {{"--from", "", false}, {"--zones", "", false}, {"--kind", "", false}, {"--lock-wait", "", false}});
    if (a.operands.size() != 1) throw FonlibError("import wants one library file\n" + std::string(kUsage));
    if (!a.has("--from")) throw FonlibError("import needs --from FILE (a BDF or Unifont .hex font)");
    ZoneRange zones;
    const std::string path = library_to_import_into(a.operands[0], a, zones, err);
    const std::string source = a.value("--from");
    const int lock_wait = a.has("--lock-wait")
                              ? parse_number(a.value("--lock-wait"), "--lock-wait", 0, kMaxLockWaitSeconds)
                              : kDefaultLockWaitSeconds;

    // The library is checked before the font is read, and read again under its lock once it is to be written.
    LibraryFile file = open_library(path, a.value("--kind"), LibraryAccess::kRead, err);
    const LibraryKind kind = file.library.kind;
    if (a.has("--zones")) {
        if (!kind.chinese()) throw FonlibError("--zones applies to the Chinese libraries only");
        const ZoneRange asked = parse_zone_range(a.value("--zones"));
        zones = ZoneRange{std::max(asked.first, zones.first), asked.last};
    }
    const std::string zones_text = std::to_string(zones.first) + "-" + std::to_string(zones.last);
    if (same_file(source, path)) throw FonlibError("--from names the library itself");
    // Only CHS16.FON itself is continued: the CHS16.AUX beside a copy under
    // another name (given --kind) belongs to the CHS16.FON there.
    const std::string next_path = continuation_path(path, kind);
    const std::optional<LibraryKind> named = library_kind_of_file_name(base_name(path));
    const bool continues = !next_path.empty() && named && named->label == kind.label && !same_file(next_path, path);

    ImportPlan plan =
        plan_import_glyphs(kind, read_whole_file(source, kFontSizeLimit), source, zones, ImportReach{continues});
    if (!plan.records.empty()) {
        file = open_library(path, a.value("--kind"), LibraryAccess::kReadWrite, err, lock_wait);
    } else if (!plan.continued.empty()) {
        // CHS16.AUX is made under CHS16.FON's lock, as the editor makes it;
        // a shared one keeps the editors out and needs no write permission.
        lock_library_records(file.fd.get(), path, err, lock_wait);
    }
    // CHS16.FON never grows: its zones 88 to 94 are CHS16.AUX's.
    split_at_end(plan, file.library.record_count(), !continuation_kind(kind).has_value());
    std::optional<Continuation> next;
    if (!plan.continued.empty()) next = open_continuation(path, kind, plan, lock_wait, err);
    const int placed = static_cast<int>(plan.records.size() + plan.appended.size()) +
                       (next ? static_cast<int>(next->plan.records.size() + next->plan.appended.size()) : 0);
    if (placed == 0) {
        if (plan.source_glyphs == 0) {
            err << "fonlib: '" << source << "' holds no glyph; nothing written\n";
        } else {
            err << "fonlib: none of the " << plan.source_glyphs << " glyphs of " << source << " has a place in "
                << path << "; nothing written\n";
        }
        print_left_out(err, plan, kind.label, zones_text);
        return kNothingDone;
    }

    // What a run killed while making CHS16.AUX left beside the library goes.
    remove_stale_temporaries(directory_of(path));
    const FileChanges changes = changes_of(file, path, plan);
    write_changes(file, path, changes, next);
    if (!file.fd.close() || (next && next->file && !next->file->fd.close())) {
        throw FonlibError("cannot write '" + path + "': " + std::strerror(errno));
    }

    report(out, ImportReport{path, kind.label, source, plan, changes, next, placed}, zones_text);
    return kDone;
}

}  // namespace fonedit::fonlib
