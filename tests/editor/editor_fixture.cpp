/*
 * Makes glyph libraries out of real 16x16 glyphs, writes them into a temporary directory and opens
 * them through the program's own font-opening call. The glyphs are read from the hex file once and
 * kept for later calls. open() writes the file and passes on to open_written(), which builds a new
 * rig on the same directory, so a test may also put a file of its own there first.
 */
#include "editor/editor_fixture.h"

#include <fstream>
#include <map>

#include "store/font_table.h"
#include "support/files.h"

namespace fonedit::testing {

namespace {

// The 16x16 Hanzi glyphs of Unifont from U+4E00, as 32-byte rows.
const std::vector<std::string>& unifont_hanzi() {
    static const std::vector<std::string> glyphs = [] {
        std::vector<std::string> out;
        std::ifstream in(FONEDIT_UNIFONT_HEX);
        std::string line;
        while (std::getline(in, line) && out.size() < 10000) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            const long cp = std::stol(line.substr(0, colon), nullptr, 16);
            const std::string bits = line.substr(colon + 1);
            // 64 hex digits are 32 bytes, a 16x16 glyph; narrower glyphs have fewer digits and are
            // passed over.
            if (cp < 0x4E00 || bits.size() != 64) continue;
            std::string bytes;
            for (size_t k = 0; k < 64; k += 2) bytes.push_back(static_cast<char>(std::stoi(bits.substr(k, 2), nullptr, 16)));
            out.push_back(bytes);
        }
        return out;
    }();
    return glyphs;
}

}  // namespace

std::string unifont_library(int font_index, int records) {
    const FontDescriptor d = default_font_table()[font_index];
    const GlyphLayout layout = d.layout();
    const auto& glyphs = unifont_hanzi();
    std::string out;
    for (int r = 0; r < records; ++r) {
        std::string record(d.glyph_bytes, '\0');
        auto* bits = reinterpret_cast<uint8_t*>(record.data());
        // The glyph list starts again from its first when a library has more records than it has
        // glyphs.
        const std::string& g = glyphs[static_cast<size_t>(r) % glyphs.size()];
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Two bytes a row, leftmost dot in the high bit: dot (10, 3) is byte 7, shifted
                // right by 5.
                const bool on = (static_cast<uint8_t>(g[y * 2 + x / 8]) >> (7 - x % 8)) & 1;
                // At 24 wide, columns 0, 1, 2, 3 go to 0, 1, 3, 4, leaving blank columns between.
                // At 12 wide, columns 0 and 1 both go to 0, so only set dots are written: a clear
                // one would wipe out its neighbour.
                const int tx = x * layout.width / 16, ty = y * layout.height / 16;
                if (on) layout.set(bits, tx, ty, true);
            }
        out += record;
    }
    return out;
}

ProgramProbe OpenLibrary::open(int font_index, int records) {
    dir.write_file(default_font_table()[font_index].file_name(), unifont_library(font_index, records));
    return open_written(font_index);
}

ProgramProbe OpenLibrary::open_written(int font_index) {
    const FontDescriptor d = default_font_table()[font_index];
    rig = std::make_unique<TestRig>(dir.path());
    ProgramProbe p = rig->probe();
    p.build_font_table();
    p.platform().console.set_graphics(true);
    // open_font gets no file name, so the state must name the font before the call.
    p.state().current_font = static_cast<uint8_t>(font_index);
    p.state().current_font_path = dir.path() + d.name;
    path = dir.file(d.file_name());
    p.mouse_reset();
    if (p.open_font(1) != 0) throw std::runtime_error("cannot open " + path);
    return p;
}

std::string OpenLibrary::file_bytes() const { return read_file(path); }

}  // namespace fonedit::testing
