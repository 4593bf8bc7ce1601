#include "fonlib/char_codes.h"

#include <iconv.h>

#include <array>
#include <unordered_map>
#include <vector>

namespace fonedit::fonlib {

namespace {

constexpr char32_t kUserZonesLow = 0xE000;   // zones 10-15
constexpr char32_t kUserZonesHigh = 0xE234;  // zones 88-94

char32_t user_zone_code_point(int zone, int pos) {
    if (zone >= 10 && zone <= 15) return kUserZonesLow + (zone - 10) * 94 + (pos - 1);
    if (zone >= 88) return kUserZonesHigh + (zone - 88) * 94 + (pos - 1);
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
        if (cd == reinterpret_cast<iconv_t>(-1)) continue;
        char in[2] = {static_cast<char>(0xA0 + q.zone), static_cast<char>(0xA0 + q.pos)};
        unsigned char out[8] = {};
        char* inp = in;
        char* outp = reinterpret_cast<char*>(out);
        size_t in_left = 2, out_left = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &in_left, &outp, &out_left) == static_cast<size_t>(-1)) continue;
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
            if (t[p] != 0) r.emplace(t[p], p);
        }
        return r;
    }();
    return reverse;
}

constexpr std::array<char16_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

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
    if (cp == 0) return -1;
    for (int c = 0; c < 256; ++c) {
        if (kCp437[c] == cp) return c;
    }
    return -1;
}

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
