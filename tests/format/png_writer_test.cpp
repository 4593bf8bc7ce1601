// The row deflater and the PNG row writer: what zlib and libpng, decoders
// of their own, read back is every byte and every pixel that went in.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

#include "format/png_writer.h"
#include "format/row_deflate.h"
#include "support/files.h"
#include "support/png_reader.h"

namespace fonedit {
namespace {

// zlib's inflate of a whole stream; the stream's bytes must end exactly where it does.
std::vector<uint8_t> inflated(const std::vector<uint8_t>& stream, size_t expected, std::string* why) {
    // One byte more than expected, so a stream that inflates to too much comes back too long and
    // fails the comparison, and the output pointer is not null when `expected` is 0.
    std::vector<uint8_t> out(expected + 1);
    z_stream z{};
    inflateInit(&z);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    if (result != Z_STREAM_END) *why = z.msg ? z.msg : "inflate stopped early (" + std::to_string(result) + ")";
    if (z.avail_in != 0) *why = "bytes after the stream's end";
    inflateEnd(&z);
    return out;
}

// The test calls `byte` once for each cell, row by row and left to right, so a pattern may draw
// its values from a generator.
struct RowPattern {
    const char* name;
    size_t row_bytes, rows;
    std::function<uint8_t(size_t row, size_t col)> byte;
};

std::mt19937 random_bytes(7);

TEST(RowDeflate, InflatesToTheRowsForEveryPatternAndSegmenting) {
    // Deflate copies 3 to 258 bytes at a time from at most 32768 bytes back, and several sizes sit
    // on those limits. A row of 261 splits into 258 + 3; its run of 260 zeros, after one literal,
    // leaves 259 = 258 + 1, and 1 is too short to copy. A row of 32768 has the row above just
    // within reach, one of 40000 does not.
    const RowPattern patterns[] = {
        {"zeros", 466, 40, [](size_t, size_t) { return uint8_t{0}; }},
        {"one byte a row", 1, 300, [](size_t r, size_t) { return static_cast<uint8_t>(r * 7); }},
        {"two bytes a row", 2, 300, [](size_t r, size_t c) { return static_cast<uint8_t>(r / 3 + c); }},
        {"three bytes a row", 3, 300, [](size_t r, size_t) { return static_cast<uint8_t>(r / 5); }},
        {"all one value", 1000, 20, [](size_t, size_t) { return uint8_t{0x55}; }},
        {"random", 500, 60, [](size_t, size_t) { return static_cast<uint8_t>(random_bytes()); }},
        {"rows repeating in pairs", 466, 80,
         [](size_t r, size_t c) { return static_cast<uint8_t>((r / 2 * 31 + c / 3) % 6 * 0x11); }},
        {"runs past 258", 2000, 12, [](size_t r, size_t c) { return static_cast<uint8_t>(c / 700 + r % 3); }},
        {"rows of 261 (a copy cut short of 3)", 261, 10, [](size_t, size_t c) { return static_cast<uint8_t>(c == 0); }},
        {"rows past the 32 KiB window", 40000, 4,
         [](size_t r, size_t c) { return static_cast<uint8_t>(c % 40000 < 39000 ? r : c); }},
        {"the window's own length", 32768, 4, [](size_t, size_t c) { return static_cast<uint8_t>(c / 100); }},
        {"busy then equal", 300, 50, [](size_t r, size_t c) { return static_cast<uint8_t>(r < 25 ? (c * 13 ^ r) : 9); }},
    };
    for (const RowPattern& p : patterns) {
        std::vector<uint8_t> data(p.row_bytes * p.rows);
        for (size_t r = 0; r < p.rows; ++r) {
            for (size_t c = 0; c < p.row_bytes; ++c) data[r * p.row_bytes + c] = p.byte(r, c);
        }
        // 7 divides none of the row counts and exceeds the 4 rows of the two widest patterns, so a
        // short segment is always met: 40 rows leave 5 over.
        for (size_t segment : {size_t{1}, size_t{7}, p.rows}) {
            const std::vector<uint8_t> stream = deflate_rows(data.data(), p.row_bytes, p.rows, segment);
            std::string why;
            EXPECT_EQ(inflated(stream, data.size(), &why), data) << p.name << ", segments of " << segment;
            // Checked apart from the bytes: the output can be right while the checksum is wrong or
            // bytes follow the end.
            EXPECT_EQ(why, "") << p.name << ", segments of " << segment;
        }
    }
}

TEST(RowDeflate, OfNoRowsIsAnEmptyStream) {
    // With no rows the null pointer must not be read, yet the result still has to be a complete
    // zlib stream.
    const std::vector<uint8_t> stream = deflate_rows(nullptr, 10, 0, 1);
    std::string why;
    EXPECT_TRUE(inflated(stream, 0, &why).empty());
    EXPECT_EQ(why, "");
}

// A picture written a row at a time, some rows packed in place and some
// copied in, read back by libpng; pngcheck, where installed, finds no fault.
TEST(PngRowWriter, WritesPicturesThatLibpngReadsBackPixelForPixel) {
    for (int bits : {1, 2, 4, 8}) {
        // Widths 1, 5 and 9 end in a part-filled byte at every depth below 8: 5 pixels of 2 bits
        // are 10 bits, so 2 bytes with 6 bits spare.
        for (uint32_t width : {1u, 5u, 9u, 930u}) {
            const uint32_t height = 37;
            const int colours = bits == 8 ? 200 : 1 << bits;
            std::vector<Rgb> palette;
            for (int i = 0; i < colours; ++i) palette.push_back(Rgb{static_cast<uint8_t>(i), 1, 2});
            std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
            // i / width is the row and i % width the column. With width 9, i = 40 is row 4, column
            // 4, giving 4 / 3 + 4 / 4 = 2 before the remainder is taken.
            for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i / width / 3 + i % width / 4) % colours);
            std::vector<uint8_t> file;
            PngRowWriter png(width, height, bits, palette.data(), colours,
                             [&](const uint8_t* d, size_t n) { file.insert(file.end(), d, d + n); });
            std::vector<uint8_t> packed(png_row_bytes(width, bits));
            for (uint32_t y = 0; y < height; ++y) {
                // row_buffer() is asked for again before each row packed in place, so nothing here
                // relies on the pointer staying the same. Alternating the two forms of add_row
                // makes each follow the other within one picture.
                if (y % 2 == 0) {
                    pack_png_row(&indices[static_cast<size_t>(y) * width], width, bits, png.row_buffer());
                    png.add_row();
                } else {
                    pack_png_row(&indices[static_cast<size_t>(y) * width], width, bits, packed.data());
                    png.add_row(packed.data());
                }
            }
            png.finish();
            const std::optional<testing::DecodedPng> d = testing::decode_png(file);
            ASSERT_TRUE(d) << bits << " bits, width " << width;
            EXPECT_EQ(d->bit_depth, bits);
            EXPECT_EQ(d->palette.size(), palette.size());
            EXPECT_EQ(d->pixels, indices) << bits << " bits, width " << width;
            if (bits == 4 && width == 930 && std::system("command -v pngcheck >/dev/null 2>&1") == 0) {
                testing::TempDir dir;
                testing::write_file(dir.file("p.png"), std::string(file.begin(), file.end()));
                EXPECT_EQ(std::system(("pngcheck -q " + dir.file("p.png") + " >/dev/null").c_str()), 0);
            }
        }
    }
}

