// The GF commands, as TeX's font documentation describes them: a
// preamble, then for each character a boc, paint and row commands, eoc;
// then the postamble, which only repeats what the characters said.
#include "fonlib/gf_reader.h"

#include <cstdint>

namespace fonedit::fonlib::testing {

namespace {

// Opcodes that carry an operand come in runs, the first taking one byte, the next two and so on,
// which is why the operand's size is worked out as c minus the run's first code plus 1.
enum : int {
    kPaint1 = 64, kBoc = 67, kBoc1 = 68, kEoc = 69, kSkip0 = 70, kSkip1 = 71, kNewRow0 = 74, kNewRow164 = 238,
    kXxx1 = 239, kYyy = 243, kNoOp = 244, kPre = 247, kPost = 248,
};

class Bytes {
public:
    explicit Bytes(const std::string& s) : s_(s) {}
    bool more() const { return at_ < s_.size(); }
    // The next n bytes, most significant first, as a signed number when `is_signed`.
    std::optional<long long> take(int n, bool is_signed = false) {
        // Asking for more bytes than are left gives nothing and leaves the position alone.
        if (n <= 0 || at_ + static_cast<size_t>(n) > s_.size()) return std::nullopt;
        long long v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(s_[at_++]);
        // Two's complement over n bytes: four bytes of FF become 2^32 - 1 and then -1.
        if (is_signed && (v >> (8 * n - 1)) & 1) v -= 1LL << (8 * n);
        return v;
    }
    bool skip(long long n) {
        if (n < 0 || at_ + static_cast<size_t>(n) > s_.size()) return false;
        at_ += static_cast<size_t>(n);
        return true;
    }

private:
    const std::string& s_;
    size_t at_ = 0;
};

// The pixels of one character, from just after its boc to its eoc.
bool read_character(Bytes& in, int min_m, int max_n, GfPixels& pixels) {
    // Painting starts at the left edge of the top row, in white; rows count upwards, so moving
    // down lowers n.
    int m = min_m, n = max_n;
    bool black = false;
    for (;;) {
        const std::optional<long long> op = in.take(1);
        if (!op) return false;
        const int c = static_cast<int>(*op);
        // Stays -1 for commands that paint nothing, so that a paint of length 0, which still
        // changes the colour, can be told from them.
        long long d = -1;
        if (c < kPaint1) {
            d = c;
        } else if (c < kBoc) {
            const std::optional<long long> v = in.take(c - kPaint1 + 1);
            if (!v) return false;
            d = *v;
        } else if (c == kEoc) {
            return true;
        } else if (c >= kSkip0 && c < kNewRow0) {
            long long rows = 0;
            if (c > kSkip0) {
                const std::optional<long long> v = in.take(c - kSkip1 + 1);
                if (!v) return false;
                rows = *v;
            }
            // The operand counts the blank rows passed over, so skipping 0 still goes down one
            // row.
            n -= static_cast<int>(rows) + 1;
            m = min_m;
            black = false;
        } else if (c >= kNewRow0 && c <= kNewRow164) {
            --n;
            // A new row starts in black, its first pixel c - 74 columns right of min_m: command 77
            // starts at min_m + 3.
            m = min_m + (c - kNewRow0);
            black = true;
        } else if (c >= kXxx1 && c < kYyy) {
            // The length of the special's text comes first, and the text is passed over unread.
            const std::optional<long long> length = in.take(c - kXxx1 + 1);
            if (!length || !in.skip(*length)) return false;
        } else if (c == kYyy) {
            if (!in.take(4)) return false;
        } else if (c != kNoOp) {
            return false;
        }
        if (d < 0) continue;
        // White runs only move m. From min_m 2, a paint of 3 and then one of 4 leave columns 2 to
        // 4 white and blacken 5 to 8.
        for (long long i = 0; i < d && black; ++i) pixels.insert({m + static_cast<int>(i), n});
        m += static_cast<int>(d);
        black = !black;
    }
}

}  // namespace

std::optional<std::map<int, GfPixels>> read_gf(const std::string& bytes) {
    Bytes in(bytes);
    const std::optional<long long> pre = in.take(1), id = in.take(1), comment = in.take(1);
    // An operand that could not be read compares unequal to kPre, so empty input is refused here
    // too.
    if (pre != kPre || !id || !comment || !in.skip(*comment)) return std::nullopt;
    std::map<int, GfPixels> chars;
    while (in.more()) {
        const int c = static_cast<int>(*in.take(1));
        // The characters are complete at the postamble, and what follows it is not looked at.
        if (c == kPost) return chars;
        if (c == kNoOp) continue;
        if (c >= kXxx1 && c < kYyy) {
            const std::optional<long long> length = in.take(c - kXxx1 + 1);
            if (!length || !in.skip(*length)) return std::nullopt;
            continue;
        }
        if (c == kYyy) {
            if (!in.take(4)) return std::nullopt;
            continue;
        }
        long long code = 0, min_m = 0, max_n = 0;
        if (c == kBoc) {
            // The operands are read in the order they are declared, which must stay that of the
            // file. Only the code, the left edge and the top row are used, but the others must be
            // read to reach the first paint command.
            const auto ch = in.take(4, true), back = in.take(4, true), lo_m = in.take(4, true), hi_m = in.take(4, true),
                       lo_n = in.take(4, true), hi_n = in.take(4, true);
            if (!ch || !back || !lo_m || !hi_m || !lo_n || !hi_n) return std::nullopt;
            code = *ch;
            min_m = *lo_m;
            max_n = *hi_n;
        } else if (c == kBoc1) {
            const auto ch = in.take(1), del_m = in.take(1), hi_m = in.take(1), del_n = in.take(1), hi_n = in.take(1);
            if (!ch || !del_m || !hi_m || !del_n || !hi_n) return std::nullopt;
            code = *ch;
            // The short form stores the width's difference instead of the left edge: right edge 20
            // and difference 18 give 2.
            min_m = *hi_m - *del_m;
            max_n = *hi_n;
        } else {
            return std::nullopt;
        }
        GfPixels pixels;
        if (!read_character(in, static_cast<int>(min_m), static_cast<int>(max_n), pixels)) return std::nullopt;
        // Codes are kept modulo 256, so 261 is filed under 5, and a later character with the same
        // remainder replaces the earlier one.
        chars[static_cast<int>(code % 256)] = std::move(pixels);
    }
    return std::nullopt;  // no postamble
}

}  // namespace fonedit::fonlib::testing
