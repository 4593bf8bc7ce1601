// The editor at work: one key's handling through the editor loop, the
// move to the next glyph with its file read, and a whole pass of PgDn
// through CHS16 and CHS16.AUX, the last two beside the bare reads of the
// same records.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench_support.h"

namespace fonedit::bench {
namespace {

const SampleFonts& fonts() {
    static const SampleFonts shared;
    return shared;
}

// One pass of the editor loop per iteration: the key's wait, its command
// and the cursor shown again, on a 24x24 glyph.
void key_handling(benchmark::State& state, KeyCode key) {
    OpenEditor editor(fonts(), kChs24);
    ProgramProbe p = editor.program();
    const std::vector<ScriptEvent> one_key = repeated_key(key, 1);
    for (auto _ : state) {
        editor.rig().input.append(one_key);
        benchmark::DoNotOptimize(p.handle_next_key());
    }
}

// next_glyph as PgDn calls it, through CHS16 and on into CHS16.AUX, in
// turn with the bare read of the same record.
void next_glyph(benchmark::State& state) {
    OpenEditor editor(fonts(), kChs16);
    ProgramProbe p = editor.program();
    const std::string fon = fonts().file("CHS16.FON"), aux = fonts().file("CHS16.AUX");
    uint8_t record[32];
    measure_against_floor(
        state,
        [&] {
            p.next_glyph();
            benchmark::DoNotOptimize(p.state().main_view.data());
        },
        [&] {
            const int index = p.state().glyph_index;
            if (index < kChs16MainRecords)
                benchmark::DoNotOptimize(bare_read(fon, index * 32L, record, sizeof record));
            else
                benchmark::DoNotOptimize(bare_read(aux, (index - kChs16MainRecords) * 32L, record, sizeof record));
        });
}

// A library for a pass of PgDn through all of its glyphs: its records in
// order, the last press wrapping back to the first.
struct PassLibrary {
    int font_index;
    const char* file;
    int record_bytes;
    int records;
};

constexpr PassLibrary kChs16Pass{kChs16, "CHS16.FON", 32, kChs16AllRecords};
constexpr PassLibrary kChs24Pass{kChs24, "CHS24.FON", 72, 6768};
constexpr PassLibrary kAsciiPass{kAsc12x24, "ASC12x24.FON", 36, 256};

// The records of a pass read the bare way, in the same order.
void bare_pass(const PassLibrary& library) {
    const std::string main_file = fonts().file(library.file), aux = fonts().file("CHS16.AUX");
    const bool continued = library.font_index == kChs16;
    uint8_t record[72];
    const auto bytes = static_cast<std::size_t>(library.record_bytes);
    for (int i = 1; i <= library.records; ++i) {
        const long index = i == library.records ? 0 : i;
        if (continued && index >= kChs16MainRecords)
            benchmark::DoNotOptimize(bare_read(aux, (index - kChs16MainRecords) * library.record_bytes, record, bytes));
        else
            benchmark::DoNotOptimize(bare_read(main_file, index * library.record_bytes, record, bytes));
    }
}

// Every glyph once through the editor loop, back to the first (for CHS16
// all 8,836, through CHS16.FON and on into CHS16.AUX), in turn with the
// bare reads of the same records.
void glyph_pass(benchmark::State& state, const PassLibrary& library) {
    OpenEditor editor(fonts(), library.font_index);
    ProgramProbe p = editor.program();
    if (p.font().glyph_count != library.records) {
        state.SkipWithError("the sample library has another number of glyphs");
        return;
    }
    const std::vector<ScriptEvent> pass = repeated_key(keys::kPgDn, library.records);
    measure_against_floor(
        state, [&] { editor.rig().input.append(pass); },
        [&] {
            for (int i = 0; i < library.records; ++i) p.handle_next_key();
        },
        [&] { bare_pass(library); });
    if (p.state().glyph_index != 0) state.SkipWithError("the pass did not come back to the first glyph");
    state.SetItemsProcessed(state.iterations() * library.records);
}

void register_passes() {
    const std::pair<const char*, const PassLibrary*> passes[] = {
        {"glyph_pass/chs16_8836", &kChs16Pass},
        {"glyph_pass/chs24_6768", &kChs24Pass},
        {"glyph_pass/asc12x24_256", &kAsciiPass},
    };
    for (const auto& [name, library] : passes) {
        const PassLibrary lib = *library;
        benchmark::RegisterBenchmark(name, [lib](benchmark::State& s) { glyph_pass(s, lib); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

const bool passes_registered = (register_passes(), true);

BENCHMARK_CAPTURE(key_handling, toggle_dot, keys::kSpace)->Name("key/toggle_dot")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(key_handling, arrow_right, keys::kRight)->Name("key/arrow_right")->Unit(benchmark::kMicrosecond);
BENCHMARK(next_glyph)->Name("next_glyph")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fonedit::bench
