/*
 * Gives fuzz targets their input bytes, a scratch directory, a headless program and checks that
 * abort on a broken state. Building a FuzzRig calls FuzzDir::instance(), so the directory exists
 * before the platform is pointed at it; clear() and write() then change its contents without
 * changing its path. The two check functions read the program's state through a probe and report
 * through expect() to fail(), which prints one line and aborts.
 */
#include "fuzz/fuzz_rig.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fonedit::fuzz {

std::string ByteReader::bytes(std::size_t n) {
    // Clamping to left() keeps the copy inside the input: asking for 16 with 10 left returns 10
    // and leaves the reader empty.
    const std::size_t take = n < left() ? n : left();
    std::string out(reinterpret_cast<const char*>(data_ + at_), take);
    at_ += take;
    return out;
}

std::string repeated(const std::string& pattern, std::size_t length) {
    if (pattern.empty()) return std::string(length, '\0');
    // The text doubles by appending its own start, which keeps the pattern in step because each
    // append begins after a whole number of patterns. For "ab" and 7 the size goes 2, 4, 7, giving
    // "abababa". The final resize matters when the pattern is longer than the length.
    std::string out = pattern;
    out.reserve(length + pattern.size());
    while (out.size() < length) out.append(out, 0, std::min(out.size(), length - out.size()));
    out.resize(length);
    return out;
}

namespace {

void remove_entries(const std::string& dir, bool and_dir) {
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            // Following these two entries would recurse into the same directory and its parent.
            if (name == "." || name == "..") continue;
            const std::string child = dir + "/" + name;
            struct stat st {};
            // lstat does not follow links, so a link to a directory is unlinked itself and its
            // target's contents stay.
            if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                remove_entries(child, true);
            } else {
                ::unlink(child.c_str());
            }
        }
        ::closedir(d);
    }
    // rmdir takes only an empty directory, so this has to come after the loop.
    if (and_dir) ::rmdir(dir.c_str());
}

std::string base_directory() {
    struct stat st {};
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    // An unset and an empty TMPDIR both fall back to /tmp.
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// A copy of the path for the exit handler, which takes no arguments. The handler is registered
// inside FuzzDir's constructor, so the static FuzzDir, finished later, is destroyed before it runs
// and path_ is gone by then.
std::string made_directory;
void remove_made_directory() { remove_entries(made_directory, true); }

}  // namespace

FuzzDir& FuzzDir::instance() {
    static FuzzDir dir;
    return dir;
}

FuzzDir::FuzzDir() {
    std::string pattern = base_directory() + "/fonedit-fuzz-XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern holds the real name afterwards.
    if (!::mkdtemp(&pattern[0])) fail("cannot make a directory for the fuzz libraries");
    path_ = pattern;
    made_directory = path_;
    std::atexit(remove_made_directory);
}

void FuzzDir::clear() { remove_entries(path_, false); }

void FuzzDir::write(const std::string& name, const std::string& bytes) {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write " + file(name));
}

std::string FuzzDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty file; exists()
    // tells the two apart.
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FuzzDir::exists(const std::string& name) const {
    struct stat st {};
    return ::lstat(file(name).c_str(), &st) == 0;
}

FuzzRig::FuzzRig(InputSource& input, bool with_mouse)
    : platform(PlatformSet::Settings{FuzzDir::instance().path(), with_mouse, TimeOfDay{12, 34, 56}},
               std::make_unique<QuietVideo>(), &input),
      program(platform.services()) {
    // Done in the body because program has to be constructed first, and it is itself built from
    // platform's services.
    dos.set_critical_error_handler(&program);
}

void fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::fflush(stderr);
    // abort runs no atexit handlers, so the directory and its files remain after a failure.
    std::abort();
}

namespace {

void expect(bool holds, const char* what, const EditorState& s) {
    if (holds) return;
    char detail[256];
    std::snprintf(detail, sizeof detail,
                  "%s (grid %dx%d, cursor %d,%d, aux cursor %d,%d, block %d (%d,%d)-(%d,%d), bitmap_bytes %d)", what,
                  s.width(), s.height(), s.cursor_x, s.cursor_y, s.aux_cursor_x, s.aux_cursor_y, static_cast<int>(s.block_mark),
                  s.block_x0, s.block_y0, s.block_x1, s.block_y1, s.bitmap_bytes());
    fail(detail);
}

}  // namespace

