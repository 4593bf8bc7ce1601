/*
 * Writes a PNG in order to a sink: the constructor sends the signature, header and palette, rows
 * follow, and finish closes the file. Rows come singly, deflated here through serial_, or as
 * segments already deflated, and the two may be mixed. The data of all IDAT chunks forms one zlib
 * stream, so bytes waiting in idat_ must leave before anything later does. adler_ and rows_ run on
 * across both routes, and finish requires exactly height_ rows.
 */
#include "format/png_writer.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace fonedit {

namespace {

constexpr uint32_t kMaxDimension = 0x7FFFFFFFu;  // PNG's own limit on width and height
constexpr size_t kIdatBytes = 1 << 18;           // a chunk's data, about; any size is valid
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kFilterNone = 0;

void put_be32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Called while row_bytes_ is initialised, so a size or palette that PNG cannot hold throws before
// the constructor's body sends a byte.
size_t checked_row_bytes(uint32_t width, uint32_t height, int bits, int colours) {
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) {
        throw PngLimitError("a PNG image is 1 to 2147483647 pixels wide and high, not " + std::to_string(width) +
                            "x" + std::to_string(height));
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) throw std::logic_error("PNG palette pixels of 1, 2, 4 or 8 bits");
    if (colours < 1 || colours > (1 << bits)) {
        throw PngLimitError("a PNG palette of " + std::to_string(bits) + "-bit pixels holds 1 to " +
                            std::to_string(1 << bits) + " colours, not " + std::to_string(colours));
    }
    return png_row_bytes(width, bits);
}

// A row of Bits a pixel from a byte each, eight pixels at a time where it can.
template <int Bits>
void pack_as(const uint8_t* in, uint32_t width, uint8_t* out) {
    constexpr uint32_t kPerByte = 8 / Bits;
    constexpr unsigned kMask = (1u << Bits) - 1;
    uint32_t x = 0;
    // Little-endian only, because the copy must put the first index in the lowest byte of v.
    if constexpr (Bits == 4 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
        // Eight indices, one a byte, lowest first: each pair into one byte, the first high.
        for (; x + 8 <= width; x += 8, in += 8, out += 4) {
            uint64_t v;
            std::memcpy(&v, in, 8);
            v &= 0x0F0F0F0F0F0F0F0Full;
            // Indices 1 and 2 load as 0x0201; the low byte becomes 0x10 | 0x02 = 0x12. The mask
            // keeps every other byte, and the next two steps close the gaps.
            v = ((v << 4) | (v >> 8)) & 0x00FF00FF00FF00FFull;
            v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
            v = (v | (v >> 16)) & 0xFFFFFFFFull;
            const uint32_t word = static_cast<uint32_t>(v);
            std::memcpy(out, &word, 4);
        }
    }
    for (; x < width; x += kPerByte) {
        unsigned byte = 0;
        // Pixels past the width are filled with 0 without reading the input: at 2 bits, a last
        // group of 1, 2, 3 gives 01 10 11 00, or 0x6C.
        for (uint32_t k = 0; k < kPerByte; ++k) byte = byte << Bits | (x + k < width ? *in++ & kMask : 0u);
        *out++ = static_cast<uint8_t>(byte);
    }
}

uint32_t chunk_crc(const char type[4], const uint8_t* data, size_t size) {
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // IEND has no data, and zlib's CRC restarts at its initial value when given a null buffer,
    // which would lose the type's share.
    if (size > 0) crc = crc32_z(crc, data, size);
    return static_cast<uint32_t>(crc);
}

}  // namespace

// Rounded up to whole bytes: 10 pixels of 1 bit take 2.
size_t png_row_bytes(uint32_t width, int bits) { return (static_cast<size_t>(width) * static_cast<size_t>(bits) + 7) / 8; }

void pack_png_row(const uint8_t* indices, uint32_t width, int bits, uint8_t* out) {
    if (bits == 1) pack_as<1>(indices, width, out);
    if (bits == 2) pack_as<2>(indices, width, out);
    if (bits == 4) pack_as<4>(indices, width, out);
    if (bits == 8) std::memcpy(out, indices, width);
}

