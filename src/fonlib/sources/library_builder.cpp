/*
 * Builds a library by drawing each of its characters from the first font that has it, on several
 * threads. Workers draw chunks of records from a shared counter, each through its own clones of
 * the sources, and write straight into the library's bytes. The calling thread meanwhile reports
 * progress, then joins the workers, rethrows the first error if there was one, and only then
 * counts up the outcome.
 */
#include "fonlib/sources/library_builder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <numeric>
#include <thread>

#include "format/utf8.h"

namespace fonedit::fonlib {

namespace {

constexpr int kChunk = 64;  // records a worker takes at a time

// The two counters are atomic and used without the lock; running and error are touched by workers
// only under the mutex.
struct Shared {
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
    std::exception_ptr error;
};

// Per record: which source drew it, -1 missing, -2 no character there.
constexpr int kMissing = -1;
constexpr int kNoCharacter = -2;

// Flags are bytes and not vector<bool>, whose packed bits would make workers on neighbouring
// records write the same memory.
struct Drawn {
    std::vector<int> by;            // per record, as above
    std::vector<uint8_t> cut;       // per record: the offset moved dots out of the cell
    std::vector<uint8_t> broke;     // per record: its font's hinting lost strokes of it
};

// The glyph moved by the offset; true when dots fell out of the cell.
bool move_glyph(MonoBitmap& glyph, const BuildOptions& options) {
    if (options.offset_x == 0 && options.offset_y == 0) return false;
    MonoBitmap moved(glyph.width, glyph.height);
    blit(glyph, moved, options.offset_x, options.offset_y);
    // Fewer dots after the move means some left the cell: with an x offset of 1, a dot in the last
    // column is lost.
    const bool cut = dot_count(moved) != dot_count(glyph);
    glyph = std::move(moved);
    return cut;
}

void render_records(std::vector<std::unique_ptr<GlyphSource>> sources, Library& library, Drawn& drawn,
                    const BuildOptions& options, Shared& shared) {
    std::vector<int>& drawn_by = drawn.by;
    const LibraryKind& kind = library.kind;
    const CellSpec cell = cell_of(kind);
    const int total = library.record_count();
    for (;;) {
        // Each call hands out a range no other worker gets, 0 to 63, then 64 to 127, so records
        // are written without a lock.
        int first = shared.next.fetch_add(kChunk);
        if (first >= total) break;
        int last = std::min(total, first + kChunk);
        for (int r = first; r < last; ++r) {
            char32_t cp = library.code_point(r);
            drawn_by[r] = kNoCharacter;
            if (cp == 0 || is_private_use(cp)) continue;  // unassigned, or a user zone: left empty
            drawn_by[r] = kMissing;
            for (size_t s = 0; s < sources.size(); ++s) {
                // A fresh cell for each source, because render expects a cleared one.
                MonoBitmap glyph(cell.width, cell.height);
                if (!sources[s]->render(cp, glyph)) continue;
                // Tells of the glyph drawn last, so it must be asked before this source renders
                // again.
                drawn.broke[r] = sources[s]->hinting_broke();
                drawn.cut[r] = move_glyph(glyph, options);
                std::vector<uint8_t> record = pack_record(glyph, kind.layout());
                std::copy(record.begin(), record.end(), library.data.begin() + static_cast<ptrdiff_t>(r) * kind.record_bytes());
                drawn_by[r] = static_cast<int>(s);
                break;
            }
        }
        // Added after the chunk is drawn, so progress never runs ahead of the work.
        shared.done.fetch_add(last - first);
    }
}

BuildSummary summarise(const Library& library, const Drawn& drawn, size_t source_count) {
    const std::vector<int>& drawn_by = drawn.by;
    BuildSummary summary;
    summary.from_source.assign(source_count, 0);
    summary.broken_by_hinting.resize(source_count);
    summary.cut_by_offset = static_cast<int>(std::count(drawn.cut.begin(), drawn.cut.end(), 1));
    for (int r = 0; r < library.record_count(); ++r) {
        if (drawn_by[r] == kNoCharacter) continue;
        ++summary.characters;
        if (drawn_by[r] >= 0) {
            ++summary.from_source[drawn_by[r]];
            if (drawn.broke[r]) summary.broken_by_hinting[drawn_by[r]].push_back(utf8_of(library.code_point(r)));
            continue;
        }
        char32_t cp = library.code_point(r);
        char code[16];
        // At least four digits, as in U+4E00, and more where the code needs them.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        summary.missing.push_back(library.code_label(r) + " " + code + " " + utf8_of(cp));
    }
    return summary;
}

}  // namespace

int BuildSummary::from_fallbacks() const {
    // The first source is the main font: counts of 7000, 30 and 2 give 32 here and 7032 from
    // rendered.
    return from_source.size() < 2 ? 0 : std::accumulate(from_source.begin() + 1, from_source.end(), 0);
}

int BuildSummary::rendered() const { return std::accumulate(from_source.begin(), from_source.end(), 0); }

CellSpec cell_of(const LibraryKind& kind) {
    return CellSpec{kind.font.width, kind.font.height, kind.chinese()};
}

BuildResult build_library(const LibraryKind& kind, const std::vector<std::unique_ptr<GlyphSource>>& sources,
                          const BuildOptions& options) {
    BuildResult result;
    result.library.kind = kind;
    // Zeroed so that a record nobody draws stays blank.
    result.library.data.assign(static_cast<size_t>(kind.build_records) * kind.record_bytes(), 0);
    Drawn drawn{std::vector<int>(static_cast<size_t>(kind.build_records), kNoCharacter),
                std::vector<uint8_t>(static_cast<size_t>(kind.build_records), 0),
                std::vector<uint8_t>(static_cast<size_t>(kind.build_records), 0)};

    int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
    // Clamped to at least one, as hardware_concurrency may return 0, and to one per full chunk:
    // 640 records get at most 10 threads.
    threads = std::clamp(threads, 1, std::max(1, kind.build_records / kChunk));

    Shared shared;
    // Set before any thread starts, so an early finisher cannot bring it to 0 while others are
    // still to come.
    shared.running = threads;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        std::vector<std::unique_ptr<GlyphSource>> own;
        // Cloned because render is not const: a source may keep state between glyphs.
        for (const auto& s : sources) own.push_back(s->clone());
        workers.emplace_back([&shared, &result, &drawn, &options, own = std::move(own)]() mutable {
            try {
                render_records(std::move(own), result.library, drawn, options, shared);
            } catch (...) {
                // An exception leaving a thread would end the program, so the first is kept for
                // the caller.
                std::lock_guard<std::mutex> lock(shared.mutex);
                if (!shared.error) shared.error = std::current_exception();
                // Beyond the record count, so the others finish the chunk in hand and find no
                // more.
                shared.next = 1 << 30;  // stop the others early
            }
            std::lock_guard<std::mutex> lock(shared.mutex);
            --shared.running;
            shared.finished.notify_all();
        });
    }
    {
        std::unique_lock<std::mutex> lock(shared.mutex);
        while (shared.running > 0) {
            if (options.progress) options.progress(shared.done.load(), kind.build_records);
            // The timeout renews the progress report even when no worker has finished.
            shared.finished.wait_for(lock, std::chrono::milliseconds(40));
        }
    }
    for (auto& w : workers) w.join();
    if (shared.error) std::rethrow_exception(shared.error);
    // The loop can end before it has reported the full count.
    if (options.progress) options.progress(kind.build_records, kind.build_records);
    result.summary = summarise(result.library, drawn, sources.size());
    return result;
}

}  // namespace fonedit::fonlib
