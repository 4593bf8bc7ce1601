#include "format/png_encoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <new>

#include "format/png_writer.h"

namespace fonedit {

namespace {

// What an encoding writes to and why it failed; libpng leaves by longjmp,
// so the state of a run is plain data.
struct Encoding {
    std::vector<uint8_t>* out;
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

// Kept free of objects with destructors, which the longjmp would skip.
bool encode(const uint8_t* pixels, int width, int height, const Rgb* palette, int colours, Encoding* encoding) {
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color entries[PNG_MAX_PALETTE_LENGTH];
    const int count = colours < PNG_MAX_PALETTE_LENGTH ? colours : PNG_MAX_PALETTE_LENGTH;
    for (int i = 0; i < count; ++i) entries[i] = png_color{palette[i].r, palette[i].g, palette[i].b};
    png_set_PLTE(png, info, entries, count);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        png_write_row(png, const_cast<png_bytep>(row));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Every row through PngRowWriter at the fewest bits the palette needs.
bool encode_packed(const uint8_t* pixels, int width, int height, const Rgb* palette, int colours,
                   std::vector<uint8_t>* out, std::string* error) {
    try {
        const int bits = fewest_png_bits(colours);
        PngRowWriter writer(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits, palette, colours,
                            [out](const uint8_t* data, size_t size) { out->insert(out->end(), data, data + size); });
        for (int y = 0; y < height; ++y) {
            pack_png_row(pixels + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<uint32_t>(width),
                         bits, writer.row_buffer());
            writer.add_row();
        }
        writer.finish();
        return true;
    } catch (const PngLimitError& e) {
        if (error) *error = e.what();
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
    }
    return false;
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
    if (packing == PngPacking::kFewestBitsFast) return encode_packed(pixels, width, height, palette, colours, out, error);
    Encoding encoding{out, {}};
    if (encode(pixels, width, height, palette, colours, &encoding)) return true;
    if (error) *error = encoding.reason;
    return false;
}

bool encode_png(const IndexedImage& image, std::vector<uint8_t>* out, std::string* error, PngPacking packing) {
    return encode_png(image.pixels.data(), image.width, image.height, image.palette.data(),
                      static_cast<int>(image.palette.size()), out, error, packing);
}

}  // namespace fonedit
