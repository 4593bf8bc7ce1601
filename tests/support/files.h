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

}  // namespace fonedit::testing
