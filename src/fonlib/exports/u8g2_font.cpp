/*
 * Turns glyphs cut to their ink into U8g2 font arrays and the C source that holds them. Each
 * glyph's dots become alternating blank and inked runs, from which the bit widths giving the
 * smallest records are chosen. The records are then coded and laid out behind a 23-byte header:
 * codes below 0x100 first, then a jump table and the two-byte codes. With a size limit the glyphs
 * are first cut into several fonts, and each one chooses its own widths. The size estimates and
 * the coding walk the runs through the same function, so what is predicted has to match what is
 * written.
 */
#include "fonlib/exports/u8g2_font.h"

#include <algorithm>
#include <cstdio>

#include "fonlib/library/characters.h"
#include "fonlib/output/fonlib_error.h"

namespace fonedit::fonlib {

namespace {

constexpr size_t kHeaderBytes = 23;
constexpr size_t kEndMarkBytes = 2;       // after the glyphs to 0xFF and after the others
constexpr size_t kJumpEntryBytes = 4;     // block length, last code of the block
// Also keeps a block within the 16-bit length of its jump entry: 100 records of at most 255 bytes
// come to 25,500.
constexpr size_t kBlockGlyphs = 100;      // glyphs a jump-table block holds: few steps to any glyph
constexpr size_t kMaxRecordBytes = 255;   // a record's length is one byte
constexpr int kMaxFieldBits = 8;          // the decoder reads at most 8 bits a field
constexpr char32_t kLastCode = 0xFFFF;    // glyph codes are 16 bits

// Bit widths of a font's glyph fields.
struct Widths {
    int zeros = 1, ones = 1;               // run lengths
    int w = 1, h = 1, x = 1, y = 1, d = 1; // box, offsets, advance
    int header_bits() const { return w + h + x + y + d; }
};

// Runs of a glyph's box, alternately blank and inked, from a blank run
// (of 0 when the box starts inked) to an inked one (0 when it ends blank).
std::vector<int> runs_of(const InkGlyph& g) {
    std::vector<int> runs;
    // Starting from blank makes a box whose first dot is inked open with a run of 0. The dots 1 1
    // 0 give 0, 2, 1 and then a closing 0.
    uint8_t current = 0;
    int length = 0;
    for (uint8_t dot : g.dots) {
        if (dot != current) {
            runs.push_back(length);
            current = dot;
            length = 0;
        }
        ++length;
    }
    runs.push_back(length);
    // An even count is what lets each_group read the runs two at a time without a bounds check.
    if (runs.size() % 2) runs.push_back(0);
    return runs;
}

// Each (zeros, ones) pair the runs take with these widths, with how many
// times it repeats: a run too long for its field is cut into pairs of a
// full field and none of the other colour.
template <typename Group>
void each_group(const std::vector<int>& runs, int zero_bits, int one_bits, Group&& group) {
    // With 2 bits for each field the limits are 3 and 3, and a run of 7 blank and 5 inked dots
    // becomes (3, 0) twice, (1, 3) and (0, 2).
    const int max_zeros = (1 << zero_bits) - 1, max_ones = (1 << one_bits) - 1;
    // No real pair is negative, so the first one always opens a new group; repeats of 0 keeps this
    // placeholder from being handed out.
    int a = -1, b = -1, repeats = 0;
    // Holds back the current pair until a different one arrives, so equal neighbours are merged
    // even when they come from different runs, as the rows of a vertical stem do.
    auto pair = [&](int zeros, int ones) {
        if (zeros == a && ones == b) {
            ++repeats;
            return;
        }
        if (repeats) group(a, b, repeats);
        a = zeros, b = ones, repeats = 1;
    };
    for (size_t i = 0; i < runs.size(); i += 2) {
        int zeros = runs[i], ones = runs[i + 1];
        // Strictly greater: a blank run that just fills the field stays whole and shares its pair
        // with the inked run after it.
        for (; zeros > max_zeros; zeros -= max_zeros) pair(max_zeros, 0);
        const int first = std::min(ones, max_ones);
        // Put out even when both counts are small or 0, since the inked run has to follow the last
        // piece of its blank run.
        pair(zeros, first);
        for (ones -= first; ones > 0; ones -= std::min(ones, max_ones)) pair(0, std::min(ones, max_ones));
    }
    // The last group has no successor to push it out, so it is handed over here.
    if (repeats) group(a, b, repeats);
}

// A group costs its two fields plus one bit per repeat: glyph_record writes a 1 for each further
// repeat and a closing 0. The 2-bit example in each_group makes 6 + 5 + 5 = 16 bits.
size_t run_bits(const std::vector<int>& runs, int zero_bits, int one_bits) {
    size_t bits = 0;
    each_group(runs, zero_bits, one_bits, [&](int, int, int repeats) { bits += zero_bits + one_bits + repeats; });
    return bits;
}

// The border at 0x100 is also where assemble passes from the plain list to the one behind the jump
// table, so the two must stay the same.
size_t code_bytes(char32_t cp) { return cp < 0x100 ? 1 : 2; }

// A glyph without ink, such as a space, has a record of header fields alone. Sizing and coding
// both ask here, so they agree on when the runs are left out.
bool inked(const InkGlyph& g) { return g.box_w > 0 && g.box_h > 0; }

// Must give exactly the length glyph_record produces, because the 255-byte check and the cutting
// into parts rely on it. A two-byte code with 50 bits of data takes 2 + 1 + 7 = 10 bytes.
size_t record_bytes(const InkGlyph& g, const std::vector<int>& runs, const Widths& w) {
    const size_t bits = w.header_bits() + (inked(g) ? run_bits(runs, w.zeros, w.ones) : 0);
    return code_bytes(g.cp) + 1 + (bits + 7) / 8;
}

// The narrowest fields that hold every glyph's box, offsets and advance.
Widths field_widths(const std::vector<InkGlyph>& glyphs) {
    // The lows and highs start at 0, so the offset ranges include 0 even when all the glyphs lie
    // to one side of it.
    int w = 0, h = 0, x_low = 0, x_high = 0, y_low = 0, y_high = 0, d = 0;
    for (const InkGlyph& g : glyphs) {
        w = std::max(w, g.box_w), h = std::max(h, g.box_h), d = std::max(d, g.advance);
        x_low = std::min(x_low, g.x_offset), x_high = std::max(x_high, g.x_offset);
        y_low = std::min(y_low, g.y_offset), y_high = std::max(y_high, g.y_offset);
    }
    Widths widths;
    widths.w = unsigned_bits(static_cast<unsigned>(w));
    widths.h = unsigned_bits(static_cast<unsigned>(h));
    widths.x = signed_bits(x_low, x_high);
    widths.y = signed_bits(y_low, y_high);
    // The advance is never negative here but is stored with a sign offset like x and y, so it
    // needs a signed width; in 8 bits that leaves 127 as the largest.
    widths.d = signed_bits(0, d);
    if (std::max({widths.w, widths.h, widths.x, widths.y, widths.d}) > kMaxFieldBits) {
        throw FonlibError("these glyphs are too large for a U8g2 font");
    }
    return widths;
}

struct Choice {
    Widths widths;
    size_t total = SIZE_MAX;  // bytes of the records; SIZE_MAX where one passes 255
};

// Adds up the records of the glyphs listed in `which` at these widths. One record over 255 bytes
// rules the widths out altogether, and SIZE_MAX sorts such a choice behind the usable ones.
Choice sized(const std::vector<InkGlyph>& glyphs, const std::vector<std::vector<int>>& runs, const Widths& w,
             const std::vector<size_t>& which) {
    Choice c{w, 0};
    for (size_t i : which) {
        const size_t bytes = record_bytes(glyphs[i], runs[i], w);
        if (bytes > kMaxRecordBytes) return Choice{w, SIZE_MAX};
        c.total += bytes;
    }
    return c;
}

// The run widths that make the font smallest with every record within 255
// bytes: every pair of widths tried on a sample of the glyphs, and the
// best few of them on all.
Widths best_widths(const std::vector<InkGlyph>& glyphs, const std::vector<std::vector<int>>& runs) {
    constexpr size_t kSample = 400, kFinalists = 4;
    std::vector<size_t> all(glyphs.size()), sample;
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    // Takes glyphs evenly across the set rather than from its start. Up to 799 glyphs the step is
    // 1 and the sample is the whole set; 1,000 glyphs give a step of 2 and 500 samples.
    const size_t step = std::max<size_t>(1, glyphs.size() / kSample);
    for (size_t i = 0; i < glyphs.size(); i += step) sample.push_back(i);
    std::vector<Choice> tried;
    for (int zeros = 1; zeros <= kMaxFieldBits; ++zeros) {
        for (int ones = 1; ones <= kMaxFieldBits; ++ones) {
            Widths w = field_widths(glyphs);
            w.zeros = zeros, w.ones = ones;
            tried.push_back(sized(glyphs, runs, w, sample));
        }
    }
    std::stable_sort(tried.begin(), tried.end(), [](const Choice& a, const Choice& b) { return a.total < b.total; });
    Choice best;
    // Goes on past the four finalists while none has worked for the whole set, since a glyph
    // outside the sample may pass 255 bytes at widths that suited the sample. The error below is
    // thus raised only after all 64 pairs have failed.
    for (size_t k = 0; k < tried.size() && (k < kFinalists || best.total == SIZE_MAX); ++k) {
        const Choice c = sized(glyphs, runs, tried[k].widths, all);
        if (c.total < best.total) best = c;
    }
    if (best.total == SIZE_MAX) throw FonlibError("a glyph takes more than the 255 bytes a U8g2 glyph may");
    return best.widths;
}

// Shifts a signed value by half the field's range so that it is stored without a sign: -3 in 4
// bits becomes -3 + 8 = 5. The value must fit the width, which field_widths sees to.
uint32_t offset_binary(int value, int bits) { return static_cast<uint32_t>(value + (1 << (bits - 1))); }

// Codes one glyph as its code (high byte first), a length byte and the bit data. The order of the
// fields is fixed by the decoder, which reads them one after another with the widths from the
// font's header.
std::vector<uint8_t> glyph_record(const InkGlyph& g, const std::vector<int>& runs, const Widths& w) {
    BitWriter bits(false);  // U8g2 reads each byte from its least significant bit
    bits.put(static_cast<uint32_t>(g.box_w), w.w);
    bits.put(static_cast<uint32_t>(g.box_h), w.h);
    bits.put(offset_binary(g.x_offset, w.x), w.x);
    bits.put(offset_binary(g.y_offset, w.y), w.y);
    bits.put(offset_binary(g.advance, w.d), w.d);
    if (inked(g)) {
        each_group(runs, w.zeros, w.ones, [&](int zeros, int ones, int repeats) {
            bits.put(static_cast<uint32_t>(zeros), w.zeros);
            bits.put(static_cast<uint32_t>(ones), w.ones);
            // The first showing of the pair needs no bit of its own, so the count starts at 1:
            // three repeats are written as 1, 1, 0.
            for (int i = 1; i < repeats; ++i) bits.put(1, 1);
            bits.put(0, 1);
        });
    }
    std::vector<uint8_t> record;
    if (g.cp >= 0x100) record.push_back(static_cast<uint8_t>(g.cp >> 8));
    record.push_back(static_cast<uint8_t>(g.cp & 0xFF));
    // The length counts the code and the length byte itself, so adding it to a record's start
    // gives the next record.
    record.push_back(static_cast<uint8_t>(code_bytes(g.cp) + 1 + bits.bytes().size()));
    record.insert(record.end(), bits.bytes().begin(), bits.bytes().end());
    return record;
}

void put_word(std::vector<uint8_t>& out, size_t at, size_t value) {
    out[at] = static_cast<uint8_t>(value >> 8);
    out[at + 1] = static_cast<uint8_t>(value & 0xFF);
}

void push_word(std::vector<uint8_t>& out, size_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

// One entry for each block begun, plus the closing one: 250 glyphs take 3 + 1 entries, 16 bytes.
// Without any two-byte codes the closing entry still stands.
size_t jump_table_bytes(size_t high_glyphs) { return kJumpEntryBytes * ((high_glyphs + kBlockGlyphs - 1) / kBlockGlyphs + 1); }

// The six zeros at the end hold the place of three 16-bit offsets that assemble fills in once the
// positions are known. The descent is 0 or negative, stored as a signed byte: 16 rows with an
// ascent of 14 give -2.
std::vector<uint8_t> header(const Widths& w, size_t glyphs, int width, int height, int ascent) {
    const int descent = ascent - height;  // of the lowest row, below the baseline
    return {static_cast<uint8_t>(std::min<size_t>(glyphs, 255)),
            1,  // boxes cut to the ink
            static_cast<uint8_t>(w.zeros), static_cast<uint8_t>(w.ones), static_cast<uint8_t>(w.w),
            static_cast<uint8_t>(w.h), static_cast<uint8_t>(w.x), static_cast<uint8_t>(w.y),
            static_cast<uint8_t>(w.d),
            // The font's box is the cell, and the line's ascent and descent stand for
            // those of 'A', 'g' and '(': a Hanzi font has no 'A' to measure.
            static_cast<uint8_t>(width), static_cast<uint8_t>(height), 0, static_cast<uint8_t>(descent),
            static_cast<uint8_t>(ascent), static_cast<uint8_t>(descent), static_cast<uint8_t>(ascent),
            static_cast<uint8_t>(descent), 0, 0, 0, 0, 0, 0};
}

// The font of these glyphs, their records coded already.
std::vector<uint8_t> assemble(const std::vector<InkGlyph>& glyphs, const std::vector<std::vector<uint8_t>>& records,
                              const Widths& w, int height, int ascent) {
    // The glyphs must come in ascending order of code, with records[i] belonging to glyphs[i]: the
    // first loop stops at the first code past 0xFF, and the jump table takes a block's last code
    // for its highest.
    int width = 0;
    for (const InkGlyph& g : glyphs) width = std::max(width, g.advance);
    std::vector<uint8_t> font = header(w, glyphs.size(), width, height, ascent);
    size_t i = 0, upper_a = SIZE_MAX, lower_a = SIZE_MAX;
    for (; i < glyphs.size() && glyphs[i].cp < 0x100; ++i) {
        // Marks the first glyph at or after the letter, so the offset works for a font that lacks
        // 'A' or 'a' itself.
        if (glyphs[i].cp >= U'A' && upper_a == SIZE_MAX) upper_a = font.size() - kHeaderBytes;
        if (glyphs[i].cp >= U'a' && lower_a == SIZE_MAX) lower_a = font.size() - kHeaderBytes;
        font.insert(font.end(), records[i].begin(), records[i].end());
    }
    const size_t end_of_low = font.size() - kHeaderBytes;
    font.insert(font.end(), kEndMarkBytes, 0);
    // Offsets count from the end of the header. Where no glyph reaches the letter, the offset
    // points at the end mark, and a search starting there finds nothing.
    put_word(font, 17, std::min(upper_a, end_of_low));
    put_word(font, 19, std::min(lower_a, end_of_low));
    put_word(font, 21, font.size() - kHeaderBytes);

    // Each entry: how far its block lies past the previous one (the first,
    // past the table), and the last code in it; 0xFFFF ends the table.
    const size_t first_high = i;
    // The first block follows the table directly, so its distance is the table's own size; later
    // entries carry the size of the block before them.
    size_t previous = jump_table_bytes(glyphs.size() - first_high);
    for (size_t start = first_high; start < glyphs.size(); start += kBlockGlyphs) {
        const size_t end = std::min(glyphs.size(), start + kBlockGlyphs);
        push_word(font, previous);
        push_word(font, glyphs[end - 1].cp);
        previous = 0;
        for (size_t k = start; k < end; ++k) previous += records[k].size();
    }
    // The closing entry steps over the last block, so a code beyond the last glyph lands on the
    // end mark. With no blocks at all it holds the table's 4 bytes and leads to the same place.
    push_word(font, previous);
    push_word(font, 0xFFFF);
    for (; i < glyphs.size(); ++i) font.insert(font.end(), records[i].begin(), records[i].end());
    font.insert(font.end(), kEndMarkBytes, 0);
    return font;
}

std::vector<std::vector<int>> runs_of_all(const std::vector<InkGlyph>& glyphs) {
    std::vector<std::vector<int>> runs;
    runs.reserve(glyphs.size());
    for (const InkGlyph& g : glyphs) runs.push_back(runs_of(g));
    return runs;
}

std::vector<uint8_t> encode(const std::vector<InkGlyph>& glyphs, const std::vector<std::vector<int>>& runs, int height,
                            int ascent) {
    const Widths w = best_widths(glyphs, runs);
    std::vector<std::vector<uint8_t>> records;
    records.reserve(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) records.push_back(glyph_record(glyphs[i], runs[i], w));
    return assemble(glyphs, records, w, height, ascent);
}

// Where the glyphs are cut into fonts of at most `limit` bytes: the index
// each font starts at. Sized with the widths of the whole set, which a
// part's own widths only better.
std::vector<size_t> part_starts(const std::vector<InkGlyph>& glyphs, const std::vector<std::vector<int>>& runs,
                                long long limit) {
    const Widths w = best_widths(glyphs, runs);
    std::vector<size_t> starts = {0};
    size_t low = 0, high = 0, high_glyphs = 0;
    // Mirrors the layout assemble writes: header, low records, end mark, jump table, high records,
    // end mark. A change to one needs the same change in the other.
    auto size = [&] { return kHeaderBytes + low + kEndMarkBytes + jump_table_bytes(high_glyphs) + high + kEndMarkBytes; };
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const size_t bytes = record_bytes(glyphs[i], runs[i], w);
        const bool is_high = glyphs[i].cp >= 0x100;
        (is_high ? high : low) += bytes;
        high_glyphs += is_high;
        if (static_cast<long long>(size()) <= limit) continue;
        // The glyph that overflowed opens the next font, and the sums restart with it alone. Only
        // the very first glyph finds itself already at a start.
        if (starts.back() != i) {
            starts.push_back(i);
            low = is_high ? 0 : bytes, high = is_high ? bytes : 0, high_glyphs = is_high;
        }
        // Measured again after the restart: if the font is still too large with this one glyph, no
        // cut can help.
        if (static_cast<long long>(size()) > limit) {
            throw FonlibError("--max-array " + std::to_string(limit) + " is too small for a U8g2 font of " +
                              character_name(glyphs[i].cp) + " alone (" + std::to_string(size()) + " bytes)");
        }
    }
    return starts;
}

std::string part_comment(const U8g2Part& p) {
    return "/* " + p.name + ": " + unicode_label(p.first) + " to " + unicode_label(p.last) + ", " + std::to_string(p.glyphs) +
           " glyphs, " + std::to_string(p.bytes) + " bytes. */\n";
}

std::string c_source(const GlyphSet& set, const U8g2Options& o, const std::vector<U8g2Part>& parts,
                     const std::vector<std::vector<uint8_t>>& fonts) {
    const bool split = parts.size() > 1;
    std::string s = "/* " + std::to_string(set.glyphs.size()) + " glyphs of " + o.source_name + " as " +
                    (split ? std::to_string(parts.size()) + " U8g2 fonts" : std::string("a U8g2 font")) +
                    ", each for u8g2_SetFont(); " + o.name + "_font_for() names the font holding a character.\n"
                    " * Line: " + std::to_string(set.height) + " rows, " + std::to_string(set.ascent) +
                    " above the baseline. Written by fonlib. */\n"
                    "#include <stdint.h>\n\n"
                    "/* U8g2 defines its section for fonts in u8g2.h; without it, AVR fonts go\n"
                    " * to program memory (U8g2 reads them there) and others stay where they are. */\n"
                    "#ifndef U8G2_FONT_SECTION\n#if defined(__AVR__)\n"
                    "#define U8G2_FONT_SECTION(name) __attribute__((section(\".progmem.\" name)))\n"
                    "#else\n#define U8G2_FONT_SECTION(name)\n#endif\n#endif\n";
    for (size_t i = 0; i < parts.size(); ++i) {
        s += "\n" + part_comment(parts[i]) + "const uint8_t " + parts[i].name + "[] U8G2_FONT_SECTION(\"" + parts[i].name +
             "\") = {\n" + c_byte_lines(fonts[i].data(), fonts[i].size(), "    ") + "};\n";
    }
    s += "\n/* The font holding a character; for one that no font holds, the font whose\n"
         " * range it falls in, which draws nothing for it. */\n"
         "static inline const uint8_t *" + o.name + "_font_for(uint32_t cp)\n{\n";
    // Tests the bounds in ascending order, each against the first code of the next font, so the
    // parts must be sorted. A single font gets no test, and its function simply returns it.
    for (size_t i = 1; i < parts.size(); ++i) {
        char bound[48];
        std::snprintf(bound, sizeof bound, "    if (cp < 0x%04XUL) return ", static_cast<unsigned>(parts[i].first));
        s += bound + parts[i - 1].name + ";\n";
    }
    // Keeps the parameter used in the function written for a single font, where nothing else reads
    // it.
    s += "    (void)cp;\n    return " + parts.back().name + ";\n}\n";
    return s;
}

}  // namespace

// Does no filtering of its own: the codes must be ascending and lie between 1 and 0xFFFF.
std::vector<uint8_t> u8g2_font(const std::vector<InkGlyph>& glyphs, int height, int ascent) {
    return encode(glyphs, runs_of_all(glyphs), height, ascent);
}

U8g2Export export_u8g2(const GlyphSet& set, const U8g2Options& options) {
    U8g2Export result;
    std::vector<InkGlyph> glyphs;
    for (const SetGlyph& g : set.glyphs) {
        if (g.cp > kLastCode || g.cp == 0) {
            result.left_out.push_back(character_name(g.cp) + (g.cp ? ": U8g2 fonts hold characters up to U+FFFF"
                                                                   : ": code 0 ends a U8g2 font's lists"));
        } else {
            glyphs.push_back(ink_glyph(g, set.ascent));
        }
    }
    // With no glyph left the result has neither parts nor source, only the reasons in left_out.
    if (glyphs.empty()) return result;
    const std::vector<std::vector<int>> runs = runs_of_all(glyphs);
    std::vector<size_t> starts = options.max_bytes > 0 ? part_starts(glyphs, runs, options.max_bytes) : std::vector<size_t>{0};
    // The closing index gives each part its end as the next start, so n parts make n + 1 entries;
    // more than 2 entries therefore means a split, and the names get a number from 0.
    starts.push_back(glyphs.size());
    std::vector<std::vector<uint8_t>> fonts;
    for (size_t p = 0; p + 1 < starts.size(); ++p) {
        const auto from = static_cast<std::ptrdiff_t>(starts[p]), to = static_cast<std::ptrdiff_t>(starts[p + 1]);
        const std::vector<InkGlyph> part(glyphs.begin() + from, glyphs.begin() + to);
        const std::vector<std::vector<int>> part_runs(runs.begin() + from, runs.begin() + to);
        // Chooses the widths anew for this part; those used to find the cuts served only to
        // estimate sizes.
        fonts.push_back(encode(part, part_runs, set.height, set.ascent));
        U8g2Part info;
        info.name = starts.size() > 2 ? options.name + "_" + std::to_string(p) : options.name;
        info.first = part.front().cp, info.last = part.back().cp;
        info.glyphs = static_cast<int>(part.size());
        info.bytes = fonts.back().size();
        result.parts.push_back(info);
    }
    result.source = c_source(set, options, result.parts, fonts);
    return result;
}

}  // namespace fonedit::fonlib