void check_editor_invariants(ProgramProbe program) {
    const EditorState& s = program.state();
    if (s.width() == 0) return;  // no library opened yet
    // The font list of the font switch moves current_font before anything
    // opens, so the geometry is checked against itself, not the descriptor.
    expect(s.current_font < kFontCount, "current_font names a known library", s);
    const bool known_shape = (s.width() == 16 && s.height() == 16 && !s.layout.print_layout) ||
                             (s.width() == 24 && s.height() == 24 && !s.layout.print_layout) ||
                             (s.width() == 12 && s.height() == 24 && s.layout.print_layout);
    expect(known_shape, "grid has the shape of one of the libraries", s);
    expect(s.layout.width == s.width() && s.layout.height == s.height(), "layout is the grid's", s);
    // The three shapes give 32, 72 and 36 bytes.
    expect(s.bitmap_bytes() == s.width() * s.height() / 8, "bitmap_bytes = width x height / 8", s);
    expect(s.bitmap_bytes() <= kGlyphBufferBytes, "bitmap_bytes fits the buffers", s);
    expect(s.layout.line_count() * s.layout.line_bytes() == s.bitmap_bytes(), "lines hold the bitmap", s);
    const ScreenLayout at = ScreenLayout::for_glyph(s.layout);
    expect(at.cell_size == 2, "every library has cell size 2", s);
    expect(at.grid_left >= 0 && at.grid_right() <= 640 && at.grid_top >= 0 && at.grid_bottom() <= 480,
           "grid lies on the screen", s);
    expect(0 <= s.cursor_x && s.cursor_x < s.width() && 0 <= s.cursor_y && s.cursor_y < s.height(),
           "cursor inside the grid", s);
    expect(0 <= s.aux_cursor_x && s.aux_cursor_x < s.width() && 0 <= s.aux_cursor_y && s.aux_cursor_y < s.height(),
           "aux cursor inside the grid", s);
    expect(s.block_mark == BlockMark::kNone || s.block_mark == BlockMark::kAnchor || s.block_mark == BlockMark::kMarked,
           "block mark is none, anchor or marked", s);
    // Both corners are inclusive, so a block of one cell has x0 equal to x1. The corners must be
    // in range even when no block is marked.
    expect(0 <= s.block_x0 && s.block_x0 <= s.block_x1 && s.block_x1 < s.width(), "block columns ordered, inside", s);
    expect(0 <= s.block_y0 && s.block_y0 <= s.block_y1 && s.block_y1 < s.height(), "block rows ordered, inside", s);
    // The clipboard is held to 24 by 24, the largest sides allowed above, and not to the size of
    // the current grid.
    const BlockClipboard& c = program.clipboard();
    if (c.clip_valid)
        expect(c.clip_width >= 1 && c.clip_width <= 24 && c.clip_height >= 1 && c.clip_height <= 24 &&
                   c.clip_height * BlockClipboard::kStride <= kGlyphBufferBytes,
               "clipboard block fits its buffer", s);
}

void check_glyph_code(ProgramProbe program) {
    const EditorState& s = program.state();
    // current_font must be a valid index here; check_editor_invariants is what tests it.
    const FontDescriptor& d = program.fonts()[s.current_font];
    // Zones past 94 are reachable in a 24-dot library longer than GB2312.
    if (d.is_chinese) {
        expect(s.current_qu >= 1 && s.current_wei >= 1 && s.current_wei <= 94, "zone and position in range", s);
        // Zone and position count from 1 and the glyph index from 0: with first_index 0, zone 1
        // position 5 must be glyph 4.
        expect((s.current_qu - 1) * kZoneSize + (s.current_wei - 1) - d.first_index == s.glyph_index,
               "zone and position name the current glyph", s);
    }
}

}  // namespace fonedit::fuzz
