#include "fonlib/output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "fonlib/output/file_io.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/interrupts.h"
#include "fonlib/output/paths.h"
#include "fonlib/output/temporary_file.h"

namespace fonedit::fonlib {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

std::string reason() { return std::strerror(errno); }

[[noreturn]] void cannot_create(const std::string& name, const std::string& why) {
    throw FonlibError("cannot create '" + name + "': " + why);
}

void check_directory(const std::string& name, const std::string& path) {
    const std::string dir = directory_of(path);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) cannot_create(name, reason());
    if (!S_ISDIR(st.st_mode)) cannot_create(name, dir + " is no directory");
    if (::access(dir.c_str(), W_OK | X_OK) != 0) cannot_create(name, reason());
}

// Where the link at `path` points, as a path from here; nothing when
// `path` is no link (or cannot be read as one).
std::optional<std::string> link_target(const std::string& path) {
    struct stat st {};
    char target[PATH_MAX];
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
    ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n < 0) return std::nullopt;
    target[n] = '\0';
    return target[0] == '/' ? std::string(target) : directory_of(path) + "/" + target;
}

// The path a dangling link (or a chain of them) points to, where the new
// file is to be made; `name` itself when it is no link.
std::string end_of_links(const std::string& name) {
    std::string path = name;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::optional<std::string> next = link_target(path);
        if (!next) return path;
        path = *next;
    }
    cannot_create(name, std::strerror(ELOOP));
}

// True when `name` leads through an open descriptor of the program
// (/dev/stdout, /dev/fd/1, /proc/self/fd/1): the file behind it is the
// caller's, to be written through, whatever it is.
bool through_descriptor(const std::string& name) {
    std::optional<std::string> path = name;
    for (int hop = 0; path && hop < kMaxLinks; ++hop, path = link_target(*path)) {
        if (path->rfind("/proc/", 0) == 0 || path->rfind("/dev/fd/", 0) == 0) return true;
    }
    return false;
}

mode_t new_file_mode(unsigned mode) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(mode) & ~mask;
}

void write_all(int fd, const uint8_t* data, size_t size, const std::string& name) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            throw FonlibError("cannot write '" + name + "': " + reason());
        }
        done += static_cast<size_t>(n);
    }
}

// Makes a rename in the directory durable; a failure here leaves the new
// file in place, so it is not reported.
void sync_directory(const std::string& path) {
    int fd = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool no_hard_links(int error) { return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK; }

void copy_into(int from, int to, const std::string& name) {
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FonlibError("cannot read '" + name + "': " + reason());
        if (n == 0) return;
        write_all(to, buffer, static_cast<size_t>(n), name + ".bak");
    }
}

// PATH.bak becomes the file now at `path`: a second name for it where the
// file system has hard links, else a copy. The file at `path` is untouched.
void keep_backup(const std::string& path) {
    const std::string backup = path + ".bak";
    const std::string cannot_keep = "cannot keep the previous file as '" + backup + "': ";
    std::unique_ptr<RegisteredTemporary> registration;
    const std::string hidden = link_hidden(path, backup, registration);
    if (!hidden.empty()) {
        const bool kept = ::rename(hidden.c_str(), backup.c_str()) == 0;
        const std::string why = reason();
        // A rename between two names of one file (a PATH.bak that is the
        // file already, left by a run killed after making it) leaves both.
        ::unlink(hidden.c_str());
        if (!kept) throw FonlibError(cannot_keep + why);
        return;
    }
    if (!no_hard_links(errno)) throw FonlibError(cannot_keep + reason());
    UniqueFd from(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    TemporaryFile copy(backup);
    struct stat st {};
    if (!from || !copy.made() || ::fstat(from.get(), &st) != 0) throw FonlibError(cannot_keep + reason());
    ::fchmod(copy.fd(), st.st_mode & 07777);
    copy_into(from.get(), copy.fd(), path);
    if (!copy.finish()) throw FonlibError("cannot write '" + backup + "': " + reason());
    if (!copy.replace(backup)) throw FonlibError(cannot_keep + reason());
}

// Writes what `produce` makes to `fd` in pieces of about a megabyte.
void write_produced(int fd, const ProduceBytes& produce, const std::string& name) {
    constexpr size_t kPiece = 1 << 20;
    std::vector<uint8_t> piece;
    piece.reserve(kPiece);
    produce([&](const uint8_t* data, size_t size) {
        if (piece.size() + size > kPiece && !piece.empty()) {
            write_all(fd, piece.data(), piece.size(), name);
            piece.clear();
        }
        if (size >= kPiece) {
            write_all(fd, data, size, name);
        } else {
            piece.insert(piece.end(), data, data + size);
        }
    });
    write_all(fd, piece.data(), piece.size(), name);
}

void write_stream(const OutputTarget& target, const ProduceBytes& produce) {
    UniqueFd fd(::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!fd) throw FonlibError("cannot write '" + target.name + "': " + reason());
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode) || S_ISBLK(st.st_mode) ||
        (S_ISREG(st.st_mode) && !through_descriptor(target.name))) {
        throw FonlibError("cannot write '" + target.name + "': it changed while fonlib was working");
    }
    // A file behind standard output goes on where the caller's output stands.
    if (S_ISREG(st.st_mode)) ::fcntl(fd.get(), F_SETFL, O_APPEND);
    write_produced(fd.get(), produce, target.name);
    if (!fd.close()) throw FonlibError("cannot write '" + target.name + "': " + reason());
}

