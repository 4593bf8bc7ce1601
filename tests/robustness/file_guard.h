// Snapshots of every file in a font directory, compared record by record
// afterwards: a test names the records it allows to change and learns of
// every other one that did. The records compared are counted over the
// whole run and printed at its end.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fonedit::robustness {

struct AllowedChange {
    std::string file;   // "CHS24.FON"
    long first_byte;    // the bytes [first_byte, first_byte + length) may change,
    long length;        // and the file may grow to hold them
};

class FileGuard {
public:
    explicit FileGuard(std::string dir) : dir_(std::move(dir)) { take(); }
    void take();  // a new "before"
    // Every record of every file as before, apart from the allowed bytes;
    // no file gone, none new (unless allowed).
    ::testing::AssertionResult unchanged_except(const std::vector<AllowedChange>& allowed = {}) const;
    const std::map<std::string, std::string>& before() const { return before_; }

private:
    std::string dir_;
    std::map<std::string, std::string> before_;
};

// The same for one huge sparse file, which cannot be read whole: its data
// extents (the parts not in holes) before, and afterwards every extent of
// either time compared, holes reading as zeros. A write into a hole makes
// a new extent, so it is seen too.
class SparseFileGuard {
public:
    SparseFileGuard(std::string path, int record_bytes);
    // The file as before apart from [first_byte, first_byte + length), and
    // its length the same.
    ::testing::AssertionResult unchanged_except(long first_byte = 0, long length = 0) const;

private:
    std::string path_;
    int record_bytes_;
    long length_ = 0;
    std::map<long, std::string> extents_;  // offset -> bytes
};

std::map<std::string, std::string> files_in(const std::string& dir);
// Record size for a file of the font directory: 32, 36 or 72 (32 for others).
int record_bytes_of(const std::string& file_name);
// Records compared so far in this test program.
long records_checked();

}  // namespace fonedit::robustness
