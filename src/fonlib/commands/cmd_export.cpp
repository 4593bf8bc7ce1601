// fonlib export PATH --format png|bdf|hex|hbf|c|index|u8g2|lvgl|lvgl-bin
// [-o OUT] [--zones A-B], the sources merged after the library (--with),
// the characters asked, and the options of the BDF and C exports and the
// firmware fonts
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "fonlib/exports/c_export.h"
#include "fonlib/library/characters.h"
#include "fonlib/commands/arguments.h"
#include "fonlib/commands/commands.h"
#include "fonlib/commands/firmware_export.h"
#include "fonlib/exports/exporters.h"
#include "fonlib/exports/index_export.h"
#include "fonlib/sources/glyph_merge.h"
#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/library/library_file.h"
#include "fonlib/output/output_file.h"
#include "fonlib/output/paths.h"

namespace fonedit::fonlib {

namespace {

// "1 glyph", "2 glyphs": the count an export reports.
std::string glyph_count(int n) { return std::to_string(n) + (n == 1 ? " glyph" : " glyphs"); }

// Hex glyphs of another height bring a note at the end of run_export, but are written all the
// same.
constexpr int kUnifontRows = 16;

// Works on the file name alone, so a dot in a directory's name is not taken for an extension. A
// name without a dot gives npos, which keeps the whole name: "CHS16" with "bdf" becomes
// "CHS16.bdf".
std::string replace_extension(const std::string& path, const std::string& ext) {
    const std::string name = base_name(path);
    return beside(path, name.substr(0, name.find_last_of('.')) + "." + ext);
}

// The path with links and dots resolved; throws FonlibError when it names nothing.
std::string real_path(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, so it has to be released
    // with free and not delete. The text is copied into the returned string before that happens.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) throw FonlibError("cannot find '" + path + "'");
    return real.get();
}

// How a header at `output` names the library file at `path`: by its own
// name beside it, else by its absolute path (from standard output too).
std::string name_from_header(const std::string& path, const std::string& output) {
    // Both sides are compared with links resolved, so two spellings of one directory count as one.
    // For the output only the directory is resolved, as the file itself may not exist yet.
    const std::string library = real_path(path);
    if (output != "-" && real_path(directory_of(output)) == directory_of(library)) return base_name(library);
    return library;
}

// The HBF header of the library and of the file continuing it (CHS16.AUX), when there is one.
ExportResult export_hbf_header(const Library& library, const std::optional<Library>& continuation,
                               const ZoneRange& zones, const std::vector<std::string>& inputs,
                               const std::string& output) {
    // The parts hold pointers to the caller's libraries, which must live until export_hbf returns.
    // inputs[1] is read only with a continuation, and run_export adds both together.
    std::vector<HbfLibrary> parts = {{&library, name_from_header(inputs[0], output)}};
    if (continuation) parts.push_back({&*continuation, name_from_header(inputs[1], output)});
    return export_hbf(parts, zones);
}

// Serves png, bdf and hex taken straight from the library; run_export has sent the other formats
// elsewhere by then. Whatever is neither png nor bdf comes out as hex, so a new format must be
// caught earlier or get its own line.
ExportResult export_as(const std::string& format, const Library& library, const ZoneRange& zones, int scale,
                       BdfEncoding encoding) {
    if (format == "png") return export_png(library, zones, scale);
    if (format == "bdf") return export_bdf(library, zones, encoding);
    return export_hex(library, zones);
}

// 1 << 20 is 1048576, the limit handed to read_whole_file for a --chars-file.
constexpr uint64_t kCharsFileLimit = 1 << 20;
// The largest array avr-gcc builds (and, initialised from a string, the
// largest it does not drop unsaid): the default --max-array with --progmem.
constexpr size_t kAvrArrayLimit = 32767;

// Options of the C export alone.
const char* const kCOptions[] = {"--scan", "--bit", "--invert", "--progmem", "--header", "--comment-dots"};
// The formats that split their data into arrays of at most --max-array bytes.
const char* const kArrayFormats[] = {"c", "u8g2"};
// The formats named by a C identifier, --name.
const char* const kNamedFormats[] = {"c", "index", "u8g2", "lvgl"};
// Decides which names --format takes and the order in which messages list them. An entry added
// here also needs a branch in run_export or the functions it calls, or it would fall through to
// the hex export.
const char* const kFormats[] = {"png", "bdf", "hex", "hbf", "c", "index", "u8g2", "lvgl", "lvgl-bin"};

// The value sought is a std::string, so std::find compares the entries by their text and not by
// their addresses.
bool one_of(const std::string& format, const char* const* first, const char* const* last) {
    return std::find(first, last, format) != last;
}

// "png, bdf or hex"
template <size_t N>
std::string format_list(const char* const (&formats)[N], const char* last_word = "or") {
    std::string s;
    // The first entry gets no separator, the last gets the joining word, and those between get a
    // comma. With "and", the two array formats read "c and u8g2".
    for (size_t i = 0; i < N; ++i) s += std::string(i == 0 ? "" : i + 1 == N ? std::string(" ") + last_word + " " : ", ") + formats[i];
    return s;
}

// Gives each format a name of its own, so that exports of one library can lie side by side.
// CHS16.FON becomes CHS16.c, CHS16_index.c, CHS16.u8g2.c, CHS16.lvgl.c or, for lvgl-bin,
// CHS16.bin.
std::string default_output(const std::string& path, const std::string& format) {
    const std::string stem = base_name(path).substr(0, base_name(path).find_last_of('.'));
    if (format == "index") return beside(path, stem + "_index.c");
    if (format == "u8g2" || format == "lvgl") return replace_extension(path, format + ".c");
    if (format == "lvgl-bin") return replace_extension(path, "bin");
    return replace_extension(path, format);
}

bool splits_arrays(const std::string& format) { return one_of(format, std::begin(kArrayFormats), std::end(kArrayFormats)); }

// Tells only that characters were asked for; asked_characters reads them and refuses an empty
// request.
bool asks_characters(const ParsedArguments& a) { return a.has("--chars") || a.has("--chars-file"); }

// The characters of --chars or --chars-file, none when neither is given.
std::vector<char32_t> asked_characters(const ParsedArguments& a) {
    // The two ways of giving characters exclude each other, and each excludes --zones, so the
    // choice of glyphs has one source. The clash with --zones is looked at only once characters
    // are known to be asked for.
    if (a.has("--chars") && a.has("--chars-file")) throw FonlibError("give --chars or --chars-file, not both");
    if (!asks_characters(a)) return {};
    if (a.has("--zones")) throw FonlibError("--zones and --chars both choose the glyphs; give one of them");
    std::vector<char32_t> characters;
    if (a.has("--chars")) {
        characters = characters_of(a.value("--chars"), "--chars");
    } else {
        const std::string file = a.value("--chars-file");
        characters = characters_of(read_whole_file(file, kCharsFileLimit, "a --chars-file"), file);
    }
    // An empty list means to the callers that no characters were asked for: c_options sets subset
    // by it. Without this check an empty --chars would export the whole library.
    if (characters.empty()) throw FonlibError("--chars names no character");
    return characters;
}

// --max-array, or its default: avr-gcc's limit with --progmem, none otherwise (0).
size_t max_array_of(const ParsedArguments& a) {
    // An explicit 0 lifts the limit, even with --progmem. The upper bound is INT_MAX because
    // parse_number works in int.
    if (a.has("--max-array")) return static_cast<size_t>(parse_number(a.value("--max-array"), "--max-array", 0, INT_MAX));
    return a.has("--progmem") ? kAvrArrayLimit : 0;
}

// The default name goes through the same check as one given with --name, so whatever is returned
// has passed c_name_problem, which answers with an empty string when it finds nothing wrong.
std::string c_name_of(const ParsedArguments& a, const Library& library) {
    const std::string name = a.value("--name", default_c_name(library.kind));
    const std::string problem = c_name_problem(name);
    if (!problem.empty()) throw FonlibError(problem);
    return name;
}

// Starts from the library's own dot order and changes only what the options ask for. It reads the
// characters as well, so mistakes in --chars surface here, before anything is exported.
CExportOptions c_options(const ParsedArguments& a, const Library& library, const std::string& path) {
    CExportOptions o;
    o.order = own_order(library.kind.layout());
    if (a.has("--scan")) {
        const std::string scan = a.value("--scan");
        if (scan != "row" && scan != "column" && scan != "page") {
            throw FonlibError("--scan wants row, column or page, not '" + scan + "'");
        }
        // The check above leaves only three words, so what is neither row nor column must be page.
        o.order.scan = scan == "row" ? Scan::kRow : scan == "column" ? Scan::kColumn : Scan::kPage;
    }
    // The bit order follows the scan unless --bit says otherwise, so this has to stand after
    // --scan and before --bit. "--scan page" gives the lowest bit first, "--scan column" the
    // highest, and "--scan page --bit msb" the highest after all.
    o.order.lsb_first = o.order.scan == Scan::kPage;
    if (a.has("--bit")) {
        const std::string bit = a.value("--bit");
        if (bit != "msb" && bit != "lsb") throw FonlibError("--bit wants msb or lsb, not '" + bit + "'");
        o.order.lsb_first = bit == "lsb";
    }
    o.order.inverted = a.has("--invert");
    o.characters = asked_characters(a);
    // Set from the list rather than from the options; run_c_export reads it to decide whether to
    // open the continuation.
    o.subset = !o.characters.empty();
    o.name = c_name_of(a, library);
    o.progmem = a.has("--progmem");
    o.comment_dots = a.has("--comment-dots");
    o.max_array = max_array_of(a);
    o.source_name = base_name(path);
    if (a.has("--header")) {
        // "-" is standard output for -o only: the header is a file the source includes by its name.
        if (a.value("--header") == "-") throw FonlibError("--header wants a file name; the header cannot go to standard output");
        // Only the file name goes into the #include, so with "--header inc/font.h" the source
        // names "font.h" while the header is written to inc.
        o.header = base_name(a.value("--header"));
        // A quote, a backslash or a line break would end or garble the #include line in the
        // generated source.
        if (o.header.empty() || o.header.find_first_of("\"\\\n\r") != std::string::npos) {
            throw FonlibError("--header '" + a.value("--header") + "' cannot be named in an #include");
        }
    }
    return o;
}

// Prints the full list and leaves the decision to the callers, which throw after it unless
// --allow-missing was given.
void report_lacking(std::ostream& err, const std::string& path, const std::vector<std::string>& lacking, bool left_out) {
    err << "fonlib: " << path << " lacks " << lacking.size() << " of the characters asked"
        << (left_out ? " (left out, as --allow-missing asks)" : "") << ":\n";
    for (const std::string& l : lacking) err << "  " << l << "\n";
}

// Writes the C export (and its header) and says what was written.
int write_c_export(const ParsedArguments& a, const CExport& c, const std::string& output,
                   const std::vector<std::string>& inputs, const std::string& lacking_what, std::ostream& out,
                   std::ostream& err) {
    // Both targets are resolved and compared before the glyphs are looked at, so a bad path is
    // reported first. A target that is not used stays as constructed.
    OutputTarget target, header_target;
    if (output != "-") target = output_beside_libraries(output, inputs);
    if (a.has("--header")) {
        header_target = output_beside_libraries(a.value("--header"), inputs);
        // The resolved paths are compared as well as the files themselves. With standard output as
        // the source there is no path for the header to clash with.
        if (output != "-" && (header_target.path == target.path || same_file(a.value("--header"), output))) {
            throw FonlibError("--header and -o name one file");
        }
    }
    if (!c.lacking.empty()) {
        // The list comes out before the exception, so the user sees every lacking character and
        // not just that the export failed.
        report_lacking(err, lacking_what, c.lacking, a.has("--allow-missing"));
        if (!a.has("--allow-missing")) throw FonlibError("nothing written; give --allow-missing to leave them out");
    }
    // Reached also when --allow-missing has left out every character asked for. No file has been
    // touched yet.
    if (c.source.glyphs == 0) {
        err << "fonlib: '" << inputs.front() << "' has no glyph to export; nothing written\n";
        return kNothingDone;
    }
    const std::vector<uint8_t> header(c.header.begin(), c.header.end());
    // Source and header go to write_outputs in one call, so that they are handled as a pair. With
    // "-" and no --header the list is empty.
    std::vector<OutputBytes> outputs;
    if (output != "-") outputs.push_back(OutputBytes{target, c.source.bytes});
    if (a.has("--header")) outputs.push_back(OutputBytes{header_target, header});
    write_outputs(outputs);
    if (output == "-") {
        // Standard output comes after the files: should writing the header throw, no source has
        // been sent down the pipe yet.
        out.write(reinterpret_cast<const char*>(c.source.bytes.data()), static_cast<std::streamsize>(c.source.bytes.size()));
        out.flush();
    }
    // One output going to a stream is enough to move the report to err, where it cannot mix with
    // exported text. "--header /dev/stdout" counts just as "-o -" does.
    const bool to_stream = output == "-" || target.kind == OutputKind::kStream ||
                           (a.has("--header") && header_target.kind == OutputKind::kStream);
    std::ostream& report = to_stream ? err : out;
    report << "wrote " << (output == "-" ? "standard output" : output) << " (" << glyph_count(c.source.glyphs) << ")";
    if (a.has("--header")) report << " and " << a.value("--header");
    report << "\n";
    return kDone;
}

int run_c_export(const ParsedArguments& a, const Library& library, const ZoneRange& zones, const std::string& path,
                 const std::string& output, std::ostream& out, std::ostream& err) {
    // Options come before the continuation, because only a request for certain characters makes it
    // worth reading; an export of the whole library stays with the file given.
    const CExportOptions options = c_options(a, library, path);
    // The characters asked are looked for in CHS16.AUX too, beside CHS16.
    const std::optional<Library> continuation = options.subset ? read_continuation(path, library.kind) : std::nullopt;
    // Lists the files read, which output_beside_libraries gets along with each output. A
    // continuation must be added here, or it would not be known as an input.
    std::vector<std::string> inputs = {path};
    if (continuation) inputs.push_back(continuation_path(path, library.kind));
    // A null pointer stands for no continuation; otherwise it points at the local above, which
    // outlives the call.
    const CExport c = export_c_source(library, zones, options, continuation ? &*continuation : nullptr);
    return write_c_export(a, c, output, inputs, path, out, err);
}

// The sources merged after the library, their files (which no output may
// replace), and the libraries among them, numbered as the index numbers them.
struct Merge {
    // Copying is ruled out because `libraries` points at `continuation` and into `sources`: a copy
    // would go on pointing into the first object.
    Merge() = default;
    Merge(const Merge&) = delete;
    Merge& operator=(const Merge&) = delete;
    std::optional<Library> continuation;
    // Held by pointer, so the sources stay where they are when the vector moves and the addresses
    // in `libraries` remain good.
    std::vector<std::unique_ptr<MergeSource>> sources;
    std::vector<std::string> inputs;
    // The order is the numbering: the library, its continuation, then each merged library followed
    // by its own continuation.
    std::vector<IndexLibrary> libraries;
};

// Fills `m` in place: its libraries point into it.
void open_merge(const ParsedArguments& a, const Library& library, const std::string& path,
                const std::vector<char32_t>& characters, Merge& m) {
    // Filled before its address is taken below, and not to be assigned again afterwards, since the
    // index reads through that pointer.
    m.continuation = read_continuation(path, library.kind);
    m.inputs = {path};
    m.libraries = {IndexLibrary{&library, base_name(path)}};
    if (m.continuation) {
        m.inputs.push_back(continuation_path(path, library.kind));
        m.libraries.push_back(IndexLibrary{&*m.continuation, base_name(m.inputs.back())});
    }
    // Without --with the sources stay empty, but the library's continuation is already in place,
    // so a request for characters can still draw on it.
    const auto with = a.options.find("--with");
    if (with == a.options.end()) return;
    m.sources = open_merge_sources(with->second, library.kind.font.height, "'" + path + "'", characters);
    for (const auto& s : m.sources) {
        // Each source counts as an input, library or not, while only libraries get a number.
        // Skipping the others here keeps the numbering free of gaps.
        m.inputs.push_back(s->path);
        if (!s->library) continue;
        m.libraries.push_back(IndexLibrary{&*s->library, base_name(s->path)});
        if (s->continuation) {
            m.inputs.push_back(continuation_path(s->path, s->library->kind));
            m.libraries.push_back(IndexLibrary{&*s->continuation, base_name(m.inputs.back())});
        }
    }
}

// The default takes the output's name, so CHS16_index.c gets CHS16_index.idx beside it. When the
// source goes to standard output, the library's name is used instead.
std::string binary_name(const ParsedArguments& a, const std::string& path, const std::string& output) {
    if (a.has("--binary")) return a.value("--binary");
    return replace_extension(output == "-" ? path : output, "idx");
}

// The glyph set in one of the formats written by character alone.
ExportResult export_set_as(const std::string& format, const GlyphSet& set, const Library& library, int scale) {
    // Hex is what remains: run_set_export deals with c, index and the firmware fonts before it
    // calls this.
    if (format == "png") return export_png_set(set, scale);
    if (format == "bdf") return export_bdf_set(set, library.kind.label);
    return export_hex_set(set);
}

// An export of the glyph set: the sources merged, or the characters asked.
int run_set_export(const ParsedArguments& a, const std::string& format, const Library& library, const ZoneRange& zones,
                   const std::string& path, const std::string& output, int scale, std::ostream& out, std::ostream& err) {
    // Options and names are checked before the merge is opened, so a mistake in them is told
    // before other font files are read. C source then leaves through write_c_export, and the
    // remaining formats share the steps below it.
    const std::vector<char32_t> characters = asked_characters(a);
    CExportOptions c_opts;
    if (format == "c") c_opts = c_options(a, library, path);
    // lvgl-bin takes no C name, which is why it is absent here and from kNamedFormats.
    const std::string name = format == "index" || format == "u8g2" || format == "lvgl" ? c_name_of(a, library) : "";
    Merge m;
    open_merge(a, library, path, characters, m);
    if (format == "index") {
        for (const auto& s : m.sources) {
            // An index holds positions of records in library files, so a glyph from a plain font
            // would have nothing to point at.
            if (!s->library) throw FonlibError("--format index points at library records; '" + s->path + "' is no library");
        }
    }
    const GlyphSet set = merge_glyphs(library, zones, characters, m.continuation ? &*m.continuation : nullptr, m.sources);
    // Messages about lacking characters mention the --with sources when there are some, as those
    // were searched too.
    const std::string lacking_what = m.sources.empty() ? path : path + " with its --with sources";
    if (format == "c") {
        // Names without directories, in the order of the sources.
        for (const auto& s : m.sources) c_opts.with_names.push_back(base_name(s->path));
        return write_c_export(a, export_c_set(library, set, c_opts), output, m.inputs, lacking_what, out, err);
    }
    OutputTarget target, binary_target;
    if (output != "-") target = output_beside_libraries(output, m.inputs);
    // Stays empty for formats other than index, and the steps below use that to tell whether a
    // second file is wanted.
    const std::string binary = format == "index" ? binary_name(a, path, output) : "";
    if (!binary.empty()) {
        binary_target = output_beside_libraries(binary, m.inputs);
        // The same clash as between a C source and its header: one of the two files would replace
        // the other.
        if (output != "-" && (binary_target.path == target.path || same_file(binary, output))) {
            throw FonlibError("--binary and -o name one file");
        }
    }
    if (!set.lacking.empty()) {
        report_lacking(err, lacking_what, set.lacking, a.has("--allow-missing"));
        if (!a.has("--allow-missing")) throw FonlibError("nothing written; give --allow-missing to leave them out");
    }
    // Comes after the lacking characters, so that a request in which nothing was found lists them
    // before it ends here.
    if (set.glyphs.empty()) {
        err << "fonlib: '" << path << "' has no glyph to export; nothing written\n";
        return kNothingDone;
    }
    // The other formats borrow index.source for their bytes and count, so one piece of code below
    // writes and reports them all.
    IndexExport index;
    FirmwareFont font;
    if (format == "index") {
        index = export_index(set, m.libraries, name);
    } else if (is_firmware_font(format)) {
        font = firmware_font(format, set, FirmwareFontOptions{name, base_name(path), max_array_of(a)});
        // Notes are printed even when the font turns out empty just after, as they may help to
        // explain why.
        for (const std::string& note : font.notes) err << "fonlib: " << note << "\n";
        if (font.bytes.empty()) {
            err << "fonlib: none of these glyphs has a code in the format; nothing written\n";
            return kNothingDone;
        }
        index.source.bytes = font.bytes;
        index.source.glyphs = static_cast<int>(set.glyphs.size());
    } else {
        index.source = export_set_as(format, set, library, scale);
    }
    std::vector<OutputBytes> outputs;
    // A single call for both files, as the index source and its binary belong together.
    if (output != "-") outputs.push_back(OutputBytes{target, index.source.bytes});
    if (!binary.empty()) outputs.push_back(OutputBytes{binary_target, index.binary});
    write_outputs(outputs);
    // As in write_c_export, the stream is written only once the files are done.
    if (output == "-") {
        out.write(reinterpret_cast<const char*>(index.source.bytes.data()),
                  static_cast<std::streamsize>(index.source.bytes.size()));
        out.flush();
    }
    const bool to_stream = output == "-" || target.kind == OutputKind::kStream ||
                           (!binary.empty() && binary_target.kind == OutputKind::kStream);
    std::ostream& report = to_stream ? err : out;
    report << "wrote " << (output == "-" ? "standard output" : output) << " (" << glyph_count(index.source.glyphs)
           << font.summary << ")";
    if (!binary.empty()) report << " and " << binary;
    report << "\n";
    return kDone;
}

}  // namespace

// Refuses options that do not fit the format, reads the library, then picks one of three ways:
// run_c_export for plain C source, run_set_export for merged or chosen glyphs and for the index
// and firmware formats, and the rest of this function for png, bdf, hex and hbf of the library as
// it stands.
int run_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArguments a = parse_arguments(args,
                                        {{"--format", "-f", false},
                                         {"--output", "-o", false},
                                         {"--zones", "", false},
                                         {"--scale", "", false},
                                         {"--kind", "", false},
                                         {"--with", "", true},
                                         {"--scan", "", false},
                                         {"--bit", "", false},
                                         {"--chars", "", false},
                                         {"--chars-file", "", false},
                                         {"--name", "", false},
                                         {"--header", "", false},
                                         {"--max-array", "", false},
                                         {"--binary", "", false},
                                         {"--encoding", "", false}},
                                        {"--invert", "--progmem", "--comment-dots", "--allow-missing"});
    if (a.operands.size() != 1) throw FonlibError("export wants one library file\n" + std::string(kUsage));
    const std::string format = a.value("--format");
    if (!one_of(format, std::begin(kFormats), std::end(kFormats))) {
        std::string choices;
        // Joined with bars when --format is missing, as in the usage text; an unknown name gets
        // the list as prose.
        for (const char* f : kFormats) choices += std::string(choices.empty() ? "" : "|") + f;
        throw FonlibError(format.empty() ? "export needs --format " + choices
                                         : "unknown format '" + format + "' (" + format_list(kFormats) + ")");
    }
    BdfEncoding encoding = BdfEncoding::kLibrary;
    if (a.has("--encoding")) {
        if (format != "bdf") throw FonlibError("--encoding applies to --format bdf only");
        // "gb2312" leads to the same value as giving nothing. Naming it matters only beside --with
        // or --chars, where it is refused instead of being passed over.
        const std::string e = a.value("--encoding");
        if (e != "gb2312" && e != "unicode") throw FonlibError("--encoding wants gb2312 or unicode, not '" + e + "'");
        encoding = e == "unicode" ? BdfEncoding::kUnicode : BdfEncoding::kLibrary;
        // A glyph set is written by Unicode, whatever its glyphs' sources.
        if (encoding != BdfEncoding::kUnicode && (a.has("--with") || asks_characters(a))) {
            throw FonlibError("--with and --chars write a BDF by Unicode; --encoding gb2312 does not go with them");
        }
    }
    if (format == "hbf" && (a.has("--with") || asks_characters(a))) {
        throw FonlibError("an HBF header describes the library files as they are; --with and --chars do not apply");
    }
    int scale = a.has("--scale") ? parse_number(a.value("--scale"), "--scale", 1, 16) : 1;
    if (a.has("--scale") && format != "png") throw FonlibError("--scale applies to png only");
    // Flags and options with values are both found by has(), so one loop covers the whole table.
    for (const char* option : kCOptions) {
        if (a.has(option) && format != "c") throw FonlibError(std::string(option) + " applies to --format c only");
    }
    if (a.has("--max-array") && !splits_arrays(format)) {
        throw FonlibError("--max-array applies to --format " + format_list(kArrayFormats, "and") + " only");
    }
    if (a.has("--name") && !one_of(format, std::begin(kNamedFormats), std::end(kNamedFormats))) {
        throw FonlibError("--name applies to --format " + format_list(kNamedFormats, "and") + " only");
    }
    if (a.has("--binary") && format != "index") throw FonlibError("--binary applies to --format index only");
    const std::string path = a.operands[0];
    // default_output relies on the format having passed the check above.
    std::string output = a.value("--output", default_output(path, format));
    if (output == "-" && format == "png") throw FonlibError("a PNG sheet goes to a file, not to standard output");

