/*
 * Builds the table of libraries from their fixed kinds and turns a file length into a record
 * count. File sizes stay 0 here, and so do the counts that depend on them, until the files are
 * measured.
 */
#include "store/font_table.h"

#include <algorithm>

namespace fonedit {

namespace {

FontDescriptor descriptor_of(int index) {
    const FontKind& k = font_kind(index);
    FontDescriptor d;
    // The leading backslash lets a directory and this name be joined as they are.
    d.name = std::string("\\") + k.file_name;
    d.is_chinese = k.is_chinese;
    d.style = k.style;
    d.print_layout = k.print_layout;
    d.first_index = static_cast<int16_t>(k.first_index);
    d.glyph_count = k.fixed_records;  // 0: measured from the file length
    d.glyph_bytes = static_cast<int16_t>(k.glyph_bytes);
    d.width = static_cast<int16_t>(k.width);
    d.height = static_cast<int16_t>(k.height);
    // CHS16 reaches on into CHS16.AUX; a 24-dot library reaches as far as
    // a shown zone does.
    d.reachable = index == kChs16             ? kChs16AllRecords
                  : k.fixed_records != 0      ? k.fixed_records
                                              : kLastShownZone * kZoneSize - k.first_index;
    return d;
}

}  // namespace

std::string FontDescriptor::kind() const {
    std::string file = file_name();
    return file.substr(0, file.find('.'));
}

FontTable default_font_table() {
    FontTable table;
    for (int i = 0; i < kFontCount; ++i) table[i] = descriptor_of(i);
    return table;
}

int32_t records_reached(const FontDescriptor& d, int64_t length) {
    // With 32-byte records, 100 bytes give 3. The minimum is taken in 64 bits, so a huge file is
    // capped before the cast; glyph_bytes must not be 0.
    return static_cast<int32_t>(std::min<int64_t>(length / d.glyph_bytes, d.reachable));
}

}  // namespace fonedit
