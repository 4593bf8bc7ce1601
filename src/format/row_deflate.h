// Deflate (RFC 1951) of rows of one length, for speed over size, as
// fonlib's sheets are written: tens of millions of pixels that are mostly
// runs of one colour and rows repeating the row above. Blocks of the fixed
// Huffman codes; each byte is a literal or part of a copy of the row above
// (distance: a row) or of a run of the byte before (distance 1), taken
// greedily. A row equal to the one above is found by one comparison and
// goes out as copies alone, its Adler-32 combined from the row's without
// reading it again.
//
// A RowDeflater makes one segment of a zlib stream (RFC 1950): rows that
// refer to no row before the segment's first, ending on a byte boundary
// (an empty stored block), so that segments made apart, on several
// threads, join into one stream in order:
//   zlib_head(), segment, segment, ..., zlib_tail(Adler-32 of them all).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fonedit {

// The stream's first two bytes.
std::vector<uint8_t> zlib_head();
// Its last bytes after the segments: the final block, empty, and `adler`.
std::vector<uint8_t> zlib_tail(uint32_t adler);
// The Adler-32 of two pieces one after the other, from theirs.
uint32_t adler_joined(uint32_t first, uint32_t second, uint64_t second_bytes);

class RowDeflater {
public:
    // Rows of `row_bytes` bytes each (a PNG row: its filter byte and pixels).
    explicit RowDeflater(size_t row_bytes);

    // Deflates the next row into the output.
    void add_row(const uint8_t* row);
    // Ends the segment on a byte boundary; no row comes after.
    void end_segment();

    // The segment's bytes made so far and not yet cleared.
    const uint8_t* data() const { return out_.data(); }
    size_t size() const { return used_; }
    void clear() { used_ = 0; }
    // Of the rows so far: their Adler-32 and how many bytes they are.
    uint32_t adler() const { return adler_; }
    uint64_t raw_bytes() const { return raw_bytes_; }

    // A Huffman code or extra bits, first bit lowest, as deflate packs them.
    struct Code {
        uint32_t bits;
        int count;
    };

private:
    void reserve(size_t more);
    void put(Code code);
    void keep(uint64_t bit_buffer, int bit_count, uint8_t* end);
    void copy_row();
    void deflate_row(const uint8_t* row);

    size_t row_bytes_;
    bool row_copies_;  // a row lies within deflate's 32 KiB window
    Code row_distance_{}, byte_distance_{};
    std::vector<uint8_t> previous_;
    bool have_previous_ = false;
    uint32_t adler_ = 1, previous_adler_ = 1;
    uint64_t raw_bytes_ = 0;
    uint64_t bit_buffer_ = 0;
    int bit_count_ = 0;
    std::vector<uint8_t> out_;  // its first used_ bytes are the segment's
    size_t used_ = 0;
};

// The zlib stream of `rows` rows of `row_bytes` bytes, row after row in
// `data`, in segments of `rows_a_segment` rows.
std::vector<uint8_t> deflate_rows(const uint8_t* data, size_t row_bytes, size_t rows, size_t rows_a_segment);

}  // namespace fonedit