    // Stands after the checks that need only the command line, so a wrong option is reported
    // without reading the file.
    Library library = read_library(path, a.value("--kind"));
    ZoneRange zones;
    if (a.has("--zones")) {
        if (!library.kind.chinese()) throw FonlibError("--zones applies to the Chinese libraries only");
        zones = parse_zone_range(a.value("--zones"));
    }
    // A header of CHS16.FON describes the CHS16.AUX beside it too.
    std::vector<std::string> inputs = {path};
    std::optional<Library> continuation;
    if (format == "hbf") {
        // Only hbf needs the continuation at this point; run_c_export and open_merge read it for
        // themselves.
        check_hbf_describes(library.kind);
        continuation = read_continuation(path, library.kind);
        if (continuation) inputs.push_back(continuation_path(path, library.kind));
    }
    // For hbf the zones asked may lie wholly in the continuation, so the export is refused only
    // when neither file has records there. For other formats `continuation` is empty and the
    // library alone decides.
    if (records_in_zones(library, zones).empty() && !(continuation && !records_in_zones(*continuation, zones).empty())) {
        throw FonlibError("'" + path + "' has no records" + (a.has("--zones") ? " in zones " + a.value("--zones") : ""));
    }
    // Has to come before the next test, which would also catch C source with --chars. C source
    // with --with passes on to the glyph set.
    if (format == "c" && !a.has("--with")) return run_c_export(a, library, zones, path, output, out, err);
    if (format == "index" || is_firmware_font(format) || a.has("--with") || asks_characters(a)) {
        return run_set_export(a, format, library, zones, path, output, scale, out, err);
    }
    OutputTarget target;
    // `inputs` holds the continuation too when there is one, so the target is resolved with both
    // library files known.
    if (output != "-") target = output_beside_libraries(output, inputs);

