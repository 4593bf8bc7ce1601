// fonlib diff A B [-o FILE.png]: the records that differ between two
// libraries of one kind. Exit status 0 when they are equal, 1 when they
// differ, 2 on failure, as cmp and diff have it.
#include <future>

#include "fonlib/commands/arguments.h"
#include "fonlib/commands/commands.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/interrupts.h"
#include "fonlib/library/library_diff.h"
#include "fonlib/library/library_file.h"
#include "fonlib/output/output_file.h"
#include "fonlib/output/paths.h"
#include "fonlib/output/sheet_text.h"

namespace fonedit::fonlib {

namespace {

constexpr int kDiffer = 1;

// The one kind of both: --kind, or what either name tells; two names of two kinds are refused.
std::string kind_of_pair(const std::string& a, const std::string& b, const std::string& given) {
    if (!given.empty()) return given;
    std::optional<LibraryKind> ka = library_kind_of_file_name(base_name(a)), kb = library_kind_of_file_name(base_name(b));
    if (ka && kb && ka->label != kb->label) {
        throw FonlibError("'" + a + "' is " + ka->label + " and '" + b + "' is " + kb->label +
                          "; diff compares two libraries of one kind (give --kind to read both as one)");
    }
    if (ka) return ka->label;
    if (kb) return kb->label;
    return "";  // reading A says what to give
}

}  // namespace

int run_diff(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArguments a = parse_arguments(args, {{"--output", "-o", false}, {"--kind", "", false}, {"--scale", "", false}});
    if (a.operands.size() != 2) throw FonlibError("diff wants two library files\n" + std::string(kUsage));
    const std::string first = a.operands[0], second = a.operands[1];
    const int scale = a.has("--scale") ? parse_number(a.value("--scale"), "--scale", 1, 16) : 2;
    if (a.has("--scale") && !a.has("--output")) throw FonlibError("--scale applies to the sheet of -o");
    const std::string kind = kind_of_pair(first, second, a.value("--kind"));
    const Library before = read_library(first, kind), after = read_library(second, kind);
    OutputTarget target;
    if (a.has("--output")) {
        if (a.value("--output") == "-") throw FonlibError("a PNG sheet goes to a file, not to standard output");
        target = output_beside_libraries(a.value("--output"), {first, second});
    }

    const LibraryDiff diff = diff_libraries(before, after);
    const bool sheet = a.has("--output") && !diff.changes.empty();
    auto list_changes = [&] {
        for (const RecordChange& c : diff.changes) out << describe_change(before, c) << "\n";
        out << first << " and " << second << ": " << summary_of(diff) << "\n";
    };
    if (!sheet) {
        list_changes();
        if (a.has("--output")) err << "fonlib: no record's dots differ; no sheet written\n";
        return diff.differ() ? kDiffer : kDone;
    }
    // A file's sheet is written while a second thread lists the changes
    // (a stream, which may be where the list goes, after them); the list
    // is whole before the sheet's outcome is told. That thread holds the
    // interrupts, so that they come here, where the output's temporary
    // file is held together with its name.
    std::future<void> listed;
    if (target.kind == OutputKind::kStream) {
        list_changes();
    } else {
        InterruptsHeld held;
        listed = std::async(std::launch::async, list_changes);
    }
    write_output(
        target, [&](const ByteSink& sink) { write_diff_sheet(before, after, diff, scale, sink); }, Replace::kYes);
    if (listed.valid()) listed.get();
    (target.kind == OutputKind::kStream ? err : out) << "wrote " << a.value("--output") << "\n";
    return kDiffer;
}

}  // namespace fonedit::fonlib
