// Whole files read and written by the tests, the benchmarks and their
// fixtures, and the temporary directories they work in.
#pragma once

#include <cstdint>
#include <string>

#include "format/records_lock.h"

namespace fonedit::testing {

// The whole of a file; empty when it cannot be read.
std::string read_file(const std::string& path);
// Replaces a file with `bytes`; throws std::runtime_error when it cannot.
void write_file(const std::string& path, const std::string& bytes);

// A temporary directory removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write_file(const std::string& name, const std::string& bytes) const;
    std::string read_file(const std::string& name) const;

private:
    std::string path_;
};

// Another program in the middle of a save, as the editor and fonlib make
// one: the records lock of a library file held while the object lives (or
// until release()), through a handle of its own. Another range of the
// file may be held the same way (an editor ending holds CHS16.FON's
// running byte, 2^41, for a moment).
class HeldRecordsLock {
public:
    // Throws std::runtime_error when it cannot.
    explicit HeldRecordsLock(const std::string& path, int64_t start = kRecordsLockStart,
                             int64_t length = kRecordsLockLength);
    ~HeldRecordsLock();
    HeldRecordsLock(const HeldRecordsLock&) = delete;
    HeldRecordsLock& operator=(const HeldRecordsLock&) = delete;
    int fd() const { return fd_; }  // open for reading and writing
    void release();

private:
    int fd_ = -1;
    int64_t start_, length_;
};

}  // namespace fonedit::testing
