#include "robustness/file_guard.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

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
[[maybe_unused]] const auto* const g_report = ::testing::AddGlobalTestEnvironment(new RecordCountReport);

bool allowed_byte(const std::vector<AllowedChange>& allowed, const std::string& file, long at) {
    for (const AllowedChange& a : allowed)
        if (a.file == file && at >= a.first_byte && at < a.first_byte + a.length) return true;
    return false;
}

}  // namespace

std::map<std::string, std::string> files_in(const std::string& dir) {
    std::map<std::string, std::string> files;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return files;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        const std::string path = dir + "/" + name;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        files[name] = fonedit::testing::read_file(path);
    }
    ::closedir(d);
    return files;
}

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
                if (at >= static_cast<long>(now.size()) || now[static_cast<std::size_t>(at)] != old[static_cast<std::size_t>(at)]) {
                    if (++reported <= 3) faults << name << " record " << start / record << " changed; ";
                    break;
                }
            }
        }
        if (reported > 3) faults << "(" << reported << " records of " << name << " in all) ";
        // Growth beyond the old end holds zeros except where allowed.
        for (long at = static_cast<long>(old.size()); at < static_cast<long>(now.size()); ++at)
            if (!allowed_byte(allowed, name, at) && now[static_cast<std::size_t>(at)] != '\0') {
                faults << name << " grew with data at byte " << at << "; ";
                break;
            }
    }
    for (const auto& [name, bytes] : after) {
        if (before_.count(name)) continue;
        bool may_appear = false;
        for (const AllowedChange& a : allowed) may_appear |= a.file == name;
        if (!may_appear) faults << name << " appeared (" << bytes.size() << " bytes); ";
    }
    const std::string text = faults.str();
    if (text.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text;
}

}  // namespace fonedit::robustness
