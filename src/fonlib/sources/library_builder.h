// Renders every record of a library from a list of fonts: the first font
// that has a character draws it, so later fonts fill what earlier ones lack.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fonlib/sources/glyph_source.h"
#include "fonlib/library/library.h"

namespace fonedit::fonlib {

struct BuildSummary {
    int characters = 0;                 // records whose code holds a character
    std::vector<int> from_source;       // characters drawn by each font, in order
    std::vector<std::string> missing;   // "16-01 U+554A 啊" for each character no font has
    int cut_by_offset = 0;              // glyphs that lost dots past the cell's edge to the offset
    // For each font in order, "置" for each glyph it drew whose hinted form lost strokes.
    std::vector<std::vector<std::string>> broken_by_hinting;
    int from_fallbacks() const;
    int rendered() const;
};

struct BuildResult {
    Library library;
    BuildSummary summary;
};

using ProgressFn = std::function<void(int done, int total)>;

struct BuildOptions {
    int threads = 0;       // 0: one per processor
    ProgressFn progress;   // called from the calling thread only
    int offset_x = 0;      // every glyph moved this many dots right
    int offset_y = 0;      // and down, after it is placed in the cell
};

// The cell a library's glyphs are drawn into.
CellSpec cell_of(const LibraryKind& kind);

BuildResult build_library(const LibraryKind& kind, const std::vector<std::unique_ptr<GlyphSource>>& sources,
                          const BuildOptions& options);

}  // namespace fonedit::fonlib
