// PNG files of palette images written a row at a time, for pictures too
// large to hold whole (fonlib's sheets): the rows are packed to 1, 2 or 4
// bits a pixel by the caller or by pack_png_row, deflated by RowDeflater
// as they come (or in segments made apart) and handed on in IDAT chunks,
// so memory stays a few rows whatever the height. The rows are written
// unfiltered: a copy of the row above does what the "up" filter would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "format/indexed_image.h"
#include "format/row_deflate.h"

namespace fonedit {

// Thrown for a picture PNG cannot hold: no pixels, a width or height past
// 2^31 - 1, or more colours than its pixels' bits can name.
class PngLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a row of `width` pixels of `bits` each.
size_t png_row_bytes(uint32_t width, int bits);

// A row of byte-a-pixel palette indices as `bits` a pixel (1, 2, 4 or
// 8), leftmost pixel in the high bits, the last byte padded with zeros;
// an index keeps its low `bits`.
void pack_png_row(const uint8_t* indices, uint32_t width, int bits, uint8_t* out);

class PngRowWriter {
public:
    // Takes each piece of the file's bytes in order; whatever it throws
    // comes out of the writer's call, and the writer is then done.
    using Sink = std::function<void(const uint8_t* data, size_t size)>;

    // Writes the signature and header at once; throws PngLimitError first
    // for a picture PNG cannot hold.
    PngRowWriter(uint32_t width, uint32_t height, int bits, const Rgb* palette, int colours, Sink sink);

    // The next row, packed: png_row_bytes(width, bits) bytes.
    void add_row(const uint8_t* packed);
    // Or packed in place: the row's bytes, then add_row() with none.
    uint8_t* row_buffer() { return filtered_.data() + 1; }
    void add_row();

    // Or the next rows deflated apart (on another thread): a segment
    // (row_deflate.h) of `rows` rows, each its filter byte (0, none) and
    // the packed row, which goes out as an IDAT chunk of its own. Its
    // chunk's CRC, idat_crc(segment), may be worked out where it was made.
    static uint32_t idat_crc(const RowDeflater& segment);
    void add_segment(const RowDeflater& segment, uint32_t rows, uint32_t crc);

    // Ends the file after the last row; std::logic_error when rows are missing.
    void finish();

    uint32_t rows_written() const { return rows_; }
    size_t filtered_row_bytes() const { return row_bytes_ + 1; }

private:
    void chunk(const char type[4], const uint8_t* data, size_t size);
    void chunk(const char type[4], const uint8_t* data, size_t size, uint32_t crc);
    void send_pending();
    void stream(const uint8_t* data, size_t size);
    void end_serial_segment();

    uint32_t height_;
    size_t row_bytes_;
    Sink sink_;
    std::unique_ptr<RowDeflater> serial_;  // of rows given one at a time
    std::vector<uint8_t> filtered_;         // the filter byte (none) and the row
    std::vector<uint8_t> idat_;             // stream bytes not yet in a chunk
    uint32_t adler_ = 1;
    uint32_t rows_ = 0;
};

}  // namespace fonedit
