// Whole files read and written by the tests, the benchmarks and their fixtures.
#pragma once

#include <string>

namespace fonedit::testing {

// The whole of a file; empty when it cannot be read.
std::string read_file(const std::string& path);
// Replaces a file with `bytes`; throws std::runtime_error when it cannot.
void write_file(const std::string& path, const std::string& bytes);

}  // namespace fonedit::testing
