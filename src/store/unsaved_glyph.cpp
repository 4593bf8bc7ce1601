#include "store/unsaved_glyph.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "format/gb2312.h"

namespace fonedit {

namespace {

constexpr int kMaxAttempts = 100;

std::string format(const char* fmt, int a, int b = 0, int c = 0, int d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    return text;
}

// Below the baseline: an eighth of a Hanzi cell, five 24ths of the ASCII one.
int descent_of(const UnsavedGlyph& g) {
    const int h = g.layout.height;
    return g.chinese ? h / 8 : h * 5 / 24;
}

// The glyph's rows top to bottom, each padded to whole bytes, in hex.
std::string bitmap_rows(const UnsavedGlyph& g) {
    const int per_row = (g.layout.width + 7) / 8;
    std::string rows;
    for (int y = 0; y < g.layout.height; ++y) {
        for (int byte = 0; byte < per_row; ++byte) {
            int bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                if (x < g.layout.width && g.layout.get(g.record, x, y)) bits |= 0x80 >> bit;
            }
            rows += format("%02X", bits);
        }
        rows += "\n";
    }
    return rows;
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// One new file; false with errno (EEXIST when the name is taken).
bool create_with(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (write_all(fd, text) && ::fsync(fd) == 0 && ::close(fd) == 0) return true;
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    errno = error;
    return false;
}

}  // namespace

std::string UnsavedGlyph::code_label() const {
    if (!chinese) return format("0x%02X", code);
    const QuWei q = quwei_of(code);
    return format("%02d-%02d", q.zone, q.pos);
}

std::string unsaved_glyph_bdf(const UnsavedGlyph& g) {
    const int w = g.layout.width, h = g.layout.height;
    const int descent = descent_of(g);
    const QuWei q = quwei_of(g.code);
    const std::string encoding = g.chinese ? std::to_string(gb2312_row_column_code(q)) : std::to_string(g.code);
    std::string s = "STARTFONT 2.1\n";
    s += "COMMENT glyph " + g.code_label() + " of " + g.kind + ", modified and not saved when fonedit was ended\n";
    s += "FONT -fonedit-" + g.kind + "-Medium-R-Normal--" + format("%d-%d-72-72-C-%d-", h, h * 10, w * 10) +
         (g.chinese ? "GB2312.1980-0" : "IBM-CP437") + "\n";
    s += format("SIZE %d 72 72\n", h);
    s += format("FONTBOUNDINGBOX %d %d 0 %d\n", w, h, -descent);
    s += "STARTPROPERTIES 4\n";
    s += g.chinese ? "CHARSET_REGISTRY \"GB2312.1980\"\nCHARSET_ENCODING \"0\"\n"
                   : "CHARSET_REGISTRY \"IBM\"\nCHARSET_ENCODING \"CP437\"\n";
    s += format("FONT_ASCENT %d\nFONT_DESCENT %d\n", h - descent, descent);
    s += "ENDPROPERTIES\nCHARS 1\n";
    s += (g.chinese ? format("STARTCHAR zone%02d_%02d\n", q.zone, q.pos) : format("STARTCHAR char%d\n", g.code));
    s += "ENCODING " + encoding + "\n";
    s += format("SWIDTH %d 0\nDWIDTH %d 0\nBBX %d %d 0 ", w * 1000 / h, w, w, h) + std::to_string(-descent) + "\n";
    s += "BITMAP\n" + bitmap_rows(g) + "ENDCHAR\nENDFONT\n";
    return s;
}

std::string unsaved_glyph_file_name(const UnsavedGlyph& glyph, int attempt) {
    std::string label = glyph.code_label();
    if (!glyph.chinese) label = label.substr(2);  // "41": the 0x is said by the library
    const std::string number = attempt > 0 ? "." + std::to_string(attempt + 1) : "";
    return "fonedit-unsaved-" + glyph.kind + "-" + label + number + ".bdf";
}

std::string keep_in_new_file(const std::vector<std::string>& directories, const UnsavedGlyph& glyph,
                             const std::string& text, std::string* error) {
    int last_error = ENOENT;
    for (const std::string& directory : directories) {
        if (directory.empty()) continue;
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            const std::string path = directory + "/" + unsaved_glyph_file_name(glyph, attempt);
            if (create_with(path, text)) return path;
            last_error = errno;
            if (last_error != EEXIST && last_error != ELOOP) break;  // this directory will not take it
        }
    }
    if (error) *error = std::strerror(last_error);
    return {};
}

}  // namespace fonedit
