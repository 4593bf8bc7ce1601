/*
 * Converts between GB2312 positions, code page 437 bytes and Unicode characters, and writes
 * characters as UTF-8. The GB2312 lookups share a table filled through iconv on first use and a
 * reverse map made from it, both kept until the program ends. Code page 437 is looked up directly
 * one way and by a scan the other way.
 */
#include "fonlib/char_codes.h"

#include "platform/cp437.h"

#include <iconv.h>

#include <array>
#include <unordered_map>
#include <vector>

namespace fonedit::fonlib {

namespace {

constexpr char32_t kUserZonesLow = 0xE000;   // zones 10-15
// Follows directly on the lower range: 6 zones of 94 are 564 positions, or 0x234.
constexpr char32_t kUserZonesHigh = 0xE234;  // zones 88-94

char32_t user_zone_code_point(int zone, int pos) {
    if (zone >= 10 && zone <= 15) return kUserZonesLow + (zone - 10) * 94 + (pos - 1);
    if (zone >= 88) return kUserZonesHigh + (zone - 88) * 94 + (pos - 1);
    // 0 tells make_gb2312_table to ask iconv instead.
    return 0;
}

// One conversion per position, done once: GB2312 (EUC-CN) bytes to UTF-32.
std::vector<char32_t> make_gb2312_table() {
    std::vector<char32_t> table(kPositionCount, 0);
    iconv_t cd = iconv_open("UTF-32LE", "GB2312");
    for (int p = 0; p < kPositionCount; ++p) {
        QuWei q = quwei_of(p);
        if (char32_t user = user_zone_code_point(q.zone, q.pos)) {
            table[p] = user;
            continue;
        }
        // Tested inside the loop so that the user-defined zones are filled even when iconv has no
        // such conversion.
        if (cd == reinterpret_cast<iconv_t>(-1)) continue;
        // EUC-CN adds 0xA0 to both numbers: zone 16, position 1 becomes B0 A1.
        char in[2] = {static_cast<char>(0xA0 + q.zone), static_cast<char>(0xA0 + q.pos)};
        unsigned char out[8] = {};
        char* inp = in;
        char* outp = reinterpret_cast<char*>(out);
        size_t in_left = 2, out_left = sizeof out;
        // Resets the conversion state, so a pair that failed cannot affect the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &in_left, &outp, &out_left) == static_cast<size_t>(-1)) continue;
        // Only a result of exactly one UTF-32 character is stored; other positions keep 0.
        if (sizeof out - out_left != 4) continue;
        table[p] = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    return table;
}

const std::vector<char32_t>& gb2312_table() {
    static const std::vector<char32_t> table = make_gb2312_table();
    return table;
}

const std::unordered_map<char32_t, int>& gb2312_reverse() {
    static const std::unordered_map<char32_t, int> reverse = [] {
        std::unordered_map<char32_t, int> r;
        const auto& t = gb2312_table();
        for (int p = 0; p < kPositionCount; ++p) {
            // Unassigned positions stay out, so looking up 0 finds nothing. If two positions share
            // a character, emplace keeps the lower one.
            if (t[p] != 0) r.emplace(t[p], p);
        }
        return r;
    }();
    return reverse;
}


}  // namespace

char32_t gb2312_code_point(int position) {
    if (position < 0 || position >= kPositionCount) return 0;
    return gb2312_table()[position];
}

int gb2312_position(char32_t cp) {
    const auto& r = gb2312_reverse();
    auto it = r.find(cp);
    return it == r.end() ? -1 : it->second;
}

char32_t cp437_code_point(int code) {
    if (code < 0 || code > 255) return 0;
    return kCp437[code];
}

int cp437_code(char32_t cp) {
    // Byte 0 stands for no character, so 0 must not be searched for.
    if (cp == 0) return -1;
    for (int c = 0; c < 256; ++c) {
        if (kCp437[c] == cp) return c;
    }
    return -1;
}

// U+554A takes the three-byte branch and gives E5 95 8A.
std::string utf8_of(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace fonedit::fonlib
