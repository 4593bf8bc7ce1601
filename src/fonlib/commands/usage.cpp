/*
 * Holds the help text as one constant string. The dispatcher prints it to standard output when
 * help is asked for, and to standard error when the command is absent or unknown; subcommands add
 * it to the message of an error about wrong operands. Nothing reads options out of it, so a change
 * to the options a subcommand parses, to a default or to an exit status has to be made here by
 * hand as well.
 */
#include "fonlib/commands/commands.h"

namespace fonedit::fonlib {

// A const array at namespace scope is local to its source file in C++ unless declared extern
// before; the declaration in commands.h does that, so without that include the other files would
// not link. The adjacent literals join into one string with nothing put between them, which is why
// each line carries its own line break.
const char kUsage[] =
    "usage: fonlib build KIND --font FILE [--font FALLBACK ...] -o PATH [--force] [--threads N] [--quiet]\n"
    "                    [--face N|NAME] [--size PIXELS] [--offset X,Y] [--threshold N]\n"
    "                    [--hinting auto|on|off] [--no-hinting] [--embolden N]\n"
    "       fonlib export PATH --format png|bdf|hex|hbf|c|index|u8g2|lvgl|lvgl-bin [-o OUT] [--zones A-B] [--scale N]\n"
    "                     [--kind KIND] [--with SOURCE ...] [--chars TEXT | --chars-file FILE] [--allow-missing]\n"
    "                     BDF: [--encoding gb2312|unicode]\n"
    "                     C: [--scan row|column|page] [--bit msb|lsb] [--invert] [--name IDENT] [--progmem]\n"
    "                        [--max-array BYTES] [--header FILE.h] [--comment-dots]\n"
    "                     index: [--name IDENT] [--binary FILE.idx]\n"
    "                     u8g2: [--name IDENT] [--max-array BYTES]   lvgl: [--name IDENT]   lvgl-bin\n"
    "       fonlib import PATH --from FILE [--zones A-B] [--kind KIND] [--lock-wait SECONDS]\n"
    "       fonlib info PATH [--kind KIND]\n"
    "       fonlib render LIBRARY TEXT -o FILE.png [--scale N] [--ascii ASC12x24.FON | --with SOURCE ...] [--kind KIND]\n"
    "                     (default scale: a line at least 48 pixels high)\n"
    "       fonlib diff A B [-o FILE.png] [--scale N] [--kind KIND]\n"
    "\n"
    "KIND is one of CHS16, ASC12x24, CHA24, CHS24, CHK24, CHH24, CHF24 (or CHS16.AUX).\n"
    "Fonts: TrueType, OpenType, TTC, BDF or PCF (through FreeType), or Unifont .hex.\n"
    "A --with SOURCE is another library, a BDF font or a .hex file: each character\n"
    "comes from the first of PATH and the sources that has it.\n"
    "From a collection (TTC) build takes the face --face names, else for the Chinese\n"
    "libraries the one named SC, CN or GB, else face 0, and says which.\n"
    "build draws each outline glyph with and without hinting and names the glyphs\n"
    "whose hinting loses strokes; --hinting auto draws those without it (default: on).\n"
    "hbf writes an HBF header (TeX's hbf2gf, gbdfed) that points into the library\n"
    "files themselves; it describes the 16- and 24-dot Chinese libraries.\n"
    "export writes OUT (default: PATH with the format's extension; '-' for standard\n"
    "output, except png). The kind of PATH comes from its own file name (CHS16.FON,\n"
    "CHS16.AUX, ASC12x24.FON, CHA24.FON, ...; any case) unless --kind is given.\n"
    "build replaces an existing file only with --force, keeping it as PATH.bak.\n"
    "Exit status: 0 done, 1 nothing done (no glyph to place or write), 2 failed\n"
    "(nothing written); diff: 0 equal, 1 different, 2 failed.\n";

}  // namespace fonedit::fonlib
