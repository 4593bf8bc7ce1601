/*
 * Takes a snapshot of file contents and later compares the files with it byte by byte, giving the
 * differences as one googletest assertion result. One guard holds every regular file of a
 * directory in memory; the other holds a single sparse file as its data extents, so that holes
 * cost nothing. A check rereads the disk but leaves the snapshot alone, so several checks in a row
 * all measure from the same starting point. Both guards add to one shared count of compared
 * records, which is printed when the test program ends.
 */
#include "robustness/file_guard.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sstream>

#include "support/files.h"

namespace fonedit::robustness {

namespace {

std::atomic<long> g_records_checked{0};

// Prints the count when the program ends, for the reliability figures.
class RecordCountReport : public ::testing::Environment {
public:
    void TearDown() override { std::printf("records checked byte for byte: %ld\n", g_records_checked.load()); }
};
// Runs during static initialisation, because an environment has to be registered before the tests
// start. googletest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] const auto* const g_report = ::testing::AddGlobalTestEnvironment(new RecordCountReport);

// Ranges are half open: {"CHS24.FON", 72, 72} allows bytes 72 to 143, and byte 144 must be
// unchanged.
bool allowed_byte(const std::vector<AllowedChange>& allowed, const std::string& file, long at) {
    for (const AllowedChange& a : allowed)
        if (a.file == file && at >= a.first_byte && at < a.first_byte + a.length) return true;
    return false;
}

// The data extents of an open file, each with its bytes.
std::map<long, std::string> data_extents(int fd) {
    std::map<long, std::string> extents;
    off_t at = 0;
    for (;;) {
        // Fails once no data follows `at`, which is the normal way out of the loop, also for an
        // empty file or one that ends in a hole.
        const off_t data = ::lseek(fd, at, SEEK_DATA);
        if (data < 0) break;
        // The end of a file counts as a hole, so the last extent gets an end too.
        const off_t hole = ::lseek(fd, data, SEEK_HOLE);
        std::string bytes(static_cast<std::size_t>(hole - data), '\0');
        if (::pread(fd, &bytes[0], bytes.size(), data) != static_cast<ssize_t>(bytes.size())) break;
        extents[static_cast<long>(data)] = std::move(bytes);
        at = hole;
    }
    return extents;
}

// The byte at `at` as the extents hold it: zero in a hole.
char byte_at(const std::map<long, std::string>& extents, long at) {
    // The extent that may hold `at` is the one before the first that starts after it. With 4,096
    // bytes at 0 and more data at 8192, offset 5000 steps back to the extent at 0, lies beyond its
    // bytes and reads as zero.
    auto it = extents.upper_bound(at);
    if (it == extents.begin()) return '\0';
    --it;
    const long inside = at - it->first;
    return inside < static_cast<long>(it->second.size()) ? it->second[static_cast<std::size_t>(inside)] : '\0';
}

}  // namespace

SparseFileGuard::SparseFileGuard(std::string path, int record_bytes)
    : path_(std::move(path)), record_bytes_(record_bytes) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    length_ = static_cast<long>(::lseek(fd, 0, SEEK_END));
    extents_ = data_extents(fd);
    ::close(fd);
}

::testing::AssertionResult SparseFileGuard::unchanged_except(long first_byte, long length) const {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ::testing::AssertionFailure() << path_ << " is gone";
    const long now_length = static_cast<long>(::lseek(fd, 0, SEEK_END));
    const std::map<long, std::string> now = data_extents(fd);
    ::close(fd);
    std::ostringstream faults;
    // Compared separately, since bytes past the end read as zero below and a file that grew by a
    // hole would look the same.
    if (now_length != length_) faults << "length " << now_length << ", was " << length_ << "; ";
    // Every byte of an extent of either time, before and after.
    std::map<long, long> ranges;
    // Extents of both times are needed: the old ones show data that became a hole, the new ones
    // data written into a hole. Where both start at the same offset the longer one counts.
    for (const auto* side : {&extents_, &now})
        for (const auto& [at, bytes] : *side) ranges[at] = std::max(ranges[at], static_cast<long>(bytes.size()));
    for (const auto& [start, size] : ranges) {
        // Rounded up, so a part record counts as one: 100 bytes of 72-byte records count as 2.
        g_records_checked += (size + record_bytes_ - 1) / record_bytes_;
        for (long at = start; at < start + size; ++at) {
            if (at >= first_byte && at < first_byte + length) continue;
            if (byte_at(extents_, at) != byte_at(now, at)) {
                faults << "byte " << at << " (record " << at / record_bytes_ << ") changed; ";
                break;
            }
        }
    }
    const std::string text = faults.str();
    if (text.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path_ << ": " << text;
}

std::map<std::string, std::string> files_in(const std::string& dir) {
    std::map<std::string, std::string> files;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return files;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        const std::string path = dir + "/" + name;
        struct stat st {};
        // Passes over subdirectories, "." and ".." as well as entries that cannot be examined.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        files[name] = fonedit::testing::read_file(path);
    }
    ::closedir(d);
    return files;
}

