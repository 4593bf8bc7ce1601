/*
 * Turns the format reader's way of reporting a malformed font, an empty result beside a message,
 * into a thrown FonlibError.
 */
#include "fonlib/sources/hex_reader.h"

#include "fonlib/output/fonlib_error.h"

namespace fonedit::fonlib {

HexFont parse_hex(const std::string& text, const std::string& source_name) {
    std::string error;
    std::optional<HexFont> font = read_hex_font(text, source_name, &error);
    if (!font) throw FonlibError(error);
    // Moved out explicitly, since returning the dereferenced optional would copy the font.
    return std::move(*font);
}

HexIndex index_hex(const std::string& text, const std::string& source_name) {
    std::string error;
    std::optional<HexIndex> index = index_hex_font(text, source_name, &error);
    if (!index) throw FonlibError(error);
    return std::move(*index);
}

}  // namespace fonedit::fonlib
