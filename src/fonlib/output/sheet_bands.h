// Sheets too large to hold whole (the diff's), drawn a band of rows at a
// time and written as PNG rows as they come: the bands in chunks, each
// chunk drawn, packed and deflated on one of a few threads into a segment
// of the PNG's stream (format/row_deflate.h), the segments written in
// order by the calling thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "format/indexed_image.h"

namespace fonedit::fonlib {

// A sheet too tall to hold whole, drawn a band of rows at a time: the
// first band `first_rows` high, then each `rows` high, the last cut at
// the sheet's height.
struct SheetBands {
    int width = 0;
    long long height = 0;
    int first_rows = 0, rows = 0;
};
// Throws FonlibError, with `advice`, for a sheet larger than PNG holds.
void check_png_size(const SheetBands& bands, const std::string& advice);
// Draws each band with `draw`, given the band's image (its pixels all
// index 0, its height the band's) and the sheet row its first row is,
// and writes the rows as they come as a PNG of the fewest bits the
// palette needs to `sink`; memory stays a band whatever the height.
using DrawBand = std::function<void(IndexedImage& band, long long top)>;
void write_sheet_bands(const SheetBands& bands, const std::vector<Rgb>& palette,
                       const std::function<void(const uint8_t*, size_t)>& sink, const DrawBand& draw);

}  // namespace fonedit::fonlib
