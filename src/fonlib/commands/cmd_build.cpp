// fonlib build KIND --font FILE [--font FALLBACK ...] -o PATH
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "fonlib/commands/arguments.h"
#include "fonlib/commands/commands.h"
#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/sources/library_builder.h"
#include "fonlib/output/numbers.h"
#include "fonlib/output/output_file.h"
#include "fonlib/output/progress_bar.h"

namespace fonedit::fonlib {

namespace {

// The summary names this many missing characters and gives the rest as a count, so a poor font
// does not flood the terminal.
constexpr size_t kMissingShown = 20;
constexpr int kMaxEmbolden = 128;  // two dots
// Bounds --size by the cell's height: a cell of 24 rows takes sizes from 1 to 96.
constexpr int kMaxSizeInCells = 4;

// "X,Y": dots right and down, each less than the cell in its direction.
void parse_offset(const std::string& text, const LibraryKind& kind, BuildOptions& options) {
    // Without a comma this is npos, the whole text is tried as X, and Y is left unset, so a lone
    // "3" is refused by the one test below.
    const size_t comma = text.find(',');
    // One less than the cell each way: a cell 24 dots wide allows -23 to 23, which keeps at least
    // one column of the cell in reach.
    const int w = kind.font.width - 1, h = kind.font.height - 1;
    std::optional<long long> x = whole_number(text.substr(0, comma), -w, w);
    std::optional<long long> y = comma == std::string::npos ? std::nullopt : whole_number(text.substr(comma + 1), -h, h);
    if (!x || !y) {
        throw FonlibError("--offset wants X,Y: dots right (" + std::to_string(-w) + " to " + std::to_string(w) +
                          ") and down (" + std::to_string(-h) + " to " + std::to_string(h) + "), not '" + text + "'");
    }
    // Stored only once both numbers have passed, so a refused offset leaves the options as they
    // were.
    options.offset_x = static_cast<int>(*x);
    options.offset_y = static_cast<int>(*y);
}

// Size, threshold and embolden keep the defaults of RenderControls when not given. The limit on
// --size comes from the kind's cell, so the kind has to be known first.
RenderControls parse_controls(const ParsedArguments& a, const LibraryKind& kind) {
    RenderControls c;
    if (a.has("--size")) c.size = parse_number(a.value("--size"), "--size", 1, kMaxSizeInCells * kind.font.height);
    if (a.has("--threshold")) c.threshold = parse_number(a.value("--threshold"), "--threshold", 0, 255);
    if (a.has("--embolden")) c.embolden = parse_number(a.value("--embolden"), "--embolden", 0, kMaxEmbolden);
    // --no-hinting sets the start and --hinting then has the last word, but only where the two
    // agree: "--no-hinting --hinting off" passes, while on or auto beside --no-hinting is refused.
    c.hinting = !a.has("--no-hinting");
    if (a.has("--hinting")) {
        const std::string h = a.value("--hinting");
        if (h != "on" && h != "off" && h != "auto") throw FonlibError("--hinting wants auto, on or off, not '" + h + "'");
        if (a.has("--no-hinting") && h != "off") throw FonlibError("--no-hinting and --hinting " + h + " disagree");
        c.hinting = h != "off";
        // Auto keeps hinting on as well; the flag adds that glyphs which lose strokes are drawn
        // without it.
        c.auto_hinting = h == "auto";
        // Asked for by name, the hinted forms are wanted as they stand: no check.
        c.check_strokes = h != "on";
    }
    // Without hinting no stroke can be lost to it, so "off" and --no-hinting both end with the
    // check cleared, though "off" set it a few lines above.
    c.check_strokes = c.check_strokes && c.hinting;
    c.simplified_chinese = kind.chinese();  // GB2312 is the simplified set
    // "--face=" would otherwise read just like no --face at all, as value() gives an empty string
    // for both.
    if (a.has("--face") && a.value("--face").empty()) throw FonlibError("--face wants a face's index or name");
    return c;
}

// The controls given that a font cannot follow: a bitmap font keeps its dots.
void note_controls_not_followed(std::ostream& err, const ParsedArguments& a, const GlyphSource& source) {
    // Asked only when a control is given: asking opens a fallback font.
    bool any = false;
    for (const char* c : {"--size", "--threshold", "--no-hinting", "--embolden"}) any = any || a.has(c);
    if (!any) return;
    std::vector<std::string> not_followed;
    // Size is asked about separately from the outline controls, because a source answers the two
    // through different methods.
    if (!source.takes_size() && a.has("--size")) not_followed.push_back("--size");
    if (!source.draws_outlines()) {
        for (const char* c : {"--threshold", "--no-hinting", "--hinting", "--embolden"}) {
            if (a.has(c)) not_followed.push_back(c);
        }
    }
    if (not_followed.empty()) return;
    err << "fonlib: note: " << source.name() << " is a bitmap font, drawn as its dots stand:";
    for (size_t i = 0; i < not_followed.size(); ++i) err << (i ? ", " : " ") << not_followed[i];
    // Agrees with the number of options listed: one "does not apply", several "do not apply".
    err << " do" << (not_followed.size() == 1 ? "es" : "") << " not apply to it\n";
}

// Glyphs that lost strokes to hinting: named when more than this share
// of the characters did (a well-hinted font has a few that merely moved).
constexpr int kBrokenPerMille = 10;
// As many glyphs as are named for one font; the others are only counted.
constexpr size_t kBrokenShown = 20;

void print_hinting_losses(std::ostream& out, const std::string& font, const std::vector<std::string>& broken,
                          int rendered, bool auto_hinting) {
    const size_t count = broken.size();
    // Compared in whole numbers as count * 1000 against rendered * 10. Of 5000 rendered glyphs 50
    // broken ones pass in silence and 51 are reported. With auto hinting a single one is enough,
    // since those glyphs were drawn differently from the rest.
    if (count == 0 || (!auto_hinting && count * 1000 <= static_cast<size_t>(rendered) * kBrokenPerMille)) return;
    out << "  " << font << ": " << count << " glyphs lose strokes to its hinting"
        << (auto_hinting ? ", drawn without it (--hinting auto):" : ":");
    for (size_t i = 0; i < count && i < kBrokenShown; ++i) out << " " << broken[i];
    if (count > kBrokenShown) out << " ... (" << count - kBrokenShown << " more)";
    out << "\n";
    if (!auto_hinting) out << "  give --hinting auto to draw those without hinting, or --no-hinting for every glyph\n";
}

// from_source and broken_by_hinting are read by the index of the font, so the sources must have
// been built in the order of `fonts`, as run_build does.
void print_summary(std::ostream& out, const LibraryKind& kind, const BuildSummary& s,
                   const std::vector<std::string>& fonts, bool auto_hinting) {
    out << kind.label << ": " << kind.build_records << " records, " << s.characters << " characters: " << s.rendered()
        << " rendered (" << s.from_fallbacks() << " from fallback fonts), " << s.missing.size() << " missing\n";
    for (size_t i = 0; i < fonts.size(); ++i) out << "  " << fonts[i] << ": " << s.from_source[i] << "\n";
    if (s.cut_by_offset > 0) out << "  " << s.cut_by_offset << " glyphs lost dots past the cell's edge to --offset\n";
    for (size_t i = 0; i < fonts.size(); ++i) {
        // Each font is measured against the glyphs it rendered itself, so a fallback that gave
        // only a few is judged by those few.
        print_hinting_losses(out, fonts[i], s.broken_by_hinting[i], s.from_source[i], auto_hinting);
    }
    if (s.missing.empty()) return;
    out << "  missing:";
    for (size_t i = 0; i < s.missing.size() && i < kMissingShown; ++i) out << (i ? ", " : " ") << s.missing[i];
    if (s.missing.size() > kMissingShown) out << ", ... (" << s.missing.size() - kMissingShown << " more)";
    out << "\n";
}

}  // namespace

// Checks the options, resolves the output, opens the fonts, builds in memory, and writes last. A
// mistake found on the way leaves as FonlibError with the output untouched. Building is the long
// part, so a new check belongs before it.
int run_build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArguments a = parse_arguments(args,
                                        {{"--font", "", true},
                                         {"--output", "-o", false},
                                         {"--threads", "", false},
                                         {"--size", "", false},
                                         {"--offset", "", false},
                                         {"--threshold", "", false},
                                         {"--embolden", "", false},
                                         {"--face", "", false},
                                         {"--hinting", "", false}},
                                        {"--quiet", "--force", "--no-hinting"});
    if (a.operands.size() != 1) throw FonlibError("build wants one library kind\n" + std::string(kUsage));
    // The parser knows no required options, so they are checked here; the at("--font") below
    // counts on it.
    if (!a.has("--font")) throw FonlibError("build needs at least one --font");
    if (!a.has("--output")) throw FonlibError("build needs -o PATH");
    // Comes before the offset and the controls, whose ranges are taken from this kind's cell.
    LibraryKind kind = kind_by_name(a.operands[0]);
    BuildOptions options;
    if (a.has("--threads")) options.threads = parse_number(a.value("--threads"), "--threads", 1, 256);
    if (a.has("--offset")) parse_offset(a.value("--offset"), kind, options);
    const RenderControls controls = parse_controls(a, kind);

