/*
 * Prepares the font files and key scripts the benchmarks run on, and does the bare file and pixel
 * work they are compared with. The drawing goes from all through views and grid_and_preview down
 * to fill and pixel, which write one byte a pixel into a shared buffer of 640 bytes a row. Later
 * writes replace earlier ones, so backgrounds must come before frames, and frames and cells before
 * the cursor.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "support/files.h"
#include "ui/screen_layout.h"

namespace fonedit::bench {

namespace {

std::string read_sample(const std::string& path) {
    std::string bytes = testing::read_file(path);
    // An empty result counts as a failed read, so no benchmark starts on a missing or empty
    // library.
    if (bytes.empty()) throw std::runtime_error("cannot read " + path + " (build the sample fonts first)");
    return bytes;
}

constexpr int kChs16RecordBytes = 32;
// Zones count from 1, so 15 of them lie before zone 16: with 94 positions each, the record index
// is 1410.
constexpr int kFirstHanziRecord = 15 * kZoneSize;  // zone 16, position 1

}  // namespace

SampleFonts::SampleFonts() {
    const std::string samples = FONEDIT_SAMPLE_DIR;
    for (const char* name : {"CHS16.FON", "ASC12x24.FON", "CHS24.FON"})
        dir_.write_file(name, read_sample(samples + "/" + name));
    // The continuation zones are empty in GB2312; fill them with Hanzi so
    // that the second file costs what a hand-made one would.
    const std::string chs16 = read_sample(samples + "/CHS16.FON");
    const std::size_t aux_bytes = static_cast<std::size_t>(kChs16AuxRecords) * kChs16RecordBytes;
    // The slice starts at byte 1410 * 32 = 45120 and takes 658 * 32 = 21056 bytes. substr would
    // shorten it without an error if the library ended sooner.
    dir_.write_file("CHS16.AUX", chs16.substr(static_cast<std::size_t>(kFirstHanziRecord) * kChs16RecordBytes, aux_bytes));
}

std::vector<ScriptEvent> repeated_key(KeyCode key, int count, uint8_t shift) {
    ScriptEvent event;
    event.type = ScriptEvent::kKey;
    event.key = key;
    event.shift = shift;
    // A count of 0 gives an empty script; a negative one would turn into a huge size in the cast,
    // so callers must not pass it.
    return std::vector<ScriptEvent>(static_cast<std::size_t>(count), event);
}

// Returns the bytes read, fewer than count when the file ends first, or -1 when the open, seek or
// read fails.
long bare_read(const std::string& path, long offset, uint8_t* out, std::size_t count) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return -1;
    // Starting from -1 lets a failed seek fall through to the close, so the descriptor is released
    // on that path too.
    long got = -1;
    if (::lseek(fd, offset, SEEK_SET) == offset) got = static_cast<long>(::read(fd, out, count));
    ::close(fd);
    return got;
}

// ---- PixelFloor

void PixelFloor::fill(int x1, int y1, int x2, int y2, uint8_t colour) {
    // Both corners are included, so x1 == x2 still writes one pixel a row. Nothing is clipped:
    // callers must keep the rectangle inside 640x480.
    for (int y = y1; y <= y2; ++y)
        std::memset(&pixels_[static_cast<std::size_t>(y) * 640 + x1], colour, static_cast<std::size_t>(x2 - x1 + 1));
}

void PixelFloor::border(int x1, int y1, int x2, int y2, uint8_t colour) {
    fill(x1, y1, x2, y1, colour);
    fill(x1, y2, x2, y2, colour);
    fill(x1, y1, x1, y2, colour);
    fill(x2, y1, x2, y2, colour);
}

// Rows and columns count from 1 in cells of 8x16 pixels: row 9, columns 1 to 15 covers x 0 to 119
// and y 128 to 143.
void PixelFloor::text_band(int row, int left_col, int right_col, uint8_t colour) {
    fill(8 * (left_col - 1), 16 * (row - 1), 8 * right_col - 1, 16 * row - 1, colour);
}

void PixelFloor::preview(const EditorState& s, const GlyphBitmap& bitmap, int px, int py, const ColorScheme& c) {
    // The background is one column wider than the glyph, 25 pixels for a width of 24, and so fills
    // the inside of the frame that all() draws around it.
    fill(px, py, px + s.width(), py + s.height() - 1, static_cast<uint8_t>(c.aux_bg));
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.dot(bitmap, x, y)) pixel(px + x, py + y, static_cast<uint8_t>(c.aux_fg));
}

void PixelFloor::grid_and_preview(const EditorState& s, const ColorScheme& c) {
    const ScreenLayout at = ScreenLayout::for_glyph(s.layout);
    const int p = at.pitch(), left = at.grid_left, top = at.grid_top;
    const int right = at.grid_right(), bottom = at.grid_bottom();
    fill(left + 1, top + 1, right - 1, bottom - 1, static_cast<uint8_t>(c.dots_bg));
    // The line colour is the XOR of grid and background, worked out once so that each line can be
    // a plain fill.
    const auto line = static_cast<uint8_t>(c.grid_fg ^ c.dots_bg);
    // Inner lines only: 24 rows of dots need 23, as the outer edges belong to the frame.
    for (int i = 1; i < s.height(); ++i) fill(left + 1, top + p * i, right - 1, top + p * i, line);
    for (int j = 1; j < s.width(); ++j) fill(left + p * j, top + 1, left + p * j, bottom - 1, line);
    // A set cell fills p - 1 pixels each way, leaving the lines around it intact: with a pitch of
    // 10, column 2 covers left + 21 to left + 29.
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.dot(s.main_view, x, y))
                fill(left + p * x + 1, top + p * y + 1, left + p * x + p - 1, top + p * y + p - 1,
                     static_cast<uint8_t>(c.dots_fg));
    preview(s, s.main_view, at.main_preview_x, at.main_preview_y, c);
}

void PixelFloor::views(const EditorState& s, const ColorScheme& c) {
    grid_and_preview(s, c);
    text_band(9, 1, 15, static_cast<uint8_t>(c.screen_bg));
}

void PixelFloor::all(const EditorState& s, const ColorScheme& c) {
    std::memset(pixels_.data(), 0, pixels_.size());
    const ScreenLayout at = ScreenLayout::for_glyph(s.layout);
    const auto bg = static_cast<uint8_t>(c.screen_bg);
    // Row 9 is left to views(), which paints it below.
    for (int row : {1, 2, 3, 4, 5, 6, 8}) text_band(row, 1, 15, bg);
    // A pixel height becomes a text row counted from 1: y = 200 gives 200 / 16 + 1 = 13.
    text_band(at.main_preview_y / 16 + 1, 7, 14, bg);  // the two view titles
    text_band(at.aux_preview_y / 16 + 1, 7, 14, bg);
    text_band(25, 1, 80, static_cast<uint8_t>(c.helpbar_bg));
    text_band(26, 1, 80, static_cast<uint8_t>(c.helpbar_bg));

    fill(127, 0, 639, 319, bg);                             // the pane cleared
    // This covers the fill before it completely, so that one adds its cost but leaves nothing in
    // the buffer. The frames have to follow, or the pattern would paint over them.
    fill(127, 0, 639, 383, static_cast<uint8_t>(c.grid_fg));  // its pattern
    const auto frame = static_cast<uint8_t>(c.border_fg);
    border(127, 0, 639, 383, frame);
    const int w = s.width(), h = s.height(), p = at.pitch();
    border(at.main_preview_x - 1, at.main_preview_y - 1, at.main_preview_x + w + 1, at.main_preview_y + h, frame);
    border(at.aux_preview_x - 1, at.aux_preview_y - 1, at.aux_preview_x + w + 1, at.aux_preview_y + h, frame);
    border(at.grid_left, at.grid_top, at.grid_left + p * w, at.grid_top + p * h, frame);

    views(s, c);
    preview(s, s.aux_view, at.aux_preview_x, at.aux_preview_y, c);
    const int cx = at.grid_left + p * s.cursor_x, cy = at.grid_top + p * s.cursor_y;
    // The cursor takes the same inset as a set cell and comes last, replacing whatever dot was
    // drawn there.
    fill(cx + 1, cy + 1, cx + p - 1, cy + p - 1, static_cast<uint8_t>(c.dots_bg ^ c.cursor_mode()));
}

}  // namespace fonedit::bench
