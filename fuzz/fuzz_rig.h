// What the fuzz targets share: a reader over the fuzzer's bytes, a font
// directory on a memory file system, a fresh headless program, and the
// invariants of the editor's state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "support/program_probe.h"

namespace fonedit::fuzz {

// Takes values from the front of the input; past its end every value is 0.
class ByteReader {
public:
    ByteReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::size_t left() const { return empty() ? 0 : size_ - at_; }
    uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    uint16_t u16() { return static_cast<uint16_t>(byte() | byte() << 8); }
    uint32_t u32() { return static_cast<uint32_t>(u16()) | static_cast<uint32_t>(u16()) << 16; }
    // `n` bytes (fewer at the end of the input).
    std::string bytes(std::size_t n);

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// `length` bytes made by repeating `pattern` (zeros when it is empty).
std::string repeated(const std::string& pattern, std::size_t length);

// One directory per process, on /dev/shm when there is one, emptied for
// every input and removed at exit.
class FuzzDir {
public:
    static FuzzDir& instance();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void clear();
    void write(const std::string& name, const std::string& bytes);
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    FuzzDir();
    std::string path_;
};

class QuietVideo : public VideoOutput {
public:
    bool open() override { return true; }
    void close() override {}
    void present(const DisplaySurface&) override {}
    void bell() override {}
};

// A fresh program on the fuzz directory, reading from `input`.
struct FuzzRig {
    HeadlessPlatform platform;
    DosServices& dos = platform.set.dos;
    Program program;

    FuzzRig(InputSource& input, bool with_mouse);
    ProgramProbe probe() { return ProgramProbe(program); }
};

// Aborts with a message when the editor's state breaks an invariant: the
// cursors inside the grid, the block's corners ordered and inside it, the
// geometry and bitmap_bytes those of the open library.
void check_editor_invariants(ProgramProbe program);
// Zone and position name the current glyph (Chinese libraries). Not while
// the code entry waits for another try: it shows the refused code there.
void check_glyph_code(ProgramProbe program);

// Aborts with `what` (a fuzzer then keeps the input).
[[noreturn]] void fail(const std::string& what);

}  // namespace fonedit::fuzz
