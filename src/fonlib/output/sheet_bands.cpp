/*
 * Draws a sheet band by band and streams it out as a PNG, so the whole image is never held in
 * memory. write_sheet_bands splits the bands into chunks; BandChunks draws and deflates each chunk
 * independently, which lets ChunkPipeline make several at once. Finished segments wait in a map
 * until their turn, and the calling thread alone adds them to the PNG, in chunk order.
 */
#include "fonlib/output/sheet_bands.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/interrupts.h"
#include "format/png_encoder.h"
#include "format/png_writer.h"

namespace fonedit::fonlib {

void check_png_size(const SheetBands& bands, const std::string& advice) {
    constexpr long long kPngMost = 0x7FFFFFFF;
    // The later casts of both sides to uint32_t rely on this limit.
    if (bands.width > kPngMost || bands.height > kPngMost) {
        throw FonlibError("the sheet would be " + std::to_string(bands.width) + "x" + std::to_string(bands.height) +
                          " pixels, more than a PNG image holds (2147483647 a side); " + advice);
    }
}

namespace {

constexpr long long kChunkRows = 1024;  // rows a thread draws and deflates at a time, about
constexpr unsigned kMostThreads = 8;

// The sheet's bands in chunks of whole bands, each drawn, packed and
// deflated on its own into a segment of the PNG's stream.
class BandChunks {
public:
    BandChunks(const SheetBands& bands, const std::vector<Rgb>& palette, const DrawBand& draw)
        : bands_(bands), palette_(palette), draw_(draw), bits_(fewest_png_bits(static_cast<int>(palette.size()))) {
        const long long rest = std::max(0LL, bands.height - bands.first_rows);
        // The first band has its own height and the last may be short. With height 1000,
        // first_rows 40 and rows 100, 960 rows remain, giving 1 + 10 = 11 bands; at 10 bands a
        // chunk that makes 2 chunks.
        band_count_ = 1 + (rest + bands.rows - 1) / bands.rows;
        // Bands taller than kChunkRows still go one to a chunk.
        bands_a_chunk_ = std::max(1LL, kChunkRows / bands.rows);
    }
    long long chunks() const { return (band_count_ + bands_a_chunk_ - 1) / bands_a_chunk_; }
    int bits() const { return bits_; }

    struct Segment {
        RowDeflater deflated;
        uint32_t rows = 0;
        uint32_t crc = 0;  // of its IDAT chunk
    };
    // Runs on several threads at once: the image, row buffer and deflater are local, and the
    // members are only read. The draw callback is shared, so it must bear concurrent calls.
    std::unique_ptr<Segment> make(long long chunk) const {
        const uint32_t width = static_cast<uint32_t>(bands_.width);
        const size_t row_bytes = png_row_bytes(width, bits_);
        auto segment = std::make_unique<Segment>(Segment{RowDeflater(row_bytes + 1), 0, 0});
        std::vector<uint8_t> row(row_bytes + 1, 0);  // the filter byte, none, and the packed row
        // Sized for the taller kind of band; one buffer then serves the whole chunk, with height
        // set anew for each band.
        IndexedImage band(bands_.width, std::max(bands_.first_rows, bands_.rows), palette_);
        const long long first = chunk * bands_a_chunk_;
        for (long long b = first; b < band_count_ && b < first + bands_a_chunk_; ++b) {
            // In the example above, band 10 starts at 40 + 9 * 100 = 940 and is cut to the 60 rows
            // left.
            const long long top = b == 0 ? 0 : bands_.first_rows + (b - 1) * bands_.rows;
            band.height = static_cast<int>(std::min<long long>(b == 0 ? bands_.first_rows : bands_.rows, bands_.height - top));
            // The buffer still holds the previous band, and draw_ need not paint the background.
            std::fill_n(band.pixels.begin(), static_cast<size_t>(band.height) * width, uint8_t{0});
            draw_(band, top);
            for (int y = 0; y < band.height; ++y) {
                // The row buffer keeps its packed bytes between turns, so a repeated row can be
                // added again as it is. A band's first row has no predecessor in the image and is
                // always packed.
                const uint8_t* pixels = &band.pixels[static_cast<size_t>(y) * width];
                // A row as the one before it (a glyph's rows are drawn `scale` high) is packed already.
                if (y == 0 || std::memcmp(pixels, pixels - width, width) != 0) {
                    pack_png_row(pixels, width, bits_, row.data() + 1);
                }
                segment->deflated.add_row(row.data());
            }
            segment->rows += static_cast<uint32_t>(band.height);
        }
        segment->deflated.end_segment();
        // Computed here so that the checksum work is shared among the threads too.
        segment->crc = PngRowWriter::idat_crc(segment->deflated);
        return segment;
    }

private:
    const SheetBands& bands_;
    const std::vector<Rgb>& palette_;
    const DrawBand& draw_;
    int bits_;
    long long band_count_ = 0, bands_a_chunk_ = 1;
};

// Makes the chunks on up to kMostThreads threads, a few ahead of the one
// written, and hands them to `take` in order on the calling thread. What
// a chunk's drawing or `take` throws stops the threads and comes out here.
class ChunkPipeline {
public:
    // The window bounds the memory: at most two chunks a thread are in the making or waiting to be
    // written.
    ChunkPipeline(const BandChunks& chunks, unsigned threads) : chunks_(chunks), window_(2LL * threads) {
        // The threads start with the interrupts held, which keeps them
        // there: they come to the thread that writes the file.
        InterruptsHeld held;
        for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { work(); });
    }
    ~ChunkPipeline() {
        {
            // Set under the lock, so that a worker between testing its condition and going to
            // sleep cannot miss the wake-up. A worker busy with a chunk finishes it before the
            // join returns.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& w : workers_) w.join();
    }

    // Call at most once for each chunk, as a further call would wait for a chunk nobody makes. A
    // failure anywhere comes out at once, even when the chunk due is ready.
    std::unique_ptr<BandChunks::Segment> next() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return failure_ || made_.count(taken_) > 0; });
        if (failure_) std::rethrow_exception(failure_);
        std::unique_ptr<BandChunks::Segment> segment = std::move(made_[taken_]);
        // Moving taken_ on also moves the window, so waiting workers are woken.
        made_.erase(taken_++);
        changed_.notify_all();
        return segment;
    }

