#include "fonlib/output/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "fonlib/output/paths.h"

namespace fonedit::fonlib {

namespace {

constexpr int kNameAttempts = 100;
constexpr size_t kSuffixLength = 6;
constexpr char kSuffixCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// ".NAME.fonlib-PID-": the hidden names of this process beside `target`.
std::string own_prefix(const std::string& target) {
    return temporary_prefix(target) + std::to_string(::getpid()) + "-";
}

std::string random_suffix() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kSuffixCharacters - 2);
    std::string suffix;
    for (size_t i = 0; i < kSuffixLength; ++i) suffix += kSuffixCharacters[pick(generator)];
    return suffix;
}

// The process a hidden name ".NAME.fonlib-PID-XXXXXX" says it belongs to; 0 for any other name.
long owner_of(const std::string& name) {
    const size_t mark = name.rfind(".fonlib-");
    if (name.empty() || name[0] != '.' || mark == std::string::npos || mark == 0) return 0;
    const size_t digits = mark + 8, dash = name.find('-', digits);
    if (dash == std::string::npos || dash == digits || dash - digits > 10 || name.size() - dash - 1 != kSuffixLength) {
        return 0;
    }
    for (size_t i = digits; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
    }
    return std::strtol(name.c_str() + digits, nullptr, 10);
}

bool process_is_gone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// File systems without unnamed files answer O_TMPFILE with one of these.
bool no_unnamed_files(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT; }

// Links the unnamed file open on `fd` as `to`: directly where the process
// may (CAP_DAC_READ_SEARCH), else through its /proc/self/fd entry.
int link_unnamed(int fd, const std::string& to) {
    if (::linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM && errno != EINVAL) return -1;
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, proc, AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW);
}

// A new hidden name beside `target` for what `link_to` links there.
std::string new_hidden_name(const std::string& target, const std::function<int(const std::string&)>& link_to,
                            std::unique_ptr<RegisteredTemporary>& registration) {
    InterruptsHeld held;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = own_prefix(target) + random_suffix();
        if (link_to(name) == 0) {
            registration = std::make_unique<RegisteredTemporary>(name);
            return name;
        }
        if (errno != EEXIST) return "";
    }
    return "";
}

}  // namespace

std::string temporary_prefix(const std::string& path) {
    return directory_of(path) + "/." + base_name(path) + ".fonlib-";
}

void remove_stale_temporaries(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    const long self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const long owner = owner_of(entry->d_name);
        struct stat st {};
        if (owner <= 0 || owner == self || !process_is_gone(owner)) continue;
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

std::string link_hidden(const std::string& from, const std::string& target,
                        std::unique_ptr<RegisteredTemporary>& registration) {
    return new_hidden_name(
        target, [&](const std::string& name) { return ::link(from.c_str(), name.c_str()); }, registration);
}

TemporaryFile::TemporaryFile(const std::string& target) {
    // An unnamed file can be given a name only through /proc (or by a privileged process).
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd_.reset(::open(directory_of(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        made_ = static_cast<bool>(fd_);
        if (made_ || !no_unnamed_files(errno)) return;
    }
    InterruptsHeld held;
    std::string pattern = own_prefix(target) + "XXXXXX";
    fd_.reset(::mkstemp(pattern.data()));
    if (!fd_) return;
    made_ = true;
    path_ = pattern;
    registration_ = std::make_unique<RegisteredTemporary>(path_);
}

TemporaryFile::~TemporaryFile() {
    if (path_.empty()) return;
    InterruptsHeld held;
    ::unlink(path_.c_str());
    registration_.reset();
}

bool TemporaryFile::finish() {
    if (::fsync(fd_.get()) != 0) return false;
    // A named file is closed now, where a close can still report a lost
    // write; an unnamed one must stay open until it is linked.
    return !path_.empty() ? fd_.close() : true;
}

void TemporaryFile::named() {
    InterruptsHeld held;
    registration_.reset();
    path_.clear();
    fd_.reset();
}

bool TemporaryFile::link_as(const std::string& to) {
    if (path_.empty()) {
        if (link_unnamed(fd_.get(), to) != 0) return false;
        fd_.reset();
        return true;
    }
    return ::link(path_.c_str(), to.c_str()) == 0;  // the hidden name goes with the object
}

bool TemporaryFile::replace(const std::string& to) {
    if (path_.empty()) {
        // Linux cannot rename an unnamed file over another: it takes a
        // hidden name for the moment between the link and the rename.
        const int fd = fd_.get();
        path_ = new_hidden_name(to, [fd](const std::string& name) { return link_unnamed(fd, name); }, registration_);
        if (path_.empty()) return false;
    }
    // Interrupts are not held: one before the rename removes the file and
    // leaves the target as it was; one after it finds the hidden name gone.
    if (::rename(path_.c_str(), to.c_str()) != 0) return false;
    named();
    return true;
}

}  // namespace fonedit::fonlib
