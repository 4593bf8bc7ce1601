// fonlib render LIBRARY TEXT -o FILE.png [--scale N] [--ascii ASC12x24.FON]
// [--with SOURCE ...]: a line (or lines) of text set in the libraries, or
// in the library and the sources merged after it, as a PNG picture.
#include "fonlib/library/characters.h"
#include "fonlib/commands/arguments.h"
#include "fonlib/commands/commands.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/library/library_file.h"
#include "fonlib/output/paths.h"
#include "fonlib/output/sheet_text.h"
#include "fonlib/exports/text_render.h"
#include "fonlib/sources/glyph_merge.h"

namespace fonedit::fonlib {

namespace {

// The ASCII library beside a Chinese one: by its name, which must tell
// ASC12x24 when it tells a kind, or taken as one.
Library read_ascii_library(const std::string& path) {
    // A name that tells no kind is accepted and a name that tells another kind is refused. The
    // read below then forces ASC12x24, so the name no longer decides the layout.
    std::optional<LibraryKind> named = library_kind_of_file_name(base_name(path));
    if (named && named->label != "ASC12x24") {
        throw FonlibError("--ascii '" + path + "' is " + named->label + " by its name, not the ASCII library");
    }
    return read_library(path, "ASC12x24");
}

}  // namespace

int run_render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArguments a = parse_arguments(
        args, {{"--output", "-o", false},
               {"--scale", "", false},
               {"--ascii", "", false},
               {"--kind", "", false},
               {"--with", "", true}});
    if (a.operands.size() != 2) throw FonlibError("render wants a library and a text\n" + std::string(kUsage));
    if (!a.has("--output")) throw FonlibError("render needs -o FILE.png");
    const std::string path = a.operands[0], output = a.value("--output");
    // 0 means no scale was asked and leaves the choice to the renderer; the range of 1 to 16 given
    // to the parser keeps 0 from being asked for.
    const int scale = a.has("--scale") ? parse_number(a.value("--scale"), "--scale", 1, 16) : 0;
    if (output == "-") throw FonlibError("a PNG picture goes to a file, not to standard output");
    // Escapes are undone once, before both uses: the code points are what gets set, while the
    // UTF-8 form goes to characters_of to tell which glyphs are wanted.
    const std::string utf8 = unescape_text(a.operands[1]);
    const std::u32string text = code_points_of(utf8, "the text");
    if (a.has("--ascii") && a.has("--with")) throw FonlibError("give --ascii or --with, not both");

    const Library library = read_library(path, a.value("--kind"));
    const std::optional<Library> continuation = read_continuation(path, library.kind);
    std::optional<Library> ascii;
    // Gathers the path of each file read, to be weighed against the output path below. A new kind
    // of input has to be added here before the output target is worked out.
    std::vector<std::string> inputs = {path};
    if (continuation) inputs.push_back(continuation_path(path, library.kind));
    if (a.has("--ascii")) {
        // Checked before the second file is read, since an ASCII library has no use for another
        // one beside it.
        if (!library.kind.chinese()) throw FonlibError("--ascii goes with a Chinese library; '" + path + "' is ASCII itself");
        ascii = read_ascii_library(a.value("--ascii"));
        inputs.push_back(a.value("--ascii"));
    }
    std::vector<std::unique_ptr<MergeSource>> sources;
    if (a.has("--with")) {
        // The sources are opened for the height of the main library and for the characters of this
        // text only.
        sources = open_merge_sources(a.options.at("--with"), library.kind.font.height, "'" + path + "'",
                                     characters_of(utf8, "the text"));
        for (const auto& s : sources) inputs.push_back(s->path);
    }
    const OutputTarget target = output_beside_libraries(output, inputs);

    // Points into the optional above, which must stay alive and unchanged until the picture is
    // drawn; null stands for no continuation.
    const Library* aux = continuation ? &*continuation : nullptr;
    // With --with the glyphs are first merged into one set, the library and its continuation being
    // handed over apart from the sources; otherwise the text is set straight from the libraries.
    const TextPicture picture =
        a.has("--with")
            ? render_glyph_set(merge_glyphs(library, ZoneRange{}, characters_of(utf8, "the text"), aux, sources),
                               library.kind.font.width, text, scale)
            : render_text(TextLibraries{library, aux, ascii ? &*ascii : nullptr}, text, scale);
    // Leaves before the write, so an existing picture stays as it was when there is nothing to
    // set.
    if (picture.characters == 0) {
        err << "fonlib: the text has no character to set; nothing written\n";
        return kNothingDone;
    }
    // Replaces an earlier picture without asking. Missing characters are reported only afterwards
    // and do not change the exit status, because the picture with its boxes is still written.
    write_output(target, sheet_png(picture.image), Replace::kYes);
    if (!picture.missing.empty()) {
        err << "fonlib: " << picture.missing.size() << " characters are in " << (a.has("--with") ? "no source" : "neither library")
            << ", drawn as empty boxes:\n";
        for (const std::string& m : picture.missing) err << "  " << m << "\n";
    }
    (target.kind == OutputKind::kStream ? err : out)
        << "wrote " << output << " (" << picture.characters << " characters, " << picture.image.width << "x"
        << picture.image.height << " pixels)\n";
    return kDone;
}

}  // namespace fonedit::fonlib
