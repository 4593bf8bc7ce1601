// Whether a font's hinting broke a glyph: at small sizes some fonts'
// hinting snaps a thin stroke onto a row or column it then leaves empty,
// so strokes go missing and characters fall apart. Build compares each
// hinted glyph with the same glyph drawn from the outline alone.
#pragma once

#include "format/mono_bitmap.h"

namespace fonedit::fonlib {

// True when the hinted form lost a stroke the unhinted one has (a run of
// at least three dots across or down with no half of it in the hinted form
// on its line or the next one either side) and has less ink overall.
bool hinting_lost_strokes(const MonoBitmap& hinted, const MonoBitmap& unhinted);

}  // namespace fonedit::fonlib
