/*
 * Converts between GB2312 positions, Unicode characters and UTF-8 text. Single positions are
 * answered from two tables built on first use: one from position to character, filled through
 * iconv or, for the user zones, by arithmetic, and its inverse, made from the first. Whole texts
 * bypass the tables and go through two iconv converters that stay open between calls. A failed
 * conversion shows as 0, -1, '?' or nullopt, depending on the function.
 */
#include "format/gb2312.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fonedit {

namespace {

// A conversion by iconv from one character set into another, kept open
// for as long as the object lives.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    // A failed iconv_open returns -1 cast to iconv_t, not null, and such a value must not be
    // closed.
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of [in, in + length) and appends it to *out; false when
    // some input has no form in the target (nothing is appended then).
    bool convert(const char* in, std::size_t length, std::string* out) {
        if (!ok()) return false;
        // Returns the descriptor to its initial state, since an earlier conversion may have
        // stopped midway.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string result;
        char* in_ptr = const_cast<char*>(in);
        std::size_t in_left = length;
        char buffer[256];
        while (in_left > 0) {
            char* out_ptr = buffer;
            std::size_t out_left = sizeof buffer;
            std::size_t r = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
            result.append(buffer, sizeof buffer - out_left);
            // E2BIG only means the buffer is full: its bytes are already in result, and the next
            // round goes on from in_ptr.
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;  // EILSEQ, EINVAL
        }
        char* out_ptr = buffer;
        std::size_t out_left = sizeof buffer;
        // A call without input flushes what iconv still holds. *out is touched only after this
        // succeeds, which keeps a failure from leaving half a text there.
        if (iconv(cd_, nullptr, nullptr, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) return false;
        result.append(buffer, sizeof buffer - out_left);
        out->append(result);
        return true;
    }

private:
    iconv_t cd_;
};

// One converter per direction for texts, opened on first use and kept for the run.
Converter& to_utf8() {
    static Converter c("UTF-8", "GB2312");
    return c;
}

Converter& to_gb2312() {
    static Converter c("GB2312", "UTF-8");
    return c;
}

constexpr char32_t kUserZonesLow = 0xE000;   // zones 10-15
// Follows directly on zones 10-15, which take 6 * 94 = 564 = 0x234 characters.
constexpr char32_t kUserZonesHigh = 0xE234;  // zones 88-94

char32_t user_zone_code_point(QuWei q) {
    if (q.zone >= 10 && q.zone <= 15) return kUserZonesLow + (q.zone - 10) * kZoneSize + (q.pos - 1);
    if (q.zone >= 88) return kUserZonesHigh + (q.zone - 88) * kZoneSize + (q.pos - 1);
    return 0;
}

// One conversion per position, done once: GB2312 (EUC-CN) bytes to UTF-32.
std::vector<char32_t> make_code_point_table() {
    std::vector<char32_t> table(kPositionCount, 0);
    // Naming the byte order keeps a byte order mark out of the output, so a character is exactly
    // four bytes, lowest first: 16-01 goes in as B0 A1, comes out as 4A 55 00 00 and is stored as
    // 0x554A.
    Converter to_utf32("UTF-32LE", "GB2312");
    for (int p = 0; p < kPositionCount; ++p) {
        const QuWei q = quwei_of(p);
        if (is_user_zone(q.zone)) {
            table[p] = user_zone_code_point(q);
            continue;
        }
        const char bytes[2] = {static_cast<char>(0xA0 + q.zone), static_cast<char>(0xA0 + q.pos)};
        std::string out;
        // A position iconv has no character for keeps its 0.
        if (!to_utf32.convert(bytes, sizeof bytes, &out) || out.size() != 4) continue;
        const auto* u = reinterpret_cast<const unsigned char*>(out.data());
        table[p] = static_cast<char32_t>(u[0] | u[1] << 8 | u[2] << 16 | u[3] << 24);
    }
    return table;
}

const std::vector<char32_t>& code_point_table() {
    static const std::vector<char32_t> table = make_code_point_table();
    return table;
}

const std::unordered_map<char32_t, int>& position_table() {
    static const std::unordered_map<char32_t, int> positions = [] {
        std::unordered_map<char32_t, int> r;
        const auto& t = code_point_table();
        for (int p = 0; p < kPositionCount; ++p) {
            // Empty positions are left out, so looking up character 0 gives -1. Should two
            // positions share a character, emplace keeps the lower one.
            if (t[p] != 0) r.emplace(t[p], p);
        }
        return r;
    }();
    return positions;
}

}  // namespace

char32_t gb2312_code_point(int position) {
    if (position < 0 || position >= kPositionCount) return 0;
    return code_point_table()[position];
}

int gb2312_position(char32_t cp) {
    const auto& r = position_table();
    auto it = r.find(cp);
    return it == r.end() ? -1 : it->second;
}

std::string gb2312_to_utf8(const std::string& gb) {
    std::string out;
    out.reserve(gb.size() * 3 / 2 + 1);
    for (std::size_t i = 0; i < gb.size();) {
        const auto b = static_cast<uint8_t>(gb[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
        } else if (i + 1 < gb.size() && is_gb2312_byte(b) && is_gb2312_byte(static_cast<uint8_t>(gb[i + 1]))) {
            // A well-formed pair with no character gives one '?' for its two bytes.
            if (!to_utf8().convert(gb.data() + i, 2, &out)) out.push_back('?');
            i += 2;
        } else {
            // Steps over a single byte so that the next is judged afresh: B0 41 comes out as "?A".
            out.push_back('?');
            ++i;
        }
    }
    return out;
}

std::optional<std::string> utf8_to_gb2312(const std::string& utf8) {
    std::string out;
    if (!to_gb2312().convert(utf8.data(), utf8.size(), &out)) return std::nullopt;
    return out;
}

}  // namespace fonedit
