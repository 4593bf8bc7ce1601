/*
 * Reads and writes whole files, makes a temporary directory that goes with its object, and holds a
 * byte-range lock through a descriptor of its own. Directory and lock last as long as their
 * objects, so whatever relies on them must be done by then.
 */
#include "support/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "format/records_lock.h"

namespace fonedit::testing {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

TempDir::TempDir() {
    char pattern[] = "/tmp/fonedit-test-XXXXXX";
    char* made = mkdtemp(pattern);
    if (!made) throw std::runtime_error("mkdtemp failed");
    path_ = made;
}

static void remove_tree(const std::string& path) {
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            std::string child = path + "/" + name;
            struct stat st {};
            // lstat and not stat: a symlink to a directory is itself unlinked, and what it points
            // to stays.
            if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                // Lets a directory whose permissions a test took away be listed and emptied again.
                chmod(child.c_str(), 0700);
                remove_tree(child);
            } else {
                unlink(child.c_str());
            }
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}

TempDir::~TempDir() { remove_tree(path_); }

void TempDir::write_file(const std::string& name, const std::string& bytes) const {
    testing::write_file(file(name), bytes);
}

std::string TempDir::read_file(const std::string& name) const { return testing::read_file(file(name)); }

namespace {
bool set_lock(int fd, short type, int64_t start, int64_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(start);
    lock.l_len = static_cast<off_t>(length);
    // The lock belongs to the open file description, not the process, so it also stands against
    // other handles in this same process. F_OFD_SETLK does not wait: a range already held fails at
    // once.
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}
}  // namespace

HeldRecordsLock::HeldRecordsLock(const std::string& path, int64_t start, int64_t length)
    : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)), start_(start), length_(length) {
    if (fd_ < 0 || !set_lock(fd_, F_WRLCK, start_, length_)) {
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        if (fd_ >= 0) ::close(fd_);
        throw std::runtime_error("cannot hold the records lock of " + path);
    }
}

HeldRecordsLock::~HeldRecordsLock() {
    if (fd_ >= 0) ::close(fd_);
}

// The descriptor stays open, so fd() remains usable.
void HeldRecordsLock::release() { set_lock(fd_, F_UNLCK, start_, length_); }

}  // namespace fonedit::testing
