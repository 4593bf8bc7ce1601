/*
 * Turns one glyph held in memory into the text of a one-glyph BDF font and stores that text in a
 * newly created file. The steps are separate: unsaved_glyph_bdf builds the string, then
 * keep_in_new_file tries names from unsaved_glyph_file_name in each directory until one can be
 * created. The glyph only borrows its record bytes, so they must stay alive while the text is
 * built.
 */
#include "store/unsaved_glyph.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "format/bdf_glyph.h"
#include "format/gb2312.h"

namespace fonedit {

namespace {

constexpr int kMaxAttempts = 100;

// The result is cut at 127 characters. Arguments that the format does not use are ignored, which
// is why the defaults do no harm.
std::string format(const char* fmt, int a, int b = 0, int c = 0, int d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    return text;
}

// A bare file name gives ".", and "/X.FON" gives "/" rather than an empty string, which
// keep_in_new_file would skip.
std::string directory_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// One write may take only part of the text, so the loop goes on from `done` until everything is
// out.
bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno, and the caller reads errno to learn the
            // cause.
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
    // Closing and unlinking can change errno, and keep_in_new_file decides by it between another
    // name and another directory.
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    errno = error;
    return false;
}

}  // namespace

// For a Chinese library code 1410 is 15 * 94 + 0, which reads "16-01".
std::string UnsavedGlyph::code_label() const {
    if (!chinese) return format("0x%02X", code);
    const QuWei q = quwei_of(code);
    return format("%02d-%02d", q.zone, q.pos);
}

std::string unsaved_glyph_bdf(const UnsavedGlyph& g) {
    const QuWei q = quwei_of(g.code);
    std::string s = "STARTFONT 2.1\n";
    s += "COMMENT glyph " + g.code_label() + " of " + g.kind + ", modified and not saved when fonedit was ended\n";
    s += bdf_font_lines(g.kind, g.chinese, g.layout);
    s += "STARTPROPERTIES 4\n" + bdf_charset_lines(g.chinese, g.layout.height) + "ENDPROPERTIES\nCHARS 1\n";
    const std::string name = g.chinese ? format("zone%02d_%02d", q.zone, q.pos) : format("char%d", g.code);
    s += bdf_glyph(name, bdf_encoding(g.chinese, g.code), g.chinese, g.layout, g.record);
    return s + "ENDFONT\n";
}

std::string unsaved_glyph_file_name(const UnsavedGlyph& glyph, int attempt) {
    std::string label = glyph.code_label();
    if (!glyph.chinese) label = label.substr(2);  // "41": the 0x is said by the library
    const std::string number = attempt > 0 ? "." + std::to_string(attempt + 1) : "";
    return "fonedit-unsaved-" + glyph.kind + "-" + label + number + ".bdf";
}

std::vector<std::string> unsaved_glyph_directories(const std::string& library_path) {
    const char* home = std::getenv("HOME");
    const char* tmp = std::getenv("TMPDIR");
    // An unset HOME becomes an empty entry, passed over later; an empty TMPDIR counts as unset.
    return {directory_of(library_path), home ? home : "", tmp && *tmp ? tmp : "/tmp"};
}

std::string keep_in_new_file(const std::vector<std::string>& directories, const UnsavedGlyph& glyph,
                             const std::string& text, std::string* error) {
    // Reported as it stands when every directory in the list is empty and nothing was tried.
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
