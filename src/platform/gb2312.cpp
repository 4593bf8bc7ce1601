/*
 * Converts between GB2312 and UTF-8 through iconv, with one converter per direction, built when
 * first needed and shared by later calls. Decoding goes character by character, so a bad byte
 * costs one '?' and the rest still comes through; encoding passes the whole string at once and
 * fails as a whole. The converters outlive each call, so convert() starts by resetting their
 * state.
 */
#include "platform/gb2312.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace fonedit {

namespace {

// One converter per direction, opened on first use and kept for the run.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of [in, in + length) and appends it to *out; false when
    // some input has no form in the target (nothing is appended then).
    bool convert(const char* in, std::size_t length, std::string* out) {
        if (!ok()) return false;
        // Back to the initial state: an earlier call that failed part way may have left the shared
        // descriptor between states.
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
            // A full buffer (E2BIG) only means another round, as in_ptr and in_left have moved
            // past what was converted.
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;  // EILSEQ, EINVAL
        }
        char* out_ptr = buffer;
        std::size_t out_left = sizeof buffer;
        if (iconv(cd_, nullptr, nullptr, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) return false;
        result.append(buffer, sizeof buffer - out_left);
        out->append(result);
        return true;
    }

private:
    iconv_t cd_;
};

Converter& to_utf8() {
    static Converter c("UTF-8", "GB2312");
    return c;
}

Converter& to_gb2312() {
    static Converter c("GB2312", "UTF-8");
    return c;
}

inline bool is_gb_byte(uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

}  // namespace

std::string gb2312_to_utf8(const std::string& gb) {
    std::string out;
    // A two-byte character takes at most three bytes in UTF-8, hence the factor 3/2.
    out.reserve(gb.size() * 3 / 2 + 1);
    for (std::size_t i = 0; i < gb.size();) {
        const auto b = static_cast<uint8_t>(gb[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
        } else if (i + 1 < gb.size() && is_gb_byte(b) && is_gb_byte(static_cast<uint8_t>(gb[i + 1]))) {
            if (!to_utf8().convert(gb.data() + i, 2, &out)) out.push_back('?');
            i += 2;
        } else {
            // Only one byte is skipped, so 0xD6 0x41 gives '?' and then 'A'.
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