// filtered_ is one byte longer than the packed pixels because a PNG row starts with its filter
// type, here none for every row.
PngRowWriter::PngRowWriter(uint32_t width, uint32_t height, int bits, const Rgb* palette, int colours, Sink sink)
    : height_(height),
      row_bytes_(checked_row_bytes(width, height, bits, colours)),
      sink_(std::move(sink)),
      filtered_(row_bytes_ + 1, kFilterNone) {
    sink_(kSignature, sizeof kSignature);
    uint8_t header[13];
    put_be32(header, width);
    put_be32(header + 4, height);
    header[8] = static_cast<uint8_t>(bits);
    header[9] = 3;                              // palette colour
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, no interlace
    chunk("IHDR", header, sizeof header);
    // Large enough for any palette that gets here: checked_row_bytes has held colours to 1 <<
    // bits, at most 256.
    uint8_t entries[256 * 3];
    for (int i = 0; i < colours; ++i) {
        entries[3 * i] = palette[i].r;
        entries[3 * i + 1] = palette[i].g;
        entries[3 * i + 2] = palette[i].b;
    }
    chunk("PLTE", entries, static_cast<size_t>(colours) * 3);
    const std::vector<uint8_t> head = zlib_head();
    // Opens the zlib stream that every later row or segment continues.
    stream(head.data(), head.size());
}

void PngRowWriter::chunk(const char type[4], const uint8_t* data, size_t size) {
    chunk(type, data, size, chunk_crc(type, data, size));
}

// The length counts the data alone, while the CRC covers type and data. Taking the CRC as an
// argument lets a segment's be computed beforehand with idat_crc.
void PngRowWriter::chunk(const char type[4], const uint8_t* data, size_t size, uint32_t crc) {
    if (size > 0x7FFFFFFFu) throw std::logic_error("a PNG chunk past 2^31 - 1 bytes");
    uint8_t head[8];
    put_be32(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uint8_t tail[4];
    put_be32(tail, crc);
    sink_(head, sizeof head);
    if (size > 0) sink_(data, size);
    sink_(tail, sizeof tail);
}

void PngRowWriter::send_pending() {
    if (idat_.empty()) return;
    chunk("IDAT", idat_.data(), idat_.size());
    idat_.clear();
}

// Bytes of the zlib stream, handed on in IDAT chunks of about kIdatBytes.
void PngRowWriter::stream(const uint8_t* data, size_t size) {
    idat_.insert(idat_.end(), data, data + size);
    // Once the threshold is reached the whole buffer goes out as one chunk, which may therefore be
    // longer than kIdatBytes.
    if (idat_.size() < kIdatBytes) return;
    chunk("IDAT", idat_.data(), idat_.size());
    idat_.clear();
}

void PngRowWriter::add_row(const uint8_t* packed) {
    std::memcpy(row_buffer(), packed, row_bytes_);
    add_row();
}

void PngRowWriter::add_row() {
    if (rows_ == height_) throw std::logic_error("a PNG row past the image's height");
    // Made on the first single row, and again on the first one after a segment, since
    // end_serial_segment discards it.
    if (!serial_) serial_ = std::make_unique<RowDeflater>(row_bytes_ + 1);
    serial_->add_row(filtered_.data());
    ++rows_;
    // Compressed bytes are moved on as they build up, so a tall image is not held whole in the
    // deflater.
    if (serial_->size() >= kIdatBytes) {
        stream(serial_->data(), serial_->size());
        serial_->clear();
    }
}

// Closes the run of single rows, if there is one. Its last bytes are queued and its checksum
// joined to adler_ before the deflater is destroyed; joining needs the run's uncompressed length
// as well.
void PngRowWriter::end_serial_segment() {
    if (!serial_) return;
    serial_->end_segment();
    stream(serial_->data(), serial_->size());
    adler_ = adler_joined(adler_, serial_->adler(), serial_->raw_bytes());
    serial_.reset();
}

uint32_t PngRowWriter::idat_crc(const RowDeflater& segment) { return chunk_crc("IDAT", segment.data(), segment.size()); }

void PngRowWriter::add_segment(const RowDeflater& segment, uint32_t rows, uint32_t crc) {
    // Compared by subtraction so that a large count cannot wrap a sum; rows_ never exceeds
    // height_.
    if (rows > height_ - rows_) throw std::logic_error("PNG rows past the image's height");
    // Earlier single rows must be closed, then sent, before the segment's chunk, or the stream
    // would be out of order.
    end_serial_segment();
    send_pending();
    chunk("IDAT", segment.data(), segment.size(), crc);
    adler_ = adler_joined(adler_, segment.adler(), segment.raw_bytes());
    rows_ += rows;
}

void PngRowWriter::finish() {
    if (rows_ != height_) throw std::logic_error("a PNG image ended before its last row");
    // Must come before the tail is built, because it brings adler_ up to date with the last single
    // rows.
    end_serial_segment();
    const std::vector<uint8_t> tail = zlib_tail(adler_);
    idat_.insert(idat_.end(), tail.begin(), tail.end());
    // Carries whatever was still pending together with the stream's tail.
    chunk("IDAT", idat_.data(), idat_.size());
    idat_.clear();
    chunk("IEND", nullptr, 0);
}

}  // namespace fonedit
