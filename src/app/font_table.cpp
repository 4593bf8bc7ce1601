/*
 * Supplies the starting description of each font library and the rules for reading it. A fresh
 * table is built by value on every call, so callers can change their copy freely. The counts in it
 * are provisional for the 24-dot Chinese libraries, which start at zero until a file length is
 * turned into records.
 */
#include "app/font_table.h"

#include <algorithm>

#include "format/ascii.h"

namespace fonedit {

namespace {

FontDescriptor chinese24(const char* name, int16_t style, int16_t first_index) {
    FontDescriptor d;
    d.name = name;
    d.is_chinese = 1;
    d.style = style;
    d.print_layout = 0;
    d.first_index = first_index;
    d.glyph_count = 0;  // measured from the file length
    // Records are counted from first_index, so a library starting at 1410 reaches 1410 fewer
    // records than one starting at 0.
    d.reachable = kLastShownZone * kZoneSize - first_index;
    // One bit per dot: 24 x 24 = 576 bits, or 72 bytes.
    d.glyph_bytes = 72;
    d.width = 24;
    d.height = 24;
    return d;
}

}  // namespace

std::string FontDescriptor::kind() const {
    std::string file = file_name();
    // Without a dot, find gives npos and substr keeps the whole name.
    return file.substr(0, file.find('.'));
}

FontTable default_font_table() {
    FontTable table;

    FontDescriptor& chs16 = table[kChs16];
    chs16.name = "\\CHS16.FON";
    chs16.is_chinese = 1;
    chs16.style = kStyleSong;
    chs16.print_layout = 0;
    chs16.first_index = 0;
    chs16.glyph_count = kChs16MainRecords;
    chs16.reachable = kChs16AllRecords;
    chs16.glyph_bytes = 32;
    chs16.width = 16;
    chs16.height = 16;

    FontDescriptor& ascii = table[kAsc12x24];
    ascii.name = "\\ASC12x24.FON";
    ascii.is_chinese = 0;
    ascii.style = kStyleKai;  // stored as 2, never shown for the ASCII library
    ascii.print_layout = 1;
    ascii.first_index = 0;
    ascii.glyph_count = 256;
    ascii.reachable = 256;
    ascii.glyph_bytes = 36;
    ascii.width = 12;
    ascii.height = 24;

    table[kCha24] = chinese24("\\CHA24.FON", kStyleSymbols, 0);
    table[kChs24] = chinese24("\\CHS24.FON", kStyleSong, 1410);
    table[kChk24] = chinese24("\\CHK24.FON", kStyleKai, 1410);
    table[kChh24] = chinese24("\\CHH24.FON", kStyleHei, 1410);
    table[kChf24] = chinese24("\\CHF24.FON", kStyleFangSong, 1410);
    return table;
}

int32_t records_reached(const FontDescriptor& d, int64_t length) {
    // A partial last record is not counted: 7250 bytes at 72 each give 100. The minimum is taken
    // in 64 bits, so a huge length is capped before the narrowing cast.
    return static_cast<int32_t>(std::min<int64_t>(length / d.glyph_bytes, d.reachable));
}

int find_font_kind(const std::string& name) {
    // One leading backslash is dropped and both sides pass through upper, so "CHS24" and
    // "\CHS24.FON" find the same entry.
    const std::string wanted = upper(name.size() > 0 && name[0] == '\\' ? name.substr(1) : name);
    const FontTable table = default_font_table();
    for (int i = 0; i < kFontCount; ++i) {
        if (upper(table[i].kind()) == wanted || upper(table[i].file_name()) == wanted) return i;
    }
    return -1;
}

}  // namespace fonedit
