/*
 * Reads whole files into memory and writes them in two ways: by replacing the file through a
 * temporary one, or by patching spans of it in place. Failures become FonlibError, their text
 * mostly taken from errno, so the message has to be built before any cleanup call can change it.
 * Both ways of writing go through write_some, whose count of bytes written tells patch_file how
 * much to undo. Both also sync the data before they report success.
 */
#include "fonlib/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fonlib/fonlib_error.h"

namespace fonedit::fonlib {

namespace {

std::string reason() { return std::strerror(errno); }

// Writes as much as it can; returns the bytes written, all of them unless
// a write failed (errno tells why).
size_t write_some(int fd, const uint8_t* data, size_t size, uint64_t offset) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
        // A signal may interrupt the call before anything is written, so it is tried again; a
        // short write just goes round the loop from the new offset.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for reason() to describe.
            if (n == 0) errno = EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

void write_all(int fd, const uint8_t* data, size_t size, uint64_t offset, const std::string& path) {
    if (write_some(fd, data, size, offset) != size) throw FonlibError("cannot write '" + path + "': " + reason());
}

// "a.bin" gives ".", "/a.bin" gives "/" and "/x/a.bin" gives "/x".
std::string directory_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename in the directory durable; a failure here leaves the new
// file in place, so it is not reported.
void sync_directory(const std::string& path) {
    int fd = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

mode_t default_file_mode() {
    // The mask can only be read by setting it, so it is set to 0 and put back at once; a mask of
    // 022 gives mode 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::vector<uint8_t> read_whole_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw FonlibError("cannot read '" + path + "': " + reason());
    struct stat st {};
    // A directory opens for reading without error, so it is caught here, before the first read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw FonlibError("cannot read '" + path + "': it is a directory");
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Taken before close, which may change errno.
            std::string why = reason();
            ::close(fd);
            throw FonlibError("cannot read '" + path + "': " + why);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

void write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary file lies in the target's directory because rename cannot cross file systems;
    // mkstemp overwrites the X's, so temp then holds the real name.
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) throw FonlibError("cannot create '" + path + "': " + reason());
    try {
        // mkstemp creates the file with mode 0600, so it takes on the old file's permissions, or
        // the default ones when there is no old file.
        struct stat old {};
        ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : default_file_mode());
        write_all(fd, bytes.data(), bytes.size(), 0, path);
        // Synced before the rename, so that after a crash the target's name cannot stand for data
        // that never reached the disk.
        if (::fsync(fd) != 0) throw FonlibError("cannot write '" + path + "': " + reason());
        if (::close(fd) != 0) {
            // Keeps the handler below from closing the descriptor a second time.
            fd = -1;
            throw FonlibError("cannot write '" + path + "': " + reason());
        }
        fd = -1;
        if (::rename(temp.c_str(), path.c_str()) != 0) throw FonlibError("cannot create '" + path + "': " + reason());
        sync_directory(path);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
}

void write_file_atomically(const std::string& path, const std::string& text) {
    write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void check_can_create(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        throw FonlibError("cannot create '" + path + "': it is a directory");
    }
    // Creating and renaming an entry needs write and search permission on the directory, not on
    // the target itself.
    if (::access(directory_of(path).c_str(), W_OK | X_OK) != 0) {
        throw FonlibError("cannot create '" + path + "': " + reason());
    }
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    // Device and inode together identify a file, so links to it compare equal; a path that cannot
    // be looked up gives false.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void patch_file(const std::string& path, const std::vector<Patch>& patches) {
    if (patches.empty()) return;
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) throw FonlibError("cannot write '" + path + "': " + reason());
    size_t whole = 0, partial = 0;  // patches written whole, bytes of the one that failed
    for (; whole < patches.size(); ++whole) {
        const Patch& p = patches[whole];
        // If the second of three 4-byte patches stops after 2 bytes, whole is 1 and partial is 2,
        // so the undo loop puts back 4 bytes of the first and 2 of the second.
        partial = write_some(fd, p.bytes.data(), p.bytes.size(), p.offset);
        if (partial != p.bytes.size()) break;
        partial = 0;
    }
    if (whole == patches.size() && ::fsync(fd) == 0) {
        if (::close(fd) != 0) throw FonlibError("cannot write '" + path + "': " + reason());
        return;
    }
    // Built now because the restoring writes may change errno.
    const std::string why = "cannot write '" + path + "': " + reason();
    // Every byte that went out is put back, the failed patch's too.
    bool restored = true;
    for (size_t i = 0; i <= whole && i < patches.size(); ++i) {
        const Patch& p = patches[i];
        // Needs previous to be as long as bytes. When only the sync failed, whole equals the
        // number of patches and every one is put back in full.
        const size_t size = i < whole ? p.previous.size() : partial;
        if (write_some(fd, p.previous.data(), size, p.offset) != size) restored = false;
    }
    if (::fsync(fd) != 0) restored = false;
    ::close(fd);
    throw FonlibError(why + (restored ? " (the file is unchanged)" : " (the file could not be put back as it was)"));
}

}  // namespace fonedit::fonlib
