/*
 * Writes the surface as a palette PNG through libpng, straight into a temporary file that takes
 * the target's name only when complete. `write_screenshot` owns the file and its cleanup, while
 * `encode` owns the libpng structures. A libpng error passes through `on_png_error`, which fills a
 * `PngFailure` and jumps back into `encode`; that returns false, and the caller turns the record
 * into one reason.
 */
#include "platform/png_writer.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display_surface.h"
#include "platform/palette.h"

namespace fonedit {

namespace {

struct PngFailure {
    char message[256];
    int saved_errno;  // errno when libpng gave up (a failed fwrite sets it)
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    // `errno` is saved first, since the formatting below may change it.
    if (failure) failure->saved_errno = errno;
    if (failure) std::snprintf(failure->message, sizeof failure->message, "%s", message ? message : "libpng error");
    // libpng requires an error handler not to return; this lands at the `setjmp` in `encode`.
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Writes the PNG to `file`. Returns false with *failure filled in.
// Kept free of C++ objects with destructors, as libpng leaves by longjmp.
bool encode(const DisplaySurface& surface, FILE* file, PngFailure* failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, on_png_error, on_png_warning);
    if (!png) {
        std::snprintf(failure->message, sizeof failure->message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure->message, sizeof failure->message, "out of memory");
        return false;
    }
    // Set only once both structures exist, so the jump can free them; any libpng error in the
    // calls below comes back here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, DisplaySurface::kWidth, DisplaySurface::kHeight, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i].red = kVgaPalette[i].r;
        palette[i].green = kVgaPalette[i].g;
        palette[i].blue = kVgaPalette[i].b;
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    const uint8_t* pixels = surface.pixels();
    for (int y = 0; y < DisplaySurface::kHeight; ++y) {
        // One byte per pixel, so row y starts at y * 640: row 2 at byte 1280. The cast only
        // satisfies libpng's parameter type.
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * DisplaySurface::kWidth));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_screenshot(const DisplaySurface& surface, const std::string& path, std::string* error) {
    // The reason alone: the caller says which screenshot failed.
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (path.empty()) return fail(std::strerror(ENOENT));

    // A temporary file beside the target, renamed over it when complete.
    std::string tmp = path + ".XXXXXX";
    // Replaces the six X's in place, so `tmp` then holds the real name for the later `unlink` and
    // `rename`.
    int fd = mkstemp(&tmp[0]);
    if (fd < 0) return fail(std::strerror(errno));
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        int e = errno;
        // Without a stream nothing else closes the descriptor; `errno` was copied first because
        // these calls may overwrite it.
        close(fd);
        unlink(tmp.c_str());
        return fail(std::strerror(e));
    }
    PngFailure failure{};
    // Cleared so that a value saved by the error handler comes from the encoding and not from an
    // earlier call.
    errno = 0;
    bool ok = encode(surface, file, &failure);
    int write_errno = ok ? 0 : failure.saved_errno;
    if (ok && std::fflush(file) != 0) {
        ok = false;
        write_errno = errno;
    }
    if (ok && ferror(file)) {
        ok = false;
        write_errno = EIO;
    }
    // The stream is closed even after a failure, but its error counts only if nothing failed
    // before, so the first reason is kept.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        write_errno = errno;
    }
    if (!ok) {
        unlink(tmp.c_str());
        // With no system error recorded, as when `encode` runs out of memory, the text in
        // `failure` is the reason.
        return fail(write_errno ? std::strerror(write_errno) : failure.message);
    }
    // mkstemp makes the file 0600; a screenshot is an ordinary file.
    mode_t mask = umask(0);
    umask(mask);
    chmod(tmp.c_str(), 0666 & ~mask);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        unlink(tmp.c_str());
        return fail(std::strerror(e));
    }
    return true;
}

}  // namespace fonedit
