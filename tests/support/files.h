// Whole files read and written by the tests, the benchmarks and their
// fixtures, and the temporary directories they work in.
#pragma once

#include <string>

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
// until release()), through a handle of its own.
class HeldRecordsLock {
public:
    explicit HeldRecordsLock(const std::string& path);  // throws std::runtime_error when it cannot
    ~HeldRecordsLock();
    HeldRecordsLock(const HeldRecordsLock&) = delete;
    HeldRecordsLock& operator=(const HeldRecordsLock&) = delete;
    int fd() const { return fd_; }  // open for reading and writing
    void release();

private:
    int fd_ = -1;
};

}  // namespace fonedit::testing
