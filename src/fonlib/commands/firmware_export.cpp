/*
 * Turns a glyph set into a font for U8g2 or LVGL, together with the summary and notes the export
 * command prints. The format name picks one of two paths: U8g2 source, which may be split into
 * several fonts to keep within an array limit, or LVGL as C source or binary. Both paths fill the
 * same result, and empty bytes tell the caller that there was nothing to write.
 */
#include "fonlib/commands/firmware_export.h"

#include <algorithm>

#include "fonlib/exports/ink_glyphs.h"
#include "fonlib/exports/lvgl_font.h"
#include "fonlib/exports/u8g2_font.h"

namespace fonedit::fonlib {

namespace {

constexpr size_t kAvrArrayLimit = 32767;  // avr-gcc refuses larger arrays
constexpr size_t kAvrNearFlash = 65536;   // what U8g2's near reads reach on AVR

std::vector<uint8_t> bytes_of(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

FirmwareFont u8g2(const GlyphSet& set, const FirmwareFontOptions& options) {
    U8g2Options o;
    o.name = options.name;
    o.source_name = options.source_name;
    // A limit of 0 passes through unchanged and still means no limit.
    o.max_bytes = static_cast<long long>(options.max_array);
    const U8g2Export u = export_u8g2(set, o);
    FirmwareFont f;
    // Noted before the check for no parts, so that an export that yields nothing still says which
    // glyphs were left out.
    for (const std::string& l : u.left_out) f.notes.push_back("left out " + l);
    if (u.parts.empty()) return f;
    f.bytes = bytes_of(u.source);
    size_t total = 0, largest = 0;
    // Two measures for two limits: the largest part counts against the size of one array, the sum
    // against the flash within reach. Fonts of 30000 and 40000 bytes make 70000 in all, over
    // 65536, and the larger is over 32767, so both notes appear.
    for (const U8g2Part& p : u.parts) total += p.bytes, largest = std::max(largest, p.bytes);
    if (u.parts.size() == 1) {
        f.summary = ", a U8g2 font of " + std::to_string(total) + " bytes";
    } else {
        f.summary = ", " + std::to_string(u.parts.size()) + " U8g2 fonts of at most " + std::to_string(options.max_array) +
                    " bytes, as --max-array asks:";
        for (const U8g2Part& p : u.parts) {
            f.summary += "\n  " + p.name + ": " + unicode_label(p.first) + " to " + unicode_label(p.last) + ", " +
                         std::to_string(p.glyphs) + " glyphs, " + std::to_string(p.bytes) + " bytes";
        }
    }
    if (largest > kAvrArrayLimit) {
        f.notes.push_back("note: avr-gcc refuses arrays over 32767 bytes; for AVR give --max-array 32767");
    }
    if (total > kAvrNearFlash) {
        f.notes.push_back("note: the fonts take " + std::to_string(total) +
                          " bytes; on AVR U8g2 reads fonts in the first 64 KiB of flash only");
    }
    return f;
}

FirmwareFont lvgl(const std::string& format, const GlyphSet& set, const FirmwareFontOptions& options) {
    const LvglFont font = lvgl_font(set);
    FirmwareFont f;
    // Any format other than "lvgl" yields the binary here, so the name must have been checked
    // earlier.
    if (format == "lvgl") {
        f.bytes = bytes_of(lvgl_c_source(font, LvglOptions{options.name, options.source_name}));
        f.summary = ", LVGL font " + options.name;
    } else {
        f.bytes = lvgl_binary(font);
        f.summary = ", an LVGL binary font of " + std::to_string(f.bytes.size()) + " bytes";
    }
    f.summary += ", " + std::to_string(font.cmaps.size()) + " character map" + (font.cmaps.size() == 1 ? "" : "s");
    return f;
}

}  // namespace

bool is_firmware_font(const std::string& format) { return format == "u8g2" || format == "lvgl" || format == "lvgl-bin"; }

FirmwareFont firmware_font(const std::string& format, const GlyphSet& set, const FirmwareFontOptions& options) {
    // Unknown names fall to the LVGL path rather than failing; callers ask is_firmware_font first.
    return format == "u8g2" ? u8g2(set, options) : lvgl(format, set, options);
}

}  // namespace fonedit::fonlib