    ExportResult result = format == "hbf" ? export_hbf_header(library, continuation, zones, inputs, output)
                                          : export_as(format, library, zones, scale, encoding);
    // Decided before the write, so a file from an earlier export is left alone.
    if (result.glyphs == 0) {
        err << "fonlib: '" << path << "' has no glyph to export" << (a.has("--zones") ? " in zones " + a.value("--zones") : "")
            << "; nothing written\n";
        return kNothingDone;
    }
    if (output == "-") {
        out.write(reinterpret_cast<const char*>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
        out.flush();
    } else {
        // An earlier export is replaced without --force, unlike in build.
        write_output(target, result.bytes, Replace::kYes);
        // Beside a stream (-o /dev/stdout) rather than in it.
        (target.kind == OutputKind::kStream ? err : out) << "wrote " << output << " (" << glyph_count(result.glyphs) << ")\n";
    }
    // Only a remark: the file is already written and the status stays 0.
    if (format == "hex" && library.kind.font.height != kUnifontRows) {
        err << "fonlib: note: these glyphs are " << library.kind.font.height
            << " rows high; fonlib and build read them back, Unifont's own tools expect 16 rows\n";
    }
    // Glyphs left out do not change the status either; the "wrote" line counts the exported ones
    // and this line the others.
    if (result.skipped > 0) {
        err << "fonlib: " << result.skipped << " glyphs left out: their codes have no Unicode character\n";
    }
    return 0;
}

}  // namespace fonedit::fonlib