TEST(PngRowWriter, RefusesWhatPngCannotHoldBeforeWritingAByte) {
    const Rgb palette[3] = {};
    struct Case {
        uint32_t width, height;
        int bits, colours;
    };
    // 0x80000000 is one more than 2^31 - 1, the largest side PNG allows; the last case has 3
    // colours where 1 bit can index only 2.
    const Case cases[] = {{0, 1, 4, 3}, {1, 0, 4, 3}, {0x80000000u, 1, 1, 2}, {1, 0x80000000u, 1, 2}, {1, 1, 1, 3}};
    for (const Case& c : cases) {
        bool wrote = false;
        EXPECT_THROW(PngRowWriter(c.width, c.height, c.bits, palette, c.colours, [&](const uint8_t*, size_t) { wrote = true; }),
                     PngLimitError)
            << c.width << "x" << c.height;
        EXPECT_FALSE(wrote);
    }
}

TEST(PngRowWriter, WillNotEndAPictureShortOfItsRowsOrTakeMore) {
    const Rgb palette[2] = {};
    std::vector<uint8_t> file;
    PngRowWriter png(8, 2, 1, palette, 2, [&](const uint8_t* d, size_t n) { file.insert(file.end(), d, d + n); });
    const uint8_t row = 0xA5;
    png.add_row(&row);
    // A refused finish() must leave the writer usable: the second row is still taken, and the
    // refused third does not spoil the file that is decoded at the end.
    EXPECT_THROW(png.finish(), std::logic_error);
    png.add_row(&row);
    EXPECT_THROW(png.add_row(&row), std::logic_error);
    png.finish();
    EXPECT_TRUE(testing::decode_png(file));
}

}  // namespace
}  // namespace fonedit
