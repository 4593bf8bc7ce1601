// The one repaint after an editing command: what the command returned it
// changed (editor/damage.h), drawn from the session as it now is.
#pragma once

#include "editor/damage.h"
#include "editor/editor_session.h"
#include "store/font_table.h"
#include "ui/color_scheme.h"
#include "ui/screen_layout.h"

namespace fonedit {

class LabelBand;

// Where a repaint goes: the surface behind the label band, the open
// library (its code and panel texts) and the colours.
struct PaintTarget {
    LabelBand& labels;
    const FontDescriptor& font;
    const ColorScheme& colours;
};

void paint(const Damage& damage, const EditorSession& session, const ScreenLayout& layout, const PaintTarget& to);

}  // namespace fonedit
