#include "format/row_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace fonedit {

namespace {

using Code = RowDeflater::Code;

constexpr size_t kWindow = 32768;
constexpr size_t kMinCopy = 3, kMaxCopy = 258;

// Huffman codes are sent from their first (highest) bit on.
constexpr uint32_t reversed(uint32_t code, int count) {
    uint32_t r = 0;
    for (int i = 0; i < count; ++i) r |= ((code >> i) & 1u) << (count - 1 - i);
    return r;
}

// The fixed literal/length code of symbol 0..287.
constexpr Code fixed_symbol(int symbol) {
    if (symbol < 144) return {reversed(0x30u + symbol, 8), 8};
    if (symbol < 256) return {reversed(0x190u + (symbol - 144), 9), 9};
    if (symbol < 280) return {reversed(static_cast<uint32_t>(symbol - 256), 7), 7};
    return {reversed(0xC0u + (symbol - 280), 8), 8};
}

constexpr Code joined(Code first, uint32_t extra, int extra_count) {
    return {first.bits | extra << first.count, first.count + extra_count};
}

struct Tables {
    std::array<Code, 256> literal{};
    std::array<Code, kMaxCopy + 1> length{};  // symbol and extra bits of a copy's length
};

constexpr Tables make_tables() {
    Tables t;
    for (int b = 0; b < 256; ++b) t.literal[b] = fixed_symbol(b);
    constexpr int kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    for (int i = 0; i < 29; ++i) {
        const int extra = i < 8 || i == 28 ? 0 : (i - 4) / 4;
        const int end = i == 28 ? 259 : kBase[i] + (1 << extra);
        for (int len = kBase[i]; len < end; ++len) {
            t.length[len] = joined(fixed_symbol(257 + i), static_cast<uint32_t>(len - kBase[i]), extra);
        }
    }
    return t;
}

constexpr Tables kTables = make_tables();

// The fixed code and extra bits of a copy's distance, 1 to 32768.
Code distance_code(uint32_t distance) {
    if (distance <= 4) return {reversed(distance - 1, 5), 5};
    uint32_t d = distance - 1;
    int top = 31 - __builtin_clz(d);  // d's highest bit, 2 or more
    const int extra = top - 1;
    const uint32_t code = static_cast<uint32_t>(2 * top) + ((d >> extra) & 1u);
    return joined({reversed(code, 5), 5}, d & ((1u << extra) - 1), extra);
}

// How many of the first `limit` bytes at a and b agree; b may overlap a.
inline size_t agreeing(const uint8_t* a, const uint8_t* b, size_t limit) {
    size_t n = 0;
    for (; n + 8 <= limit; n += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) return n + static_cast<size_t>(__builtin_ctzll(x ^ y)) / 8;
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

// The most a row of this many bytes can take: every byte a 9-bit literal.
size_t worst_bytes(size_t row_bytes) { return row_bytes + row_bytes / 8 + 16; }

// Bits on their way out, kept in locals while a row is deflated: through
// the members, every byte stored would make the compiler store and reload
// them, as a byte pointer may point anywhere.
struct BitSink {
    uint64_t buffer;
    int count;
    uint8_t* out;

    void put(Code code) {
        buffer |= static_cast<uint64_t>(code.bits) << count;
        count += code.count;
        if (count >= 32) {
            const uint32_t word = static_cast<uint32_t>(buffer);
            out[0] = static_cast<uint8_t>(word);
            out[1] = static_cast<uint8_t>(word >> 8);
            out[2] = static_cast<uint8_t>(word >> 16);
            out[3] = static_cast<uint8_t>(word >> 24);
            out += 4;
            buffer >>= 32;
            count -= 32;
        }
    }
    void copy(size_t length, Code distance) {
        put(kTables.length[length]);
        put(distance);
    }
};

}  // namespace

std::vector<uint8_t> zlib_head() {
    return {0x78, 0x01};  // deflate in a 32 KiB window, the fastest level; a multiple of 31
}

std::vector<uint8_t> zlib_tail(uint32_t adler) {
    // The last block: the fixed codes, and nothing but the end of the block.
    std::vector<uint8_t> tail = {0x03, 0x00};
    for (int shift = 24; shift >= 0; shift -= 8) tail.push_back(static_cast<uint8_t>(adler >> shift));
    return tail;
}

uint32_t adler_joined(uint32_t first, uint32_t second, uint64_t second_bytes) {
    return static_cast<uint32_t>(adler32_combine64(first, second, static_cast<z_off64_t>(second_bytes)));
}

RowDeflater::RowDeflater(size_t row_bytes)
    : row_bytes_(row_bytes), row_copies_(row_bytes >= kMinCopy && row_bytes <= kWindow), previous_(row_bytes) {
    byte_distance_ = distance_code(1);
    if (row_copies_) row_distance_ = distance_code(static_cast<uint32_t>(row_bytes));
    out_.resize(std::max<size_t>(worst_bytes(row_bytes) * 4, 1 << 16));
    put({2, 3});  // a block, not the last, of the fixed codes
}

void RowDeflater::reserve(size_t more) {
    if (used_ + more > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + more));
}

