// The file an output is written in before it takes its target's name. It
// is unnamed (O_TMPFILE) where the file system has such files, so that a
// kill -9 leaves nothing behind, and gets its name only when whole;
// elsewhere it is hidden beside its target as ".NAME.fonlib-PID-XXXXXX",
// which says whose it is. Such files of processes that no longer exist
// are removed by the next output into their directory.
#pragma once

#include <memory>
#include <string>

#include "fonlib/output/file_io.h"
#include "fonlib/output/interrupts.h"

namespace fonedit::fonlib {

// The prefix of the hidden files beside a target: "DIR/.NAME.fonlib-".
std::string temporary_prefix(const std::string& path);

// Removes the hidden files of `directory` that fonlib processes no longer
// running left there (a kill -9 between two steps of putting one in place).
void remove_stale_temporaries(const std::string& directory);

// Gives the existing file `from` a second, hidden name beside `target`,
// registered for removal by an interrupt until forgotten. Empty (errno
// set) when the link fails.
std::string link_hidden(const std::string& from, const std::string& target,
                        std::unique_ptr<RegisteredTemporary>& registration);

class TemporaryFile {
public:
    // A new file, open for writing, in the directory of `target`; made()
    // tells whether it could be (errno set when not).
    explicit TemporaryFile(const std::string& target);
    // A file that took no name goes; nothing of it stays.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool made() const { return made_; }
    int fd() const { return fd_.get(); }
    // Syncs the written file; false (errno set) when that fails.
    bool finish();
    // The whole file takes the name `to`, which must not exist: false with
    // EEXIST when it does, and with errno for any other failure.
    bool link_as(const std::string& to);
    // The whole file replaces whatever `to` names, in one rename.
    bool replace(const std::string& to);

private:
    void named();  // the file has its name: nothing to remove any more

    UniqueFd fd_;
    bool made_ = false;
    std::string path_;  // its hidden name, empty for an unnamed file
    std::unique_ptr<RegisteredTemporary> registration_;
};

}  // namespace fonedit::fonlib
