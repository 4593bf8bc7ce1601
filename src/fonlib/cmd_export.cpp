// fonlib export PATH --format png|bdf|hex|c [-o OUT] [--zones A-B]
#include <iostream>

#include "fonlib/command_line.h"
#include "fonlib/exporters.h"
#include "fonlib/file_io.h"
#include "fonlib/fonlib_error.h"
#include "fonlib/library_file.h"
#include "fonlib/output_file.h"

namespace fonedit::fonlib {

namespace {

// The height for which run_export keeps quiet about hex exports; glyphs of another height get a
// note after the write.
constexpr int kUnifontRows = 16;

// A dot starts an extension only when it comes after the last slash. So "fonts.d/CHS16" with "png"
// becomes "fonts.d/CHS16.png", not "fonts.png", and "a.b.FON" loses only its last part, giving
// "a.b.png".
std::string replace_extension(const std::string& path, const std::string& ext) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (has_ext ? path.substr(0, dot) : path) + "." + ext;
}

// Only the part after the last slash is asked about, so a directory's name has no say.
bool is_library_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return library_kind_of_file_name(slash == std::string::npos ? path : path.substr(slash + 1)).has_value();
}

// An export is a font, an image or C source: never a library, so it is
// not written under a library's own name, where it would replace one.
void check_not_a_library_name(const OutputTarget& target) {
    // The name as the user gave it comes first, then the path it was resolved to, since a harmless
    // name may lead to a library's.
    if (is_library_name(target.name)) {
        throw FonlibError("'" + target.name + "' is a library's own name; an export is no library, so it is not written there");
    }
    if (is_library_name(target.path)) {
        throw FonlibError("'" + target.name + "' leads to '" + target.path +
                          "', a library's own name; an export is no library, so it is not written there");
    }
}

// The last return takes whatever format is left, so run_export must have checked the name before.
// A new format needs a branch here as well as in that check, or it would come out as C source.
ExportResult export_as(const std::string& format, const Library& library, const ZoneRange& zones, int scale) {
    if (format == "png") return export_png(library, zones, scale);
    if (format == "bdf") return export_bdf(library, zones);
    if (format == "hex") return export_hex(library, zones);
    return export_c(library, zones);
}

}  // namespace

// Works in stages: options are checked first, then the library is read, then the output is
// resolved, and only then is the export made and written. Mistakes leave as FonlibError before a
// byte is written.
int run_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArguments a = parse_arguments(args, {{"--format", "-f", false},
                                               {"--output", "-o", false},
                                               {"--zones", "", false},
                                               {"--scale", "", false},
                                               {"--kind", "", false}});
    if (a.operands.size() != 1) throw FonlibError("export wants one library file\n" + std::string(kUsage));
    const std::string format = a.value("--format");
    // A missing --format and an empty one both read as "", so one test catches them and the
    // message tells them apart from an unknown name.
    if (format != "png" && format != "bdf" && format != "hex" && format != "c") {
        throw FonlibError(format.empty() ? "export needs --format png|bdf|hex|c"
                                         : "unknown format '" + format + "' (png, bdf, hex or c)");
    }
    int scale = a.has("--scale") ? parse_number(a.value("--scale"), "--scale", 1, 16) : 1;
    if (a.has("--scale") && format != "png") throw FonlibError("--scale applies to png only");
    const std::string path = a.operands[0];
    // Without -o the export lands next to the library: CHS16.FON as bdf gives CHS16.bdf.
    std::string output = a.value("--output", replace_extension(path, format));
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
    // The default name can hit the library too: a library called font.c, read with --kind and
    // exported as c, would get font.c as its output.
    if (output == path || same_file(output, path)) throw FonlibError("the export would overwrite the library itself");
    OutputTarget target;
    // For "-" the target stays as constructed, and only the branch that writes a file uses it.
    if (output != "-") {
        target = resolve_output(output);
        check_not_a_library_name(target);
    }

    ExportResult result = export_as(format, library, zones, scale);
    // Counted before the write, so an output file from an earlier run stays as it was.
    if (result.glyphs == 0) {
        err << "fonlib: '" << path << "' has no glyph to export" << (a.has("--zones") ? " in zones " + a.value("--zones") : "")
            << "; nothing written\n";
        return kNothingDone;
    }
    if (output == "-") {
        // No "wrote" line follows on this branch, as it would mix with the exported bytes.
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