void RowDeflater::put(Code code) {
    BitSink bits{bit_buffer_, bit_count_, out_.data() + used_};
    bits.put(code);
    keep(bits.buffer, bits.count, bits.out);
}

void RowDeflater::keep(uint64_t buffer, int count, uint8_t* end) {
    bit_buffer_ = buffer;
    bit_count_ = count;
    used_ = static_cast<size_t>(end - out_.data());
}

// The row just as the one above: copies of it, none shorter than deflate allows.
void RowDeflater::copy_row() {
    BitSink bits{bit_buffer_, bit_count_, out_.data() + used_};
    const Code distance = row_distance_;
    size_t left = row_bytes_;
    while (left > 0) {
        size_t length = std::min(left, kMaxCopy);
        if (left > kMaxCopy && left - kMaxCopy < kMinCopy) length = left - kMinCopy;
        bits.copy(length, distance);
        left -= length;
    }
    keep(bits.buffer, bits.count, bits.out);
}

// Bytes p[0..3] as a number, p[0] lowest (one load where the machine is little-endian).
inline uint32_t four_bytes(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Bytes p[0..7] as a number, p[0] lowest.
inline uint64_t eight_bytes(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap64(v);
#endif
    return v;
}

// The high bit of each byte of `v` that is zero, no other bit.
inline uint64_t zero_bytes(uint64_t v) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((v & kLow7) + kLow7) | v | kLow7);
}

