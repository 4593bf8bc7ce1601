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

// Throws FonlibError when write_file_atomically(path, ...) could not
// succeed for want of a writable directory, or because path is a directory;
// lets a long job fail before its work rather than after.
void check_can_create(const std::string& path);

// True when both paths name one existing file.
bool same_file(const std::string& a, const std::string& b);

// A span of bytes to put at an offset of an existing file, with the bytes
// it replaces.
struct Patch {
    uint64_t offset;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> previous;
};
// Writes the patches into the existing file in place, each in one piece,
// and syncs it; nothing else of the file changes. When a write fails, the
// patches already written are put back to their previous bytes before the
// error is thrown, so the file is left as it was.
void patch_file(const std::string& path, const std::vector<Patch>& patches);

}  // namespace fonedit::fonlib
