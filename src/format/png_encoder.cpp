/*
 * Turns an array of palette indices into a whole PNG in memory. Both encode_png overloads end in
 * encode_rows, which packs each row straight into the PngRowWriter's buffer, adds it, and finishes
 * the file after the last row. The writer's sink appends to the caller's vector as it goes, so a
 * failed call may leave the start of a file there.
 */
#include "format/png_encoder.h"

#include <new>

#include "format/png_writer.h"

namespace fonedit {

namespace {

// Every row through PngRowWriter, `bits` a pixel.
bool encode_rows(const uint8_t* pixels, int width, int height, const Rgb* palette, int colours, int bits,
                 std::vector<uint8_t>* out, std::string* error) {
    // Size limits and exhausted memory become false with a message; a std::logic_error from the
    // writer passes through to the caller.
    try {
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

// Five colours do not fit in 2 bits (4 values), so they take 4.
int fewest_png_bits(int colours) {
    for (int bits : {1, 2, 4}) {
        if (colours <= 1 << bits) return bits;
    }
    return 8;
}

bool encode_png(const uint8_t* pixels, int width, int height, const Rgb* palette, int colours,
                std::vector<uint8_t>* out, std::string* error, PngPacking packing) {
    const int bits = packing == PngPacking::kFewestBitsFast ? fewest_png_bits(colours) : 8;
    return encode_rows(pixels, width, height, palette, colours, bits, out, error);
}

bool encode_png(const IndexedImage& image, std::vector<uint8_t>* out, std::string* error, PngPacking packing) {
    return encode_png(image.pixels.data(), image.width, image.height, image.palette.data(),
                      static_cast<int>(image.palette.size()), out, error, packing);
}

}  // namespace fonedit
