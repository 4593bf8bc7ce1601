// Whole-file reading, and writing that never leaves a half-written file:
// the bytes go to a temporary file beside the target, which is renamed
// over it only when everything has been written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fonedit::fonlib {

std::vector<uint8_t> read_whole_file(const std::string& path);
void write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes);
void write_file_atomically(const std::string& path, const std::string& text);

// True when both paths name one existing file.
bool same_file(const std::string& a, const std::string& b);

// A span of bytes to put at an offset of an existing file.
struct Patch {
    uint64_t offset;
    std::vector<uint8_t> bytes;
};
// Writes the patches into the existing file in place; nothing else of it changes.
void patch_file(const std::string& path, const std::vector<Patch>& patches);

}  // namespace fonedit::fonlib
