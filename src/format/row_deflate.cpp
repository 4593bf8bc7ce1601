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
size_t agreeing(const uint8_t* a, const uint8_t* b, size_t limit) {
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

void RowDeflater::spill() {
    const uint32_t word = static_cast<uint32_t>(bit_buffer_);
    uint8_t* p = &out_[used_];
    p[0] = static_cast<uint8_t>(word);
    p[1] = static_cast<uint8_t>(word >> 8);
    p[2] = static_cast<uint8_t>(word >> 16);
    p[3] = static_cast<uint8_t>(word >> 24);
    used_ += 4;
    bit_buffer_ >>= 32;
    bit_count_ -= 32;
}

void RowDeflater::copy(size_t length, const Code& distance) {
    put(kTables.length[length]);
    put(distance);
}

// The row just as the one above: copies of it, none shorter than deflate allows.
void RowDeflater::copy_row() {
    size_t left = row_bytes_;
    while (left > 0) {
        size_t length = std::min(left, kMaxCopy);
        if (left > kMaxCopy && left - kMaxCopy < kMinCopy) length = left - kMinCopy;
        copy(length, row_distance_);
        left -= length;
    }
}

// Greedy: at each byte a copy of the row above where at least three bytes
// agree with it, else of a run of the byte before, else a literal. Three
// bytes are looked at before any longer comparison, so the literals of a
// busy stretch cost little.
void RowDeflater::deflate_row(const uint8_t* row) {
    const uint8_t* above = previous_.data();
    const bool copies_above = row_copies_ && have_previous_;
    const size_t n = row_bytes_;
    size_t i = 0;
    if (n < kMinCopy) {
        for (; i < n; ++i) put(kTables.literal[row[i]]);
        return;
    }
    put(kTables.literal[row[i++]]);
    while (i + kMinCopy <= n) {
        const size_t limit = std::min(kMaxCopy, n - i);
        if (copies_above && row[i] == above[i] && row[i + 1] == above[i + 1] && row[i + 2] == above[i + 2]) {
            const size_t length = kMinCopy + agreeing(row + i + kMinCopy, above + i + kMinCopy, limit - kMinCopy);
            copy(length, row_distance_);
            i += length;
        } else if (row[i] == row[i - 1] && row[i + 1] == row[i - 1] && row[i + 2] == row[i - 1]) {
            const size_t length = kMinCopy + agreeing(row + i + kMinCopy, row + i + kMinCopy - 1, limit - kMinCopy);
            copy(length, byte_distance_);
            i += length;
        } else {
            put(kTables.literal[row[i++]]);
        }
    }
    for (; i < n; ++i) put(kTables.literal[row[i]]);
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
