/*
 * Builds the C source of a text-drawing function as strings to be placed in an exported font. The
 * generated code decodes UTF-8 a character at a time, runs a lookup supplied by the caller to find
 * the glyph, tests each dot and calls a plot callback for the set ones. The dot test follows the
 * export's scan order, bit order and inversion, so it must be given the same order the glyph bytes
 * were written in.
 */
#include "fonlib/exports/c_drawing.h"

namespace fonedit::fonlib {

namespace {

// Whether a dot of a glyph is set, read as the export's order lays it.
std::string dot_function(const CDrawNames& n, const ScanOrder& order) {
    const std::string line = n.macros + "_LINE_BYTES";
    // Completes "unsigned byte = " in the generated C, and so declares bit in the same statement.
    // In page order with a width of 16, dot (3, 10) is in byte 10 / 8 * 16 + 3 = 19, bit 2.
    std::string place;
    switch (order.scan) {
        case Scan::kRow: place = "(unsigned)y * " + line + " + (unsigned)x / 8u, bit = (unsigned)x % 8u"; break;
        case Scan::kColumn: place = "(unsigned)x * " + line + " + (unsigned)y / 8u, bit = (unsigned)y % 8u"; break;
        case Scan::kPage: place = "(unsigned)y / 8u * " + n.macros + "_WIDTH + (unsigned)x, bit = (unsigned)y % 8u"; break;
    }
    // With the highest bit first, the bit number is counted from the other end: bit 2 is shifted
    // down by 7 - 2 = 5.
    return "\n/* Whether dot (x, y) of a glyph is set. */\n" + n.helper_storage + "int " + n.id + "_dot(" + n.ref +
           "glyph, int x, int y)\n{\n    unsigned byte = " + place + ";\n    int on = (" + n.macros +
           "_READ_BYTE(glyph + byte) >> " + (order.lsb_first ? "bit" : "(7u - bit)") + ") & 1;\n    return " +
           (order.inverted ? "!on" : "on") + ";\n}\n";
}

// The shortest form only: no overlong sequence, surrogate or value past U+10FFFF.
std::string utf8_decoder(const CDrawNames& n) {
    // The generated code steps one byte on before any check, so each failure moves exactly that
    // far. The end mark is no continuation byte, so a cut sequence stops there and is not read
    // past. For E4 B8 AD, c goes 0x4, 0x138, 0x4E2D, and the text moves three bytes.
    return "\n/* The character at *text, which moves past it; -1, moving one byte on, where the bytes are no UTF-8. */\n" +
           n.helper_storage + "long " + n.id + "_utf8_next(const char **text)\n{\n"
           "    const unsigned char *p = (const unsigned char *)*text;\n    unsigned long c;\n    int n, i;\n"
           "    *text += 1;\n    if (p[0] < 0x80u) return (long)p[0];\n"
           "    if (p[0] >= 0xC2u && p[0] <= 0xDFu) {\n        n = 1;\n        c = p[0] & 0x1Fu;\n"
           "    } else if (p[0] >= 0xE0u && p[0] <= 0xEFu) {\n        n = 2;\n        c = p[0] & 0x0Fu;\n"
           "    } else if (p[0] >= 0xF0u && p[0] <= 0xF4u) {\n        n = 3;\n        c = p[0] & 0x07u;\n"
           "    } else {\n        return -1;\n    }\n"
           "    for (i = 1; i <= n; ++i) {\n        if ((p[i] & 0xC0u) != 0x80u) return -1;\n"
           "        c = c << 6 | (p[i] & 0x3Fu);\n    }\n"
           "    if ((n == 2 && c < 0x800ul) || (n == 3 && (c < 0x10000ul || c > 0x10FFFFul)) || (c >= 0xD800ul && c <= 0xDFFFul)) {\n"
           "        return -1;\n    }\n    *text += n;\n    return (long)c;\n}\n";
}

}  // namespace

// c_drawing puts the body after this same string, so a declaration made from it matches the
// definition.
std::string c_draw_signature(const std::string& id) {
    return "int " + id + "_draw_utf8(const char *text, int x, int y, void (*plot)(int x, int y, void *ctx), void *ctx)";
}

std::string c_drawing(const CDrawNames& n, const ScanOrder& order, const std::string& find_glyph,
                      const std::string& missing_advance) {
    std::string s = dot_function(n, order) + utf8_decoder(n);
    s += "\n/* Draws UTF-8 text with its top left at (x, y), calling plot for each set dot; each glyph advances x by\n"
         " * its width, a character the export lacks by " + missing_advance +
         ", and bytes that are no UTF-8 are passed over\n * one at a time. Returns the x reached. */\n";
    s += n.function_storage + c_draw_signature(n.id) + "\n{\n    while (*text) {\n        long c = " + n.id +
         "_utf8_next(&text);\n        " + n.ref + "glyph;\n        int width, gx, gy;\n        if (c < 0) continue;\n";
    // Pasted into the loop as C code: it must set both glyph and width from c, which are declared
    // without values, or advance x and continue when the character is lacking.
    s += find_glyph;
    s += "        for (gy = 0; gy < " + n.macros + "_HEIGHT; ++gy) {\n            for (gx = 0; gx < width; ++gx) {\n"
         "                if (" + n.id + "_dot(glyph, gx, gy)) plot(x + gx, y + gy, ctx);\n            }\n        }\n"
         "        x += width;\n    }\n    return x;\n}\n";
    return s;
}

}  // namespace fonedit::fonlib
