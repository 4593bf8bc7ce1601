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

// How build draws an outline font, as its options ask; the defaults are
// its plain rendering: the em as wide as a Hanzi cell (or the font's
// line fitted to the ASCII cell), hinted, in 1 bit.
struct RenderControls {
    int size = 0;          // pixels of the em (or a bitmap font's strike); 0: as the cell wants
    int threshold = -1;    // 0-255: rendered in grey, a dot where the coverage is above it; -1: in 1 bit
    bool hinting = true;
    // Hinted, but a glyph whose hinted form loses strokes is drawn without
    // hinting (--hinting auto); either way such glyphs are told.
    bool auto_hinting = false;
    // Each hinted glyph also drawn without hinting, to tell the glyphs
    // whose hinting loses strokes. The second drawing nearly doubles the
    // cost of a build, so it is left out when the user asked for the hinted
    // forms as they stand (an explicit --hinting on); the default and
    // --hinting auto keep it.
    bool check_strokes = true;
    int embolden = 0;      // strokes thicker by this many 64ths of a dot, grown right and up
    // Which face of a collection (TTC, OTC) draws: its index or name (--face);
    // empty: the face whose name marks it Simplified Chinese (SC, CN, GB)
    // when `simplified_chinese` asks for one and there is one, else face 0.
    std::string face;
    bool simplified_chinese = false;

    // Controls that act on outlines alone, for which a font's own bitmap strikes are passed over.
    bool shape_outlines() const { return threshold >= 0 || !hinting || embolden > 0; }
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual const std::string& name() const = 0;
    // Whether the source draws outlines (which every control shapes) or
    // fixed bitmaps (which --size may only choose among, when it has several).
    virtual bool draws_outlines() const = 0;
    virtual bool takes_size() const = 0;
    // The face of a collection the source draws, "face 1 of 2: Noto Sans
    // CJK SC, Regular"; empty for a font of one face.
    virtual std::string face_used() const { return ""; }
    // Draws character cp into `cell` (already cleared, of the CellSpec's
    // size), on the source's common baseline and centred; false when the
    // source has no glyph for it.
    virtual bool render(char32_t cp, MonoBitmap& cell) = 0;
    // Whether the glyph render drew last lost strokes to the font's hinting
    // (stroke_check.h); under auto_hinting it was drawn without hinting.
    virtual bool hinting_broke() const { return false; }
    // An independent copy for another thread (sharing read-only data).
    virtual std::unique_ptr<GlyphSource> clone() const = 0;
};

// Opens a font by its file; a name ending in ".hex" is read as Unifont hex.
// Throws FonlibError when the file cannot be read or is not a font.
std::unique_ptr<GlyphSource> open_glyph_source(const std::string& path, const CellSpec& cell,
                                               const RenderControls& controls = {});

// The same, but read and opened only when a character is first asked of it
// (from any copy); the file is checked up front. Opening errors come then.
std::unique_ptr<GlyphSource> open_glyph_source_when_needed(const std::string& path, const CellSpec& cell,
                                                           const RenderControls& controls = {});

std::unique_ptr<GlyphSource> open_hex_source(const std::string& path, const CellSpec& cell);
std::unique_ptr<GlyphSource> open_freetype_source(const std::string& path, const CellSpec& cell,
                                                  const RenderControls& controls = {});

}  // namespace fonedit::fonlib
