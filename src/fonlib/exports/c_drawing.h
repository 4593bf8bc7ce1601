// The C a firmware draws text with, written into every C export by
// character: the dot of a glyph in the export's order, a UTF-8 decoder
// that passes over bad bytes one at a time, and NAME_draw_utf8().
#pragma once

#include <string>

#include "fonlib/exports/glyph_scan.h"

namespace fonedit::fonlib {

struct CDrawNames {
    std::string id;                // the export's --name: "chs16"
    std::string macros;            // its upper case: "CHS16"
    std::string ref;               // a glyph's type, ready for a name: "chs16_ref ", "const uint8_t *"
    std::string helper_storage;    // of NAME_dot and NAME_utf8_next: "static inline " or "static "
    std::string function_storage;  // of NAME_draw_utf8: "static inline " or ""
};

// "int NAME_draw_utf8(const char *text, int x, int y, void (*plot)(...), void *ctx)"
std::string c_draw_signature(const std::string& id);

// NAME_dot, NAME_utf8_next and NAME_draw_utf8. `find_glyph` is the C that,
// for the character `c` (a long), sets `glyph` and `width`, or advances `x`
// past a character the export lacks and continues; `missing_advance`
// names that advance in the comment.
std::string c_drawing(const CDrawNames& n, const ScanOrder& order, const std::string& find_glyph,
                      const std::string& missing_advance);

}  // namespace fonedit::fonlib
