#include "fonlib/commands/firmware_export.h"

#include <optional>

#include "fonlib/commands/export_choice.h"
#include "fonlib/exports/ink_glyphs.h"
#include "fonlib/exports/lvgl_font.h"
#include "fonlib/exports/u8g2_font.h"
#include "fonlib/library/glyph_set.h"
#include "fonlib/library/library_file.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/output_file.h"
#include "fonlib/output/paths.h"

namespace fonedit::fonlib {

namespace {

constexpr long long kAvrArrayLimit = 32767;   // avr-gcc refuses larger arrays
constexpr long long kAvrNearFlash = 65536;    // what U8g2's near reads reach on AVR
constexpr int kMinArrayBytes = 64;
constexpr int kMaxArrayBytes = 1 << 30;

struct Written {
    std::vector<uint8_t> bytes;
    std::string summary;  // after "wrote OUT (N glyphs"
    std::vector<std::string> notes;
};

std::vector<uint8_t> bytes_of(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

Written u8g2(const ParsedArguments& a, const GlyphSet& set, const Library& library, const std::string& path) {
    U8g2Options o;
    o.name = c_name_option(a, library.kind);
    o.source_name = base_name(path);
    if (a.has("--max-array")) o.max_bytes = parse_number(a.value("--max-array"), "--max-array", kMinArrayBytes, kMaxArrayBytes);
    const U8g2Export u = export_u8g2(set, o);
    Written w;
    for (const std::string& l : u.left_out) w.notes.push_back("left out " + l);
    if (u.parts.empty()) return w;
    w.bytes = bytes_of(u.source);
    size_t total = 0, largest = 0;
    for (const U8g2Part& p : u.parts) total += p.bytes, largest = std::max(largest, p.bytes);
    if (u.parts.size() == 1) {
        w.summary = ", a U8g2 font of " + std::to_string(total) + " bytes";
    } else {
        w.summary = ", " + std::to_string(u.parts.size()) + " U8g2 fonts of at most " + std::to_string(o.max_bytes) +
                    " bytes, as --max-array asks:";
        for (const U8g2Part& p : u.parts) {
            w.summary += "\n  " + p.name + ": " + unicode_label(p.first) + " to " + unicode_label(p.last) + ", " +
                         std::to_string(p.glyphs) + " glyphs, " + std::to_string(p.bytes) + " bytes";
        }
    }
    if (static_cast<long long>(largest) > kAvrArrayLimit) {
        w.notes.push_back("note: avr-gcc refuses arrays over 32767 bytes; for AVR give --max-array 32767");
    }
    if (static_cast<long long>(total) > kAvrNearFlash) {
        w.notes.push_back("note: the fonts take " + std::to_string(total) +
                          " bytes; on AVR U8g2 reads fonts in the first 64 KiB of flash only");
    }
    return w;
}

Written lvgl(const std::string& format, const ParsedArguments& a, const GlyphSet& set, const Library& library,
             const std::string& path) {
    const LvglFont font = lvgl_font(set);
    Written w;
    if (format == "lvgl") {
        LvglOptions o;
        o.name = c_name_option(a, library.kind);
        o.source_name = base_name(path);
        w.bytes = bytes_of(lvgl_c_source(font, o));
        w.summary = ", LVGL font " + o.name;
    } else {
        w.bytes = lvgl_binary(font);
        w.summary = ", an LVGL binary font of " + std::to_string(w.bytes.size()) + " bytes";
    }
    w.summary += ", " + std::to_string(font.cmaps.size()) + " character map" + (font.cmaps.size() == 1 ? "" : "s");
    return w;
}

}  // namespace

int run_firmware_export(const std::string& format, const ParsedArguments& a, const Library& library,
                        const ZoneRange& zones, const std::string& path, const std::string& output, std::ostream& out,
                        std::ostream& err) {
    const AskedCharacters asked = asked_characters(a);
    // The characters asked are looked for in CHS16.AUX too, beside CHS16.
    const std::optional<Library> continuation = asked.subset ? read_continuation(path, library.kind) : std::nullopt;
    std::vector<std::string> inputs = {path};
    if (continuation) inputs.push_back(continuation_path(path, library.kind));
    OutputTarget target;
    if (output != "-") target = output_beside_libraries(output, inputs);

    const GlyphSet set = glyphs_of_library(library, zones, asked.characters, continuation ? &*continuation : nullptr);
    if (!set.lacking.empty()) {
        report_lacking(err, path, set.lacking, a.has("--allow-missing"));
        if (!a.has("--allow-missing")) throw FonlibError("nothing written; give --allow-missing to leave them out");
    }
    if (set.glyphs.empty()) {
        err << "fonlib: '" << path << "' has no glyph to export; nothing written\n";
        return kNothingDone;
    }
    const Written w = format == "u8g2" ? u8g2(a, set, library, path) : lvgl(format, a, set, library, path);
    for (const std::string& note : w.notes) err << "fonlib: " << note << "\n";
    if (w.bytes.empty()) {
        err << "fonlib: none of these glyphs has a code in the format; nothing written\n";
        return kNothingDone;
    }
    if (output == "-") {
        out.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
        out.flush();
    } else {
        write_outputs({OutputBytes{target, w.bytes}});
    }
    std::ostream& report = output == "-" || target.kind == OutputKind::kStream ? err : out;
    report << "wrote " << (output == "-" ? "standard output" : output) << " (" << set.glyphs.size() << " glyphs"
           << w.summary << ")\n";
    return kDone;
}

}  // namespace fonedit::fonlib
