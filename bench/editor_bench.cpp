// The editor at work: one key's handling through the editor loop, the
// move to the next glyph with its file read, and a whole pass of PgDn
// through CHS16 and CHS16.AUX, the last two beside the bare reads of the
// same records.
#include <benchmark/benchmark.h>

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
    Program& p = editor.program();
    const std::vector<ScriptEvent> one_key = repeated_key(key, 1);
    for (auto _ : state) {
        editor.rig->input.append(one_key);
        benchmark::DoNotOptimize(p.handle_next_key());
    }
}

// next_glyph as PgDn calls it, through CHS16 and on into CHS16.AUX.
void next_glyph(benchmark::State& state) {
    OpenEditor editor(fonts(), kChs16);
    Program& p = editor.program();
    for (auto _ : state) {
        p.next_glyph();
        benchmark::DoNotOptimize(p.state_.main_view.data());
    }
}

// The bare read of the record next_glyph reads.
void next_glyph_floor(benchmark::State& state) {
    const std::string fon = fonts().file("CHS16.FON"), aux = fonts().file("CHS16.AUX");
    uint8_t record[32];
    int index = 0;
    for (auto _ : state) {
        index = index + 1 == kChs16AllRecords ? 0 : index + 1;
        if (index < kChs16MainRecords)
            benchmark::DoNotOptimize(bare_read(fon, index * 32L, record, sizeof record));
        else
            benchmark::DoNotOptimize(bare_read(aux, (index - kChs16MainRecords) * 32L, record, sizeof record));
    }
}

// 8,836 presses of PgDn through the editor loop: every glyph of CHS16 and
// CHS16.AUX once, back to the first.
void glyph_pass(benchmark::State& state) {
    OpenEditor editor(fonts(), kChs16);
    Program& p = editor.program();
    const std::vector<ScriptEvent> pass = repeated_key(keys::kPgDn, kChs16AllRecords);
    for (auto _ : state) {
        state.PauseTiming();
        editor.rig->input.append(pass);
        state.ResumeTiming();
        for (int i = 0; i < kChs16AllRecords; ++i) p.handle_next_key();
    }
    if (p.state_.glyph_index != 0) state.SkipWithError("the pass did not come back to the first glyph");
    state.SetItemsProcessed(state.iterations() * kChs16AllRecords);
}

void glyph_pass_floor(benchmark::State& state) {
    const std::string fon = fonts().file("CHS16.FON"), aux = fonts().file("CHS16.AUX");
    uint8_t record[32];
    for (auto _ : state) {
        for (int i = 1; i <= kChs16AllRecords; ++i) {
            const int index = i == kChs16AllRecords ? 0 : i;
            if (index < kChs16MainRecords)
                benchmark::DoNotOptimize(bare_read(fon, index * 32L, record, sizeof record));
            else
                benchmark::DoNotOptimize(bare_read(aux, (index - kChs16MainRecords) * 32L, record, sizeof record));
        }
    }
    state.SetItemsProcessed(state.iterations() * kChs16AllRecords);
}

BENCHMARK_CAPTURE(key_handling, toggle_dot, keys::kSpace)->Name("key/toggle_dot")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(key_handling, arrow_right, keys::kRight)->Name("key/arrow_right")->Unit(benchmark::kMicrosecond);
BENCHMARK(next_glyph)->Name("next_glyph")->Unit(benchmark::kMicrosecond);
BENCHMARK(next_glyph_floor)->Name("next_glyph/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(glyph_pass)->Name("glyph_pass/chs16_8836")->Unit(benchmark::kMillisecond);
BENCHMARK(glyph_pass_floor)->Name("glyph_pass/chs16_8836/floor")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fonedit::bench
