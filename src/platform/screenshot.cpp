/*
 * Encodes the surface as a PNG in memory, then writes the bytes to a temporary file and renames it
 * over the target. Failures after the temporary file is made remove it, so an existing screenshot
 * stays whole until the rename replaces it.
 */
#include "platform/screenshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "format/png_encoder.h"
#include "platform/display_surface.h"
#include "platform/palette.h"

namespace fonedit {

bool write_screenshot(const DisplaySurface& surface, const std::string& path, std::string* error) {
    // The reason alone: the caller says which screenshot failed.
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (path.empty()) return fail(std::strerror(ENOENT));
    std::vector<uint8_t> png;
    std::string reason;
    // Runs before any file is created, so a failed encoding has nothing to clean up.
    if (!encode_png(surface.pixels(), DisplaySurface::kWidth, DisplaySurface::kHeight, kVgaPalette, 16, &png, &reason))
        return fail(reason);

    // A temporary file beside the target, renamed over it when complete.
    std::string tmp = path + ".XXXXXX";
    int fd = mkstemp(&tmp[0]);
    if (fd < 0) return fail(std::strerror(errno));
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        int e = errno;
        close(fd);
        unlink(tmp.c_str());
        return fail(std::strerror(e));
    }
    errno = 0;
    // A short count is a failure too, not just a count of zero.
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    int write_errno = ok ? 0 : errno;
    if (ok && std::fflush(file) != 0) {
        ok = false;
        write_errno = errno;
    }
    if (ok && ferror(file)) {
        ok = false;
        write_errno = EIO;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        write_errno = errno;
    }
    if (!ok) {
        unlink(tmp.c_str());
        // A failure that left `errno` at 0 is reported as an I/O error, never as success.
        return fail(std::strerror(write_errno ? write_errno : EIO));
    }
    // mkstemp makes the file 0600; a screenshot is an ordinary file.
    mode_t mask = umask(0);
    // The mask can be read only by setting it, so it is put back at once; a mask of 022 gives mode
    // 0644.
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
