// Where fonlib's outputs go, and writing them so that a failure, an
// interrupt or a kill never leaves a half-written file. A new file is
// written to a temporary file (temporary_file.h), synced and only then
// linked in as the target, or renamed over it. A symbolic link is followed: the file it points to
// is replaced, never the link. A character device or FIFO, and whatever
// stands behind the program's own descriptors (/dev/stdout), is written
// through and never replaced by a regular file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fonedit::fonlib {

enum class OutputKind {
    kNewFile,       // nothing there yet
    kExistingFile,  // a regular file to replace
    kStream,        // a character device, a FIFO or /dev/stdout: written through
};

struct OutputTarget {
    std::string name;  // as given, for messages
    std::string path;  // what is written: links followed
    OutputKind kind = OutputKind::kNewFile;
    bool through_link = false;  // `name` is a symbolic link to `path`
    unsigned new_file_mode = 0666;  // of a new file, less the umask

    // Where the previous file goes when it is kept: beside the file itself.
    std::string backup_name() const { return (through_link ? path : name) + ".bak"; }
};

// Decides where `name` writes before any work is done. Throws FonlibError
// for a directory, a socket, a block device, a read-only file (no write permission bit:
// not replaced, even by root), a directory that is missing or cannot be
// written, and links that go round in a loop.
OutputTarget resolve_output(const std::string& name);

enum class Replace {
    kNever,       // an existing file stays: the write fails
    kWithBackup,  // the existing file is kept as PATH.bak
    kYes,
};

// Writes the bytes to the target. Returns true when the previous file was
// kept as the target's backup_name(). Throws FonlibError, leaving the
// target and any backup as they were.
bool write_output(const OutputTarget& target, const std::vector<uint8_t>& bytes, Replace replace);

// The same for an output made as it is written, too large to hold whole:
// `produce` hands the file's bytes in order to the sink it is given. What
// it or a write throws leaves the target as it was (a stream keeps what
// reached it) and comes out of here.
using ByteSink = std::function<void(const uint8_t* data, size_t size)>;
using ProduceBytes = std::function<void(const ByteSink& sink)>;
bool write_output(const OutputTarget& target, const ProduceBytes& produce, Replace replace);

// Outputs of one command that are written together: every one to its
// temporary file first, then each put in place (replacing a file there).
// A failure before the first is put in place leaves every target as it was.
struct OutputBytes {
    const OutputTarget& target;
    const std::vector<uint8_t>& bytes;
};
void write_outputs(const std::vector<OutputBytes>& outputs);

}  // namespace fonedit::fonlib
