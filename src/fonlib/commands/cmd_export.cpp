// fonlib export PATH --format png|bdf|hex|c|u8g2|lvgl|lvgl-bin [-o OUT]
// [--zones A-B] and the options of the C and firmware font exports
#include <algorithm>
#include <iostream>

#include "fonlib/exports/c_export.h"
#include "fonlib/library/characters.h"
#include "fonlib/commands/arguments.h"
#include "fonlib/commands/commands.h"
#include "fonlib/commands/export_choice.h"
#include "fonlib/commands/firmware_export.h"
#include "fonlib/exports/exporters.h"
#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/library/library_file.h"
#include "fonlib/output/output_file.h"
#include "fonlib/output/paths.h"

namespace fonedit::fonlib {

namespace {

constexpr int kUnifontRows = 16;

std::string replace_extension(const std::string& path, const std::string& ext) {
    const std::string name = base_name(path);
    return beside(path, name.substr(0, name.find_last_of('.')) + "." + ext);
}

ExportResult export_as(const std::string& format, const Library& library, const ZoneRange& zones, int scale) {
    if (format == "png") return export_png(library, zones, scale);
    if (format == "bdf") return export_bdf(library, zones);
    return export_hex(library, zones);
}

// The options that apply to some formats only, and those formats.
struct FormatOption {
    const char* option;
    std::vector<std::string> formats;
};
const FormatOption kFormatOptions[] = {
    {"--scale", {"png"}},
    {"--scan", {"c"}},
    {"--bit", {"c"}},
    {"--invert", {"c"}},
    {"--progmem", {"c"}},
    {"--header", {"c"}},
    {"--comment-dots", {"c"}},
    {"--chars", {"c", "u8g2", "lvgl", "lvgl-bin"}},
    {"--chars-file", {"c", "u8g2", "lvgl", "lvgl-bin"}},
    {"--allow-missing", {"c", "u8g2", "lvgl", "lvgl-bin"}},
    {"--name", {"c", "u8g2", "lvgl"}},
    {"--max-array", {"u8g2"}},
};

const std::vector<std::string> kFormats = {"png", "bdf", "hex", "c", "u8g2", "lvgl", "lvgl-bin"};

// "c", "c or u8g2", "c, u8g2 or lvgl".
std::string format_list(const std::vector<std::string>& formats) {
    std::string s;
    for (size_t i = 0; i < formats.size(); ++i) s += (i == 0 ? "" : i + 1 == formats.size() ? " or " : ", ") + formats[i];
    return s;
}

void check_format_options(const ParsedArguments& a, const std::string& format) {
    for (const FormatOption& f : kFormatOptions) {
        if (!a.has(f.option) || std::find(f.formats.begin(), f.formats.end(), format) != f.formats.end()) continue;
        throw FonlibError(std::string(f.option) + " applies to " +
                          (f.formats.size() == 1 ? "--format " + f.formats[0] + " only" : "--format " + format_list(f.formats)));
    }
}

std::string default_output(const std::string& path, const std::string& format) {
    if (format == "u8g2" || format == "lvgl") return replace_extension(path, format + ".c");
    if (format == "lvgl-bin") return replace_extension(path, "bin");
    return replace_extension(path, format);
}

CExportOptions c_options(const ParsedArguments& a, const Library& library, const std::string& path) {
    CExportOptions o;
    o.order = own_order(library.kind.layout());
    if (a.has("--scan")) {
        const std::string scan = a.value("--scan");
        if (scan != "row" && scan != "column" && scan != "page") {
            throw FonlibError("--scan wants row, column or page, not '" + scan + "'");
        }
        o.order.scan = scan == "row" ? Scan::kRow : scan == "column" ? Scan::kColumn : Scan::kPage;
    }
    o.order.lsb_first = o.order.scan == Scan::kPage;
    if (a.has("--bit")) {
        const std::string bit = a.value("--bit");
        if (bit != "msb" && bit != "lsb") throw FonlibError("--bit wants msb or lsb, not '" + bit + "'");
        o.order.lsb_first = bit == "lsb";
    }
    o.order.inverted = a.has("--invert");
    const AskedCharacters asked = asked_characters(a);
    o.subset = asked.subset;
    o.characters = asked.characters;
    o.name = c_name_option(a, library.kind);
    o.progmem = a.has("--progmem");
    o.comment_dots = a.has("--comment-dots");
    o.source_name = base_name(path);
    if (a.has("--header")) {
        o.header = base_name(a.value("--header"));
        if (o.header.empty() || o.header.find_first_of("\"\\\n\r") != std::string::npos) {
            throw FonlibError("--header '" + a.value("--header") + "' cannot be named in an #include");
        }
    }
    return o;
}

int run_c_export(const ParsedArguments& a, const Library& library, const ZoneRange& zones, const std::string& path,
                 const std::string& output, std::ostream& out, std::ostream& err) {
    const CExportOptions options = c_options(a, library, path);
    // The characters asked are looked for in CHS16.AUX too, beside CHS16.
    const std::optional<Library> continuation = options.subset ? read_continuation(path, library.kind) : std::nullopt;
    std::vector<std::string> inputs = {path};
    if (continuation) inputs.push_back(continuation_path(path, library.kind));
    OutputTarget target, header_target;
    if (output != "-") target = output_beside_libraries(output, inputs);
    if (a.has("--header")) {
        header_target = output_beside_libraries(a.value("--header"), inputs);
        if (output != "-" && (header_target.path == target.path || same_file(a.value("--header"), output))) {
            throw FonlibError("--header and -o name one file");
        }
    }
    const CExport c = export_c_source(library, zones, options, continuation ? &*continuation : nullptr);
    if (!c.lacking.empty()) {
        report_lacking(err, path, c.lacking, a.has("--allow-missing"));
        if (!a.has("--allow-missing")) throw FonlibError("nothing written; give --allow-missing to leave them out");
    }
    if (c.source.glyphs == 0) {
        err << "fonlib: '" << path << "' has no glyph to export; nothing written\n";
        return kNothingDone;
    }
    const std::vector<uint8_t> header(c.header.begin(), c.header.end());
    std::vector<OutputBytes> outputs;
    if (output != "-") outputs.push_back(OutputBytes{target, c.source.bytes});
    if (a.has("--header")) outputs.push_back(OutputBytes{header_target, header});
    write_outputs(outputs);
    if (output == "-") {
        out.write(reinterpret_cast<const char*>(c.source.bytes.data()), static_cast<std::streamsize>(c.source.bytes.size()));
        out.flush();
    }
    const bool to_stream = output == "-" || target.kind == OutputKind::kStream ||
                           (a.has("--header") && header_target.kind == OutputKind::kStream);
    std::ostream& report = to_stream ? err : out;
    report << "wrote " << (output == "-" ? "standard output" : output) << " (" << c.source.glyphs << " glyphs)";
    if (a.has("--header")) report << " and " << a.value("--header");
    report << "\n";
    return kDone;
}

}  // namespace

int run_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArguments a = parse_arguments(args,
                                        {{"--format", "-f", false},
                                         {"--output", "-o", false},
                                         {"--zones", "", false},
                                         {"--scale", "", false},
                                         {"--kind", "", false},
                                         {"--scan", "", false},
                                         {"--bit", "", false},
                                         {"--chars", "", false},
                                         {"--chars-file", "", false},
                                         {"--name", "", false},
                                         {"--header", "", false},
                                         {"--max-array", "", false}},
                                        {"--invert", "--progmem", "--comment-dots", "--allow-missing"});
    if (a.operands.size() != 1) throw FonlibError("export wants one library file\n" + std::string(kUsage));
    const std::string format = a.value("--format");
    if (std::find(kFormats.begin(), kFormats.end(), format) == kFormats.end()) {
        throw FonlibError(format.empty() ? "export needs --format " + format_list(kFormats)
                                         : "unknown format '" + format + "' (" + format_list(kFormats) + ")");
    }
    check_format_options(a, format);
    int scale = a.has("--scale") ? parse_number(a.value("--scale"), "--scale", 1, 16) : 1;
    const std::string path = a.operands[0];
    std::string output = a.value("--output", default_output(path, format));
    if (output == "-" && format == "png") throw FonlibError("a PNG sheet goes to a file, not to standard output");

