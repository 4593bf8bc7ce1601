// Shared pieces of the benchmarks: a font directory of real sample
// libraries (CHS16 with its continuation file), a headless program with one
// of them open, and the floors the measured work is compared against.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "floor_timing.h"
#include "store/font_table.h"
#include "support/library_editor.h"

namespace fonedit::bench {

// A temporary copy of the sample libraries CHS16.FON, ASC12x24.FON and
// CHS24.FON, with a CHS16.AUX of 658 records so that CHS16 holds all 8,836
// glyphs of zones 1 to 94 (its records are real glyphs from CHS16.FON).
class SampleFonts {
public:
    SampleFonts();
    const std::string& dir() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

private:
    testing::TempDir dir_;
};

// A headless program on the sample fonts with one library open in the
// editor, as the font list leaves it (no key read yet).
struct OpenEditor : testing::LibraryEditor {
    OpenEditor(const SampleFonts& fonts, int font_index) : LibraryEditor(fonts.dir(), Settings{}) { open(font_index); }
};

// A key script of `count` presses of one key.
std::vector<ScriptEvent> repeated_key(KeyCode key, int count, uint8_t shift = 0);

// ---- floors

// One record read the bare way: open, seek, read, close.
long bare_read(const std::string& path, long offset, uint8_t* out, std::size_t count);

// The least pixel work of a redraw, as plain memsets into a 640x480 byte
// buffer: every rectangle, line and band the redraw must write, each once.
class PixelFloor {
public:
    PixelFloor() : pixels_(640 * 480, 0) {}
    void fill(int x1, int y1, int x2, int y2, uint8_t colour);  // corners inclusive
    void border(int x1, int y1, int x2, int y2, uint8_t colour);
    void pixel(int x, int y, uint8_t colour) { pixels_[static_cast<std::size_t>(y) * 640 + x] = colour; }
    const uint8_t* data() const { return pixels_.data(); }

    // The grid with its lines and set cells, and the main preview.
    void grid_and_preview(const EditorState& s, const ColorScheme& c);
    // redraw_views: the above and the glyph-code band.
    void views(const EditorState& s, const ColorScheme& c);
    // redraw_all: the whole screen cleared, the label bands, the pane with
    // its pattern and frames, the views, the aux preview and the cursor.
    void all(const EditorState& s, const ColorScheme& c);

private:
    void preview(const EditorState& s, const GlyphBitmap& bitmap, int px, int py, const ColorScheme& c);
    void text_band(int row, int left_col, int right_col, uint8_t colour);
    std::vector<uint8_t> pixels_;
};

}  // namespace fonedit::bench