// Greedy: at each byte a copy of the row above where at least three bytes
// agree with it, else of a run of the byte before, else a literal. Where
// the next eight bytes can be seen at once, whether a copy could start at
// each of them is worked out in words, and the literals before the first
// that could go out together: a busy stretch costs little more than its
// table lookups, not a decision a byte.
void RowDeflater::deflate_row(const uint8_t* row) {
    const uint8_t* above = previous_.data();
    const bool copies_above = row_copies_ && have_previous_;
    const size_t n = row_bytes_;
    const Code row_distance = row_distance_, byte_distance = byte_distance_;
    BitSink bits{bit_buffer_, bit_count_, out_.data() + used_};
    size_t i = 0;
    if (n < kMinCopy) {
        for (; i < n; ++i) bits.put(kTables.literal[row[i]]);
        keep(bits.buffer, bits.count, bits.out);
        return;
    }
    bits.put(kTables.literal[row[i++]]);
    constexpr uint32_t kNextThree = 0xFFFFFF00u;  // of a word from the byte before
    while (i + kMinCopy <= n) {
        bool up, run;
        if (i + 8 <= n) {
            // Bit 7 of byte k: a copy of three bytes or more could start at i + k,
            // known for k up to 5 from these eight bytes.
            constexpr uint64_t kKnown = 0x0000808080808080ull;
            const uint64_t here = eight_bytes(row + i);
            const uint64_t repeats = zero_bytes(eight_bytes(row + i - 1) ^ here);
            const uint64_t starts_run = repeats & repeats >> 8 & repeats >> 16 & kKnown;
            uint64_t starts_up = 0;
            if (copies_above) {
                const uint64_t agree = zero_bytes(here ^ eight_bytes(above + i));
                starts_up = agree & agree >> 8 & agree >> 16 & kKnown;
            }
            const uint64_t starts = starts_up | starts_run;
            if (starts == 0) {
                for (size_t k = 0; k < 6; ++k) bits.put(kTables.literal[row[i + k]]);
                i += 6;
                continue;
            }
            const int first = __builtin_ctzll(starts);  // 8 k + 7
            const size_t literals = static_cast<size_t>(first) / 8;
            for (size_t k = 0; k < literals; ++k) bits.put(kTables.literal[row[i + k]]);
            i += literals;
            up = (starts_up >> first & 1) != 0;
            run = !up;
        } else {
            const uint32_t here = four_bytes(row + i - 1);
            up = copies_above && ((here ^ four_bytes(above + i - 1)) & kNextThree) == 0;
            run = !up && ((here ^ (here & 0xFFu) * 0x01010101u) & kNextThree) == 0;
        }
        const size_t limit = std::min(kMaxCopy, n - i);
        if (up) {
            const size_t length = kMinCopy + agreeing(row + i + kMinCopy, above + i + kMinCopy, limit - kMinCopy);
            bits.copy(length, row_distance);
            i += length;
        } else if (run) {
            const size_t length = kMinCopy + agreeing(row + i + kMinCopy, row + i + kMinCopy - 1, limit - kMinCopy);
            bits.copy(length, byte_distance);
            i += length;
        } else {
            bits.put(kTables.literal[row[i++]]);
        }
    }
    for (; i < n; ++i) bits.put(kTables.literal[row[i]]);
    keep(bits.buffer, bits.count, bits.out);
}

void RowDeflater::add_row(const uint8_t* row) {
    reserve(worst_bytes(row_bytes_));
    if (row_copies_ && have_previous_ && std::memcmp(row, previous_.data(), row_bytes_) == 0) {
        copy_row();
    } else {
        deflate_row(row);
        std::memcpy(previous_.data(), row, row_bytes_);
        previous_adler_ = static_cast<uint32_t>(adler32(1, row, static_cast<uInt>(row_bytes_)));
        have_previous_ = true;
    }
    adler_ = adler_joined(adler_, previous_adler_, row_bytes_);
    raw_bytes_ += row_bytes_;
}

void RowDeflater::end_segment() {
    reserve(16);
    put(fixed_symbol(256));  // the end of the block,
    put({0, 3});             // then a stored block, not the last, empty: on a byte boundary
    while (bit_count_ > 0) {
        out_[used_++] = static_cast<uint8_t>(bit_buffer_);
        bit_buffer_ >>= 8;
        bit_count_ = std::max(bit_count_ - 8, 0);
    }
    bit_buffer_ = 0;
    for (uint8_t b : {0x00, 0x00, 0xFF, 0xFF}) out_[used_++] = b;  // its length, 0, and the length's complement
}

std::vector<uint8_t> deflate_rows(const uint8_t* data, size_t row_bytes, size_t rows, size_t rows_a_segment) {
    std::vector<uint8_t> stream = zlib_head();
    uint32_t adler = 1;
    for (size_t first = 0; first < rows; first += rows_a_segment) {
        RowDeflater segment(row_bytes);
        for (size_t r = first; r < rows && r < first + rows_a_segment; ++r) segment.add_row(data + r * row_bytes);
        segment.end_segment();
        stream.insert(stream.end(), segment.data(), segment.data() + segment.size());
        adler = adler_joined(adler, segment.adler(), segment.raw_bytes());
    }
    const std::vector<uint8_t> tail = zlib_tail(adler);
    stream.insert(stream.end(), tail.begin(), tail.end());
    return stream;
}

}  // namespace fonedit