    Library library = read_library(path, a.value("--kind"));
    ZoneRange zones;
    if (a.has("--zones")) {
        if (!library.kind.chinese()) throw FonlibError("--zones applies to the Chinese libraries only");
        zones = parse_zone_range(a.value("--zones"));
    }
    if (records_in_zones(library, zones).empty()) {
        throw FonlibError("'" + path + "' has no records" + (a.has("--zones") ? " in zones " + a.value("--zones") : ""));
    }
    if (format == "c") return run_c_export(a, library, zones, path, output, out, err);
    if (format == "u8g2" || format == "lvgl" || format == "lvgl-bin") {
        return run_firmware_export(format, a, library, zones, path, output, out, err);
    }
    OutputTarget target;
    if (output != "-") target = output_beside_libraries(output, {path});

    ExportResult result = export_as(format, library, zones, scale);
    if (result.glyphs == 0) {
        err << "fonlib: '" << path << "' has no glyph to export" << (a.has("--zones") ? " in zones " + a.value("--zones") : "")
            << "; nothing written\n";
        return kNothingDone;
    }
    if (output == "-") {
        out.write(reinterpret_cast<const char*>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
        out.flush();
    } else {
        write_output(target, result.bytes, Replace::kYes);
        // Beside a stream (-o /dev/stdout) rather than in it.
        (target.kind == OutputKind::kStream ? err : out) << "wrote " << output << " (" << result.glyphs << " glyphs)\n";
    }
    if (format == "hex" && library.kind.font.height != kUnifontRows) {
        err << "fonlib: note: these glyphs are " << library.kind.font.height
            << " rows high; fonlib and build read them back, Unifont's own tools expect 16 rows\n";
    }
    if (result.skipped > 0) {
        err << "fonlib: " << result.skipped << " glyphs left out: their codes have no Unicode character\n";
    }
    return 0;
}

}  // namespace fonedit::fonlib