    const std::string path = a.value("--output");
    const std::vector<std::string>& fonts = a.options.at("--font");
    for (const std::string& font : fonts) {
        // Every font is compared, fallbacks included, because --force would otherwise let the
        // library replace one of its own sources.
        if (same_file(font, path)) throw FonlibError("-o names the font '" + font + "' itself");
    }
    // Everything that would stop the write is found before the work.
    const OutputTarget target = resolve_output(path);
    const bool force = a.has("--force");
    if (target.kind == OutputKind::kExistingFile && !force) {
        throw FonlibError("'" + path + "' exists; give --force to replace it (the old file is then kept as " +
                          target.backup_name() + ")");
    }

    const CellSpec cell = cell_of(kind);
    std::vector<std::unique_ptr<GlyphSource>> sources;
    // The fallbacks are opened when a character first falls to them.
    for (const std::string& font : fonts) {
        // A copy for each font, so that the face set on the first does not reach the fallbacks.
        RenderControls font_controls = controls;
        // --face chooses among the first font's faces; fallbacks take theirs as the kind wants.
        if (sources.empty()) font_controls.face = a.value("--face");
        // sources.empty() is still true while the first font's argument is worked out, so that
        // font is opened at once and the later ones on demand.
        sources.push_back(sources.empty() ? open_glyph_source(font, cell, font_controls)
                                          : open_glyph_source_when_needed(font, cell, font_controls));
        note_controls_not_followed(err, a, *sources.back());
    }

