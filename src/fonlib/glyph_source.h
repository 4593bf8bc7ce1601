// Where the glyphs of a new library come from: a TrueType, OpenType, BDF
// or PCF font through FreeType, or a Unifont .hex file.
#pragma once

#include <memory>
#include <string>

#include "format/mono_bitmap.h"

namespace fonedit::fonlib {

// The cell a source renders into.
struct CellSpec {
    int width = 16;
    int height = 16;
    bool full_width = true;  // Hanzi libraries: one em per cell; the ASCII library: half an em
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual const std::string& name() const = 0;
    // Draws character cp into `cell` (already cleared, of the CellSpec's
    // size), on the source's common baseline and centred; false when the
    // source has no glyph for it.
    virtual bool render(char32_t cp, MonoBitmap& cell) = 0;
    // An independent copy for another thread (sharing read-only data).
    virtual std::unique_ptr<GlyphSource> clone() const = 0;
};

// Opens a font by its file; a name ending in ".hex" is read as Unifont hex.
// Throws FonlibError when the file cannot be read or is not a font.
std::unique_ptr<GlyphSource> open_glyph_source(const std::string& path, const CellSpec& cell);

std::unique_ptr<GlyphSource> open_hex_source(const std::string& path, const CellSpec& cell);
std::unique_ptr<GlyphSource> open_freetype_source(const std::string& path, const CellSpec& cell);

}  // namespace fonedit::fonlib
