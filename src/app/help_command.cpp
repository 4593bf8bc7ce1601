// F1: the help screen until a key, then the editing screen again. PgDn or
// F1 on the first page turns to the second, PgUp there back to the first;
// every other key, on either page, ends the help.
#include "app/program.h"

namespace fonedit {

namespace {

// The page a key turns to, or nullopt when the key ends the help.
std::optional<HelpPage> page_after(HelpPage shown, KeyCode key) {
    if (shown == HelpPage::kFirst && (key == keys::kPgDn || key == keys::kF1)) return HelpPage::kMore;
    if (shown == HelpPage::kMore && key == keys::kPgUp) return HelpPage::kFirst;
    return std::nullopt;
}

}  // namespace

void Program::show_help() {
    std::optional<HelpPage> page = HelpPage::kFirst;
    while (page) {
        draw_help(labels_, colours_, *page);
        page = page_after(*page, read_key());
    }
    redraw_all();
}

}  // namespace fonedit