    // The bar is drawn only on a terminal, which keeps it out of a log that stderr is redirected
    // to.
    ProgressBar bar(err, kind.label, !a.has("--quiet") && ::isatty(STDERR_FILENO));
    // The callback holds `bar` by reference, so the options may be used for building only while
    // the bar lives.
    options.progress = [&bar](int done, int total) { bar.update(done, total); };
    BuildResult result = build_library(kind, sources, options);
    // Ends the bar before anything else is printed, as the messages below may go to the same
    // stream.
    bar.finish();

    // A library without a single rendered glyph is not written, so a file already at the path
    // stays, even with --force.
    if (result.summary.rendered() == 0) {
        err << "fonlib: none of the " << result.summary.characters << " characters of " << kind.label
            << " is in the fonts given; nothing written\n";
        return kNothingDone;
    }
    // Without --force the write is told never to replace, in addition to the check made before the
    // build. The result tells whether a previous file was kept, for the last line of the report.
    const bool backup = write_output(target, result.library.data, force ? Replace::kWithBackup : Replace::kNever);
    // Beside a stream (-o /dev/stdout) rather than in it.
    std::ostream& report = target.kind == OutputKind::kStream ? err : out;
    // Said even when quiet: a collection's faces draw different forms of the same characters.
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!sources[i]->face_used().empty()) report << fonts[i] << ": " << sources[i]->face_used() << "\n";
    }
    if (!a.has("--quiet")) {
        print_summary(report, kind, result.summary, fonts, controls.auto_hinting);
        report << "wrote " << path << " (" << result.library.data.size() << " bytes)\n";
    }
    // Said even when quiet: the user must know where the previous file went.
    if (backup) report << "kept the previous " << path << " as " << target.backup_name() << "\n";
    return 0;
}

}  // namespace fonedit::fonlib
