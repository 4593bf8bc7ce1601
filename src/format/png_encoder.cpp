#include "format/png_encoder.h"

#include <png.h>

#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <new>

namespace fonedit {

namespace {

// What an encoding writes to and why it failed; libpng leaves by longjmp,
// so the state of a run is plain data.
struct Encoding {
    std::vector<uint8_t>* out;
    int bits;                          // a pixel in the file
    std::vector<uint8_t>* packed_row;  // a row of fewer than 8 bits a pixel, sized before libpng starts
    char reason[128];
};

void on_error(png_structp png, png_const_charp message) {
    auto* encoding = static_cast<Encoding*>(png_get_error_ptr(png));
    std::snprintf(encoding->reason, sizeof encoding->reason, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// libpng is C: an allocation failure must not unwind through it.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* encoding = static_cast<Encoding*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        encoding->out->insert(encoding->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

void no_flush(png_structp) {}

// A row of byte-a-pixel indices as Bits a pixel, leftmost pixel in the
// high bits, the last byte padded with zeros; an index is cut to its low
// Bits, which every index of a palette that fits has.
template <int Bits>
void pack_row_as(const uint8_t* pixels, int width, uint8_t* out) {
    constexpr int kPerByte = 8 / Bits;
    constexpr unsigned kMask = (1u << Bits) - 1;
    const int whole = width / kPerByte;
    for (int i = 0; i < whole; ++i, pixels += kPerByte) {
        unsigned byte = 0;
        for (int k = 0; k < kPerByte; ++k) byte = byte << Bits | (pixels[k] & kMask);
        out[i] = static_cast<uint8_t>(byte);
    }
    const int rest = width - whole * kPerByte;
    if (rest == 0) return;
    unsigned byte = 0;
    for (int k = 0; k < kPerByte; ++k) byte = byte << Bits | (k < rest ? pixels[k] & kMask : 0u);
    out[whole] = static_cast<uint8_t>(byte);
}

void pack_row(const uint8_t* pixels, int width, int bits, uint8_t* out) {
    if (bits == 1) pack_row_as<1>(pixels, width, out);
    if (bits == 2) pack_row_as<2>(pixels, width, out);
    if (bits == 4) pack_row_as<4>(pixels, width, out);
}

// Deflate for speed: zlib's run-length strategy over rows filtered "up".
// A sheet is long runs of one colour, and each glyph row is drawn `scale`
// pixel rows high, so the rows after the first filter to zeros. On a
// 930x74,454 diff sheet this took about 20% less time than level 1 with
// no filter (the other candidates: level 1 filtered up, run-length
// unfiltered) and made the smallest file of them.
void set_fast_deflate(png_structp png) {
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
}

// Kept free of objects with destructors, which the longjmp would skip.
bool encode(const uint8_t* pixels, int width, int height, const Rgb* palette, int colours, bool fast,
            Encoding* encoding) {
    const int bits = encoding->bits;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, encoding, on_error, on_warning);
    if (!png) {
        std::snprintf(encoding->reason, sizeof encoding->reason, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(encoding->reason, sizeof encoding->reason, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, encoding, append_bytes, no_flush);
    if (fast) set_fast_deflate(png);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bits,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color entries[PNG_MAX_PALETTE_LENGTH];
    const int count = colours < PNG_MAX_PALETTE_LENGTH ? colours : PNG_MAX_PALETTE_LENGTH;
    for (int i = 0; i < count; ++i) entries[i] = png_color{palette[i].r, palette[i].g, palette[i].b};
    png_set_PLTE(png, info, entries, count);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        if (bits < 8) {
            pack_row(row, width, bits, encoding->packed_row->data());
            row = encoding->packed_row->data();
        }
        png_write_row(png, const_cast<png_bytep>(row));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

int fewest_png_bits(int colours) {
    for (int bits : {1, 2, 4}) {
        if (colours <= 1 << bits) return bits;
    }
    return 8;
}

bool encode_png(const uint8_t* pixels, int width, int height, const Rgb* palette, int colours,
                std::vector<uint8_t>* out, std::string* error, PngPacking packing) {
    const bool fast = packing == PngPacking::kFewestBitsFast;
    const int bits = fast ? fewest_png_bits(colours) : 8;
    std::vector<uint8_t> packed_row;
    try {
        if (bits < 8) packed_row.resize(static_cast<size_t>(width) / 2 + 1);
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
        return false;
    }
    Encoding encoding{out, bits, &packed_row, {}};
    if (encode(pixels, width, height, palette, colours, fast, &encoding)) return true;
    if (error) *error = encoding.reason;
    return false;
}

bool encode_png(const IndexedImage& image, std::vector<uint8_t>* out, std::string* error, PngPacking packing) {
    return encode_png(image.pixels.data(), image.width, image.height, image.palette.data(),
                      static_cast<int>(image.palette.size()), out, error, packing);
}

}  // namespace fonedit
