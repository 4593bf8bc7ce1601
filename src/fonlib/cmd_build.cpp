// fonlib build KIND --font FILE [--font FALLBACK ...] -o PATH
#include <unistd.h>

#include <cstdio>

#include "fonlib/command_line.h"
#include "fonlib/file_io.h"
#include "fonlib/fonlib_error.h"
#include "fonlib/library_builder.h"
#include "fonlib/progress_bar.h"

namespace fonedit::fonlib {

namespace {

// With 25 characters missing, 20 are listed and the line ends in "(5 more)".
constexpr size_t kMissingShown = 20;

// The counts in from_source are matched to the font names by index, so the summary needs one entry
// for each font, in the same order.
void print_summary(std::ostream& out, const LibraryKind& kind, const BuildSummary& s,
                   const std::vector<std::string>& fonts) {
    out << kind.label << ": " << kind.build_records << " records, " << s.characters << " characters: " << s.rendered()
        << " rendered (" << s.from_fallbacks() << " from fallback fonts), " << s.missing.size() << " missing\n";
    for (size_t i = 0; i < fonts.size(); ++i) out << "  " << fonts[i] << ": " << s.from_source[i] << "\n";
    if (s.missing.empty()) return;
    out << "  missing:";
    for (size_t i = 0; i < s.missing.size() && i < kMissingShown; ++i) out << (i ? ", " : " ") << s.missing[i];
    if (s.missing.size() > kMissingShown) out << ", ... (" << s.missing.size() - kMissingShown << " more)";
    out << "\n";
}

}  // namespace

// Arguments and paths are checked before any font is opened, and the library is written only once
// it is complete in memory, so an error thrown while building comes before the write to the output
// path.
int run_build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArguments a = parse_arguments(
        args, {{"--font", "", true}, {"--output", "-o", false}, {"--threads", "", false}}, {"--quiet"});
    if (a.operands.size() != 1) throw FonlibError("build wants one library kind\n" + std::string(kUsage));
    if (!a.has("--font")) throw FonlibError("build needs at least one --font");
    if (!a.has("--output")) throw FonlibError("build needs -o PATH");
    LibraryKind kind = kind_by_name(a.operands[0]);
    BuildOptions options;
    if (a.has("--threads")) options.threads = parse_number(a.value("--threads"), "--threads", 1, 256);

    const std::string path = a.value("--output");
    const std::vector<std::string>& fonts = a.options.at("--font");
    for (const std::string& font : fonts) {
        // Otherwise the final write would replace the font with the library made from it.
        if (same_file(font, path)) throw FonlibError("-o names the font '" + font + "' itself");
    }
    // Done early so that an unusable path is reported before the work of building.
    check_can_create(path);

    const CellSpec cell = cell_of(kind);
    std::vector<std::unique_ptr<GlyphSource>> sources;
    // Keeps the order of the command line, which print_summary relies on to name each source.
    for (const std::string& font : fonts) sources.push_back(open_glyph_source(font, cell));

    // Drawn only when standard error is a terminal, which keeps progress output out of redirected
    // logs.
    ProgressBar bar(err, kind.label, !a.has("--quiet") && ::isatty(STDERR_FILENO));
    // The callback holds a reference to bar, so bar must live until build_library returns.
    options.progress = [&bar](int done, int total) { bar.update(done, total); };
    BuildResult result = build_library(kind, sources, options);
    // Ends the bar before the summary is printed, as both streams may share one terminal.
    bar.finish();

    write_file_atomically(path, result.library.data);
    if (!a.has("--quiet")) {
        print_summary(out, kind, result.summary, fonts);
        out << "wrote " << path << " (" << result.library.data.size() << " bytes)\n";
    }
    return 0;
}

}  // namespace fonedit::fonlib
