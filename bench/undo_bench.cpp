// Undo and redo on a 24x24 glyph: one step taken back or done again
// through the command (the views restored and repainted as Ctrl-Z and
// Ctrl-Y do), and through the history alone; and what 1,000 steps hold in
// memory, by the history's own count and by the heap's.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "bench_support.h"
#include "editor/edit_history.h"
#include "editor/geometry.h"
#include "editor/session_commands.h"
#include "editor/glyph_edits.h"

namespace fonedit::bench {
namespace {

constexpr int kSteps = 1000;

const SampleFonts& fonts() {
    static const SampleFonts shared;
    return shared;
}

// Ctrl-Z, Ctrl-Y and Space as their rows of the key table run them: the
// command on the session, then the repaint.
const CommandEntry kUndo{keys::kCtrlZ, commands::undo};
const CommandEntry kRedo{keys::kCtrlY, commands::redo};
const CommandEntry kSpace{keys::kSpace, commands::toggle_dot};

// 1,000 dots toggled with Space along the diagonals of the glyph, each a step.
void make_steps(ProgramProbe p, int count) {
    EditorState& s = p.state();
    for (int k = 0; k < count; ++k) {
        s.cursor_x = static_cast<int16_t>(k % s.width());
        s.cursor_y = static_cast<int16_t>((k / s.width() + k) % s.height());
        p.run_command(kSpace);
    }
}

// Ctrl-Z (undo) or Ctrl-Y (redo) as the command runs it, on a history of
// 1,000 steps; at its end the steps are walked back the other way, untimed.
void one_step(benchmark::State& state, bool undo) {
    OpenEditor editor(fonts(), kChs24);
    ProgramProbe p = editor.program();
    make_steps(p, kSteps);
    EditHistory& h = p.history();
    if (!undo)
        while (h.undo_steps() > 0) p.run_command(kUndo);
    for (auto _ : state) {
        if ((undo ? h.undo_steps() : h.redo_steps()) == 0) {
            state.PauseTiming();
            while ((undo ? h.redo_steps() : h.undo_steps()) > 0) undo ? p.run_command(kRedo) : p.run_command(kUndo);
            state.ResumeTiming();
        }
        undo ? p.run_command(kUndo) : p.run_command(kRedo);
        benchmark::DoNotOptimize(p.state().main_view.data());
    }
}

// The same through the history alone: the model's part without the repaint.
void one_history_step(benchmark::State& state, bool undo) {
    EditorState s;
    set_up_geometry(s, default_font_table()[kChs24], AuxView::kClear);
    EditHistory h;
    h.start();
    for (int k = 0; k < kSteps; ++k) {
        const EditStep step(h, s);
        edits::flip_dot(s.main_view, s.layout, {k % 24, (k / 24 + k) % 24});
    }
    if (!undo)
        while (h.undo(s)) {
        }
    for (auto _ : state) {
        if (!(undo ? h.undo(s) : h.redo(s))) {
            state.PauseTiming();
            while (undo ? h.redo(s) : h.undo(s)) {
            }
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(s.main_view.data());
    }
}

// 1,000 steps recorded in a fresh history each iteration: the time of a
// step's recording, and the memory they hold.
void thousand_steps(benchmark::State& state) {
    EditorState s;
    set_up_geometry(s, default_font_table()[kChs24], AuxView::kClear);
    std::size_t counted = 0;
    long heap = 0;
    for (auto _ : state) {
        const std::size_t heap_before = mallinfo2().uordblks;
        auto h = std::make_unique<EditHistory>();
        h->start();
        for (int k = 0; k < kSteps; ++k) {
            const EditStep step(*h, s);
            edits::flip_dot(s.main_view, s.layout, {k % 24, (k / 24 + k) % 24});
        }
        counted = h->memory_bytes();
        heap = static_cast<long>(mallinfo2().uordblks - heap_before);
        benchmark::DoNotOptimize(h.get());
    }
    state.counters["history_bytes"] = static_cast<double>(counted);
    state.counters["heap_bytes"] = static_cast<double>(heap);
    state.counters["heap_bytes_per_step"] = static_cast<double>(heap) / kSteps;
    state.SetItemsProcessed(state.iterations() * kSteps);
}

BENCHMARK_CAPTURE(one_step, undo, true)->Name("undo/24x24")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(one_step, redo, false)->Name("redo/24x24")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(one_history_step, undo, true)->Name("history_undo/24x24")->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(one_history_step, redo, false)->Name("history_redo/24x24")->Unit(benchmark::kNanosecond);
BENCHMARK(thousand_steps)->Name("history/1000_steps")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fonedit::bench
