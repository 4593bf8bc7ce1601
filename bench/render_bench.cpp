// The full and the partial redraw of the editing screen for each glyph
// size, each beside the memsets of the pixels it must write at least.
#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace fonedit::bench {
namespace {

struct GlyphSize {
    const char* name;
    int font_index;
    int32_t glyph_index;  // a glyph with a typical number of dots
};

// 啊 (zone 16, position 1) in the Hanzi libraries, 'W' in the ASCII one.
constexpr GlyphSize kSizes[] = {
    {"16x16", kChs16, 15 * kZoneSize},
    {"12x24", kAsc12x24, 'W'},
    {"24x24", kChs24, 0},
};

// The editor on that glyph, with the same glyph in the aux view.
struct RedrawSetup {
    explicit RedrawSetup(const GlyphSize& size) : editor(fonts(), size.font_index) {
        ProgramProbe p = editor.program();
        p.state().glyph_index = size.glyph_index;
        p.read_glyph(size.glyph_index);
        p.state().aux_view = p.state().main_view;
        p.state().cursor_x = 3;
        p.state().cursor_y = 5;
    }
    static const SampleFonts& fonts() {
        static const SampleFonts shared;
        return shared;
    }
    int set_dots() {
        const EditorState& s = editor.program().state();
        int n = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) n += s.dot(s.main_view, x, y);
        return n;
    }
    OpenEditor editor;
};

// A redraw, and in turn with it the memsets of the pixels it must write.
template <void (ProgramProbe::*Redraw)() const, void (PixelFloor::*Floor)(const EditorState&, const ColorScheme&)>
void redraw(benchmark::State& state, const GlyphSize& size) {
    RedrawSetup setup(size);
    ProgramProbe p = setup.editor.program();
    PixelFloor floor;
    measure_against_floor(
        state,
        [&] {
            (p.*Redraw)();
            benchmark::DoNotOptimize(p.surface().pixels());
            benchmark::ClobberMemory();
        },
        [&] {
            (floor.*Floor)(p.state(), p.colours());
            benchmark::DoNotOptimize(floor.data());
            benchmark::ClobberMemory();
        });
    state.counters["set_dots"] = setup.set_dots();
}

const bool registered = [] {
    for (const GlyphSize& size : kSizes) {
        const std::string all = std::string("redraw_all/") + size.name;
        const std::string views = std::string("redraw_views/") + size.name;
        benchmark::RegisterBenchmark(all.c_str(), redraw<&ProgramProbe::redraw_all, &PixelFloor::all>, size)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(views.c_str(), redraw<&ProgramProbe::redraw_views, &PixelFloor::views>, size)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace fonedit::bench