private:
    void work() {
        for (;;) {
            long long chunk;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // With 4 threads the window is 8: while chunk 3 is awaited, chunks 3 to 10 may be
                // started.
                changed_.wait(lock, [&] { return stop_ || failure_ || next_ >= chunks_.chunks() || next_ < taken_ + window_; });
                if (stop_ || failure_ || next_ >= chunks_.chunks()) return;
                chunk = next_++;
            }
            std::unique_ptr<BandChunks::Segment> segment;
            std::exception_ptr failure;
            // Drawing and deflating run without the lock. An exception must not leave the thread
            // function, which would terminate the program, so it is kept for next() to rethrow.
            try {
                segment = chunks_.make(chunk);
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(mutex_);
            // The first failure wins; later ones are dropped.
            if (failure && !failure_) failure_ = failure;
            if (segment) made_[chunk] = std::move(segment);
            changed_.notify_all();
        }
    }

    const BandChunks& chunks_;
    const long long window_;
    // Guards made_, next_, taken_, stop_ and failure_. The one condition serves both sides, hence
    // notify_all throughout.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<long long, std::unique_ptr<BandChunks::Segment>> made_;
    // next_ is the chunk a worker starts next, taken_ the one next() hands over next.
    long long next_ = 0, taken_ = 0;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> workers_;
};

}  // namespace

void write_sheet_bands(const SheetBands& bands, const std::vector<Rgb>& palette,
                       const std::function<void(const uint8_t*, size_t)>& sink, const DrawBand& draw) {
    check_png_size(bands, "");
    const BandChunks chunks(bands, palette, draw);
    PngRowWriter png(static_cast<uint32_t>(bands.width), static_cast<uint32_t>(bands.height), chunks.bits(),
                     palette.data(), static_cast<int>(palette.size()), sink);
    const long long count = chunks.chunks();
    // hardware_concurrency may return 0 when the number is unknown, which counts as one.
    const unsigned threads = static_cast<unsigned>(
        std::min<long long>({count, static_cast<long long>(std::max(1u, std::thread::hardware_concurrency())),
                             static_cast<long long>(kMostThreads)}));
    if (threads <= 1) {
        for (long long c = 0; c < count; ++c) {
            std::unique_ptr<BandChunks::Segment> segment = chunks.make(c);
            png.add_segment(segment->deflated, segment->rows, segment->crc);
        }
    } else {
        // Leaving this block, normally or by an exception from add_segment, joins the workers
        // while chunks is still alive.
        ChunkPipeline pipeline(chunks, threads);
        for (long long c = 0; c < count; ++c) {
            std::unique_ptr<BandChunks::Segment> segment = pipeline.next();
            png.add_segment(segment->deflated, segment->rows, segment->crc);
        }
    }
    png.finish();
}

}  // namespace fonedit::fonlib
