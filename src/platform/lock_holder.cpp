#include "platform/lock_holder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fonedit {

namespace {

bool all_digits(const char* name) {
    if (*name == '\0') return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9') return false;
    return true;
}

// A lock line of fdinfo, "lock:\t1: OFDLCK ADVISORY  WRITE -1 fe:00:1234 0 EOF":
// does it lie on `file` over the range and conflict with the wanted kind?
bool conflicts(const std::string& line, const std::string& file, bool exclusive, int64_t start, int64_t end) {
    const std::size_t at = line.find(file);
    if (line.compare(0, 5, "lock:") != 0 || at == std::string::npos) return false;
    if (!exclusive && line.find(" WRITE ") == std::string::npos) return false;
    const char* range = line.c_str() + at + file.size();
    char* rest = nullptr;
    const long long first = std::strtoll(range, &rest, 10);
    while (*rest == ' ') ++rest;
    const long long last = std::strncmp(rest, "EOF", 3) == 0 ? INT64_MAX : std::strtoll(rest, nullptr, 10);
    return first < end && last >= start;
}

// The text of a file of /proc (its size is not known beforehand), up to
// a limit no descriptor's lock lines come near.
std::string read_proc_file(const std::string& path) {
    constexpr std::size_t kLimit = 1 << 20;
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char piece[4096];
    for (ssize_t got; text.size() < kLimit && (got = ::read(fd, piece, sizeof piece)) > 0;)
        text.append(piece, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

// Whether a line of the descriptor's fdinfo shows such a lock.
bool fdinfo_conflicts(const std::string& info, const std::string& file, bool exclusive, int64_t start, int64_t end) {
    for (std::size_t begin = 0; begin < info.size();) {
        const std::size_t newline = std::min(info.find('\n', begin), info.size());
        if (conflicts(info.substr(begin, newline - begin), file, exclusive, start, end)) return true;
        begin = newline + 1;
    }
    return false;
}

// The first process whose descriptors show such a lock.
int search_processes(const std::string& file, bool exclusive, int64_t start, int64_t end) {
    DIR* proc = ::opendir("/proc");
    if (!proc) return 0;
    const std::string self = std::to_string(::getpid());
    int found = 0;
    while (const dirent* process = ::readdir(proc)) {
        if (!all_digits(process->d_name) || self == process->d_name) continue;
        const std::string fdinfo = std::string("/proc/") + process->d_name + "/fdinfo";
        DIR* descriptors = ::opendir(fdinfo.c_str());
        if (!descriptors) continue;  // gone, or not ours to look into
        while (const dirent* fd = ::readdir(descriptors)) {
            if (!all_digits(fd->d_name)) continue;
            if (fdinfo_conflicts(read_proc_file(fdinfo + "/" + fd->d_name), file, exclusive, start, end))
                found = std::atoi(process->d_name);
            if (found) break;
        }
        ::closedir(descriptors);
        if (found) break;
    }
    ::closedir(proc);
    return found;
}

}  // namespace

int lock_holder(int fd, bool exclusive, int64_t start, int64_t length) {
    struct flock asked {};
    asked.l_type = static_cast<short>(exclusive ? F_WRLCK : F_RDLCK);
    asked.l_whence = SEEK_SET;
    asked.l_start = static_cast<off_t>(start);
    asked.l_len = static_cast<off_t>(length);
    if (::fcntl(fd, F_GETLK, &asked) == 0 && asked.l_type != F_UNLCK && asked.l_pid > 0) return asked.l_pid;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return 0;
    // As the kernel writes it: major and minor in hexadecimal, the inode in decimal.
    char file[64];
    std::snprintf(file, sizeof file, " %02x:%02x:%llu ", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return search_processes(file, exclusive, start, start + length);
}

}  // namespace fonedit