// Puts the finished temporary file in as a new file at `path`; an existing
// file there stays as it is.
void install_new(TemporaryFile& temp, const OutputTarget& target) {
    if (temp.link_as(target.path)) return;
    if (errno == EEXIST) {
        throw FonlibError("'" + target.name + "' appeared while fonlib was working; it is left as it was");
    }
    if (!no_hard_links(errno)) cannot_create(target.name, reason());
    struct stat st {};
    if (::lstat(target.path.c_str(), &st) == 0) {
        throw FonlibError("'" + target.name + "' appeared while fonlib was working; it is left as it was");
    }
    if (!temp.replace(target.path)) cannot_create(target.name, reason());
}

}  // namespace

OutputTarget resolve_output(const std::string& name) {
    if (name.empty()) throw FonlibError("an output needs a file name");
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) cannot_create(name, "it is a directory");
        if (S_ISSOCK(st.st_mode)) cannot_create(name, "it is a socket");
        // A typing slip must not overwrite a disk.
        if (S_ISBLK(st.st_mode)) cannot_create(name, "it is a block device; fonlib writes no disks");
        if (!S_ISREG(st.st_mode) || through_descriptor(name)) return OutputTarget{name, name, OutputKind::kStream};
        if ((st.st_mode & kAnyWriteBit) == 0) {
            throw FonlibError("'" + name + "' is read-only (no write permission); fonlib does not replace it");
        }
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(name.c_str(), nullptr), &std::free);
        if (!real) cannot_create(name, reason());
        struct stat link {};
        const bool through_link = ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        OutputTarget target{name, real.get(), OutputKind::kExistingFile, through_link};
        check_directory(name, target.path);
        return target;
    }
    if (errno != ENOENT) cannot_create(name, reason());
    const std::string path = end_of_links(name);
    OutputTarget target{name, path, OutputKind::kNewFile, path != name};
    check_directory(name, target.path);
    return target;
}

namespace {

// An output written to its temporary file and synced, not yet in place
// (a stream is written when it is put in place).
struct PendingOutput {
    const OutputTarget* target = nullptr;
    const ProduceBytes* produce = nullptr;
    std::unique_ptr<TemporaryFile> temp;
    bool replacing = false;
};

PendingOutput prepare_output(const OutputTarget& target, const ProduceBytes& produce) {
    PendingOutput pending{&target, &produce, nullptr, false};
    if (target.kind == OutputKind::kStream) return pending;
    remove_stale_temporaries(directory_of(target.path));
    pending.temp = std::make_unique<TemporaryFile>(target.path);
    TemporaryFile& temp = *pending.temp;
    if (!temp.made()) cannot_create(target.name, reason());
    struct stat old {};
    pending.replacing = target.kind == OutputKind::kExistingFile && ::stat(target.path.c_str(), &old) == 0;
    // The new file keeps the permissions and, where it may, the owner of the one it replaces.
    ::fchmod(temp.fd(), pending.replacing ? (old.st_mode & 07777) : new_file_mode(target.new_file_mode));
    if (pending.replacing && ::fchown(temp.fd(), old.st_uid, old.st_gid) != 0) {
        // Only root may give a file away; anyone else's new file stays theirs.
    }
    write_produced(temp.fd(), produce, target.name);
    if (!temp.finish()) throw FonlibError("cannot write '" + target.name + "': " + reason());
    return pending;
}

// Puts a prepared output in place; true when the previous file was kept as its backup.
bool install_output(PendingOutput& pending, Replace replace) {
    const OutputTarget& target = *pending.target;
    if (target.kind == OutputKind::kStream) {
        write_stream(target, *pending.produce);
        return false;
    }
    TemporaryFile& temp = *pending.temp;
    const bool backup = pending.replacing && replace == Replace::kWithBackup;
    if (!pending.replacing || replace == Replace::kNever) {
        install_new(temp, target);
    } else {
        if (backup) keep_backup(target.path);
        if (!temp.replace(target.path)) cannot_create(target.name, reason());
    }
    sync_directory(target.path);
    return backup;
}

ProduceBytes produce_from(const std::vector<uint8_t>& bytes) {
    return [&bytes](const ByteSink& sink) { sink(bytes.data(), bytes.size()); };
}

}  // namespace

bool write_output(const OutputTarget& target, const ProduceBytes& produce, Replace replace) {
    PendingOutput pending = prepare_output(target, produce);
    return install_output(pending, replace);
}

bool write_output(const OutputTarget& target, const std::vector<uint8_t>& bytes, Replace replace) {
    return write_output(target, produce_from(bytes), replace);
}

void write_outputs(const std::vector<OutputBytes>& outputs) {
    // Each output's maker lives as long as its pending output.
    std::vector<ProduceBytes> makers;
    makers.reserve(outputs.size());
    for (const OutputBytes& o : outputs) makers.push_back(produce_from(o.bytes));
    std::vector<PendingOutput> pending;
    for (size_t i = 0; i < outputs.size(); ++i) pending.push_back(prepare_output(outputs[i].target, makers[i]));
    for (PendingOutput& p : pending) install_output(p, Replace::kYes);
}

}  // namespace fonedit::fonlib