// The size only sets how changes are counted and numbered; every byte is compared whatever it is.
int record_bytes_of(const std::string& name) {
    if (::strncasecmp(name.c_str(), "ASC12x24", 8) == 0) return 36;
    if (::strncasecmp(name.c_str(), "CH", 2) == 0 && name.find("24") != std::string::npos) return 72;
    return 32;
}

long records_checked() { return g_records_checked.load(); }

void FileGuard::take() { before_ = files_in(dir_); }

::testing::AssertionResult FileGuard::unchanged_except(const std::vector<AllowedChange>& allowed) const {
    const auto after = files_in(dir_);
    std::ostringstream faults;
    for (const auto& [name, old] : before_) {
        const auto it = after.find(name);
        if (it == after.end()) {
            faults << name << " is gone; ";
            continue;
        }
        const std::string& now = it->second;
        const long record = record_bytes_of(name);
        // A file may grow as far as the furthest allowed range and may not shrink. An empty file
        // with 72 bytes allowed at 144 may reach 216 bytes.
        long allowed_end = static_cast<long>(old.size());
        for (const AllowedChange& a : allowed)
            if (a.file == name) allowed_end = std::max(allowed_end, a.first_byte + a.length);
        if (static_cast<long>(now.size()) != static_cast<long>(old.size()) &&
            !(static_cast<long>(now.size()) > static_cast<long>(old.size()) &&
              static_cast<long>(now.size()) <= allowed_end))
            faults << name << " is " << now.size() << " bytes, was " << old.size() << "; ";
        int reported = 0;
        for (long start = 0; start < static_cast<long>(old.size()); start += record) {
            ++g_records_checked;
            for (long at = start; at < start + record && at < static_cast<long>(old.size()); ++at) {
                if (allowed_byte(allowed, name, at)) continue;
                // A byte cut off the end counts as changed, and the size test before it keeps the
                // index within `now`.
                if (at >= static_cast<long>(now.size()) || now[static_cast<std::size_t>(at)] != old[static_cast<std::size_t>(at)]) {
                    // Names the first three records only, but goes on counting for the total given
                    // after the loop.
                    if (++reported <= 3) faults << name << " record " << start / record << " changed; ";
                    break;
                }
            }
        }
        if (reported > 3) faults << "(" << reported << " records of " << name << " in all) ";
        // Growth beyond the old end holds zeros except where allowed.
        for (long at = static_cast<long>(old.size()); at < static_cast<long>(now.size()); ++at)
            if (!allowed_byte(allowed, name, at) && now[static_cast<std::size_t>(at)] != '\0') {
                // A save past the old end leaves a gap that must read as zeros; the first other
                // byte is enough to report.
                faults << name << " grew with data at byte " << at << "; ";
                break;
            }
    }
    for (const auto& [name, bytes] : after) {
        if (before_.count(name)) continue;
        bool may_appear = false;
        // A new file passes only if an allowed change names it, so a leftover temporary file is
        // reported.
        for (const AllowedChange& a : allowed) may_appear |= a.file == name;
        if (!may_appear) faults << name << " appeared (" << bytes.size() << " bytes); ";
    }
    const std::string text = faults.str();
    if (text.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text;
}

}  // namespace fonedit::robustness
