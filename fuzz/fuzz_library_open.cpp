// Libraries of every kind from arbitrary contents and lengths, with an
// injected file fault: opening, reading any record and writing one record.
// Every read must show the file's own bytes (or an empty glyph past the end),
// and a write may change only the record it was asked to write.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "fuzz/fuzz_rig.h"
#include "platform/input_source.h"

using namespace fonedit;
using fuzz::ByteReader;
using fuzz::FuzzDir;

namespace {

constexpr std::size_t kLargestLibrary = 8836 * 72 + 71;
constexpr std::size_t kAuxBytes = 658 * 32;

// Totals for the reliability figures, printed when the process ends.
long g_inputs = 0;
long g_faults_injected = 0;
long g_records_checked = 0;

// Answers every prompt: first the keys of the input, then Ignore for ever,
// so a prompt never waits on keys that will not come.
class AnswerKeys : public InputSource {
public:
    explicit AnswerKeys(std::string keys) : keys_(std::move(keys)) {}
    bool key_waiting() override { return true; }
    KeyCode read_key() override {
        if (at_ >= keys_.size()) return ascii_key_code('i');
        static const char kAnswers[] = {'i', 'r', 'I', 'R', '\r', 0x1B, 'y', 'n'};
        const char c = kAnswers[static_cast<uint8_t>(keys_[at_++]) % sizeof kAnswers];
        return c == '\r' ? keys::kEnter : c == 0x1B ? keys::kEsc : ascii_key_code(c);
    }
    uint8_t shift_flags() override { return 0; }
    void poll_mouse(MouseState&) override {}

private:
    std::string keys_;
    std::size_t at_ = 0;
};

// Fails `times` attempts of one operation, from its `nth` call on.
struct Fault {
    FileOp op = FileOp::kOpen;
    int error = 0;
    int nth = 0;
    int times = 0;
    int seen = 0;
    int injected = 0;

    int operator()(FileOp attempted, const std::string&) {
        if (error == 0 || attempted != op) return 0;
        if (seen++ < nth || times == 0) return 0;
        --times;
        ++injected;
        return error;
    }
};

Fault read_fault(ByteReader& in) {
    static const int kErrors[] = {0, EIO, ENOSPC, EACCES, ENXIO, ENOMEDIUM, EROFS, EFBIG};
    Fault f;
    f.op = static_cast<FileOp>(in.byte() % 12);  // every operation, renames and locks too
    f.error = kErrors[in.byte() % (sizeof kErrors / sizeof kErrors[0])];
    f.nth = in.byte() % 16;
    f.times = in.byte() % 4;
    return f;
}

using Files = std::map<std::string, std::string>;

Files snapshot(const FontTable& table) {
    Files files;
    const FuzzDir& dir = FuzzDir::instance();
    for (const FontDescriptor& d : table)
        if (dir.exists(d.file_name())) files[d.file_name()] = dir.read(d.file_name());
    if (dir.exists("CHS16.AUX")) files["CHS16.AUX"] = dir.read("CHS16.AUX");
    return files;
}

int32_t pick_index(ByteReader& in, int32_t glyph_count) {
    switch (in.byte() % 4) {
        case 0: return static_cast<int32_t>(in.u16() % 9000);
        case 1: return glyph_count - 1 + static_cast<int8_t>(in.byte());
        case 2: return static_cast<int32_t>(in.u32());
        default: return static_cast<int16_t>(in.u16());
    }
}

constexpr int64_t kChs16MainBytes = 8178 * 32;

// Where a record lives: its file and its offset there, or no file (an
// empty glyph). CHS16's zones 88-94 are in CHS16.AUX after the 8,178
// records of a standard CHS16.FON, whatever CHS16.FON's length; a record
// no code reaches is nowhere.
struct Place {
    std::string file;
    int64_t at = 0;
};

Place place_of(const FontDescriptor& d, bool chs16, int64_t offset) {
    if (offset < 0 || offset % d.glyph_bytes != 0 || offset / d.glyph_bytes >= d.reachable) return {};
    if (chs16 && offset >= kChs16MainBytes) return {"CHS16.AUX", offset - kChs16MainBytes};
    return {d.file_name(), offset};
}

std::string expected_record(const Files& files, const FontDescriptor& d, bool chs16, int32_t index, int bytes) {
    std::string out(static_cast<std::size_t>(bytes), '\0');
    const Place place = place_of(d, chs16, static_cast<int64_t>(index) * d.glyph_bytes);
    // As the file holds it, whatever the start measured of it.
    if (place.file.empty() || !files.count(place.file)) return out;
    const std::string& source = files.at(place.file);
    const auto at = static_cast<std::size_t>(place.at);
    if (at < source.size()) out.replace(0, std::min(out.size(), source.size() - at), source.substr(at, out.size()));
    return out;
}

std::string placed(std::string file, std::size_t at, const std::string& record) {
    if (file.size() < at + record.size()) file.resize(at + record.size(), '\0');
    file.replace(at, record.size(), record);
    return file;
}

void check_write(const Files& before, const Files& after, ProgramProbe p, uint32_t offset, const std::string& record,
                 bool written) {
    const FontDescriptor& d = p.fonts()[p.state().current_font];
    const bool chs16 = p.is_chs16();
    const Place place = place_of(d, chs16, offset);
    const std::string& target = place.file;
    const auto at = static_cast<std::size_t>(place.at);
    Files want = before;
    if (target.empty()) {
        if (written) fuzz::fail("a record no code reaches was written");
    } else if (chs16 && target != "CHS16.AUX" && place.at + d.glyph_bytes > static_cast<int64_t>(before.at(target).size())) {
        if (written) fuzz::fail("CHS16.FON grew");
    } else if (target == "CHS16.AUX" && !want.count(target)) {
        want[target] = std::string(kAuxBytes, '\0');
    }
    if (written) {
        want[target] = placed(want[target], at, record);
    } else {
        // A failed write leaves every file as it was: a CHS16.AUX it makes
        // has the record in it before it has its name.
        want = before;
    }
    for (const auto& [name, bytes] : want) {
        const long record = name.rfind("ASC", 0) == 0 ? 36 : name.find("24") != std::string::npos ? 72 : 32;
        g_records_checked += static_cast<long>(bytes.size()) / record;
        auto it = after.find(name);
        if (it == after.end()) fuzz::fail(name + " vanished");
        if (it->second != bytes) fuzz::fail(name + (written ? " differs from a clean write" : " changed by a failed write"));
    }
    for (const auto& [name, bytes] : after)
        if (!want.count(name)) fuzz::fail(name + " appeared");
    if (!chs16 && d.file_size != static_cast<int64_t>(after.at(d.file_name()).size()))
        fuzz::fail("descriptor's file_size does not follow the file");
}

}  // namespace

namespace {

void open_and_use(ProgramProbe p, Fault& fault, int font, const std::string& reads, const std::string& writes,
                  const FontTable& table) {
    p.start_up();
    int position = -1;
    for (int k = 0; k < p.catalogue().found_count; ++k)
        if (p.catalogue().found_font_index[k] == font) position = k;
    if (position < 0) {
        // Only a fault keeps a library from being found.
        if (fault.injected == 0) fuzz::fail("library present but not found");
        return;
    }
    p.set_up_list_windows();
    p.state().current_font = static_cast<uint8_t>(font);
    p.state().current_font_path = p.catalogue().found_paths[position];
    p.fill_status_labels();
    if (!p.open_font()) {
        if (fault.injected == 0) fuzz::fail("library present but not opened");
        return;
    }
    fuzz::check_editor_invariants(p);

    const FontDescriptor& d = p.fonts()[font];
    const Files unread = snapshot(table);  // reads change no file
    ByteReader read_steps(reinterpret_cast<const uint8_t*>(reads.data()), reads.size());
    while (!read_steps.empty()) {
        const int32_t index = pick_index(read_steps, d.glyph_count);
        const int before = fault.injected;
        p.read_glyph(index);
        fuzz::check_editor_invariants(p);
        const int bytes = p.state().bitmap_bytes();
        if (std::memcmp(p.state().main_view.data(), p.state().saved_glyph.data(), static_cast<std::size_t>(bytes)) != 0)
            fuzz::fail("restore copy differs from the glyph read");
        if (fault.injected == before) {
            const std::string want = expected_record(unread, d, p.is_chs16(), index, bytes);
            ++g_records_checked;
            if (std::memcmp(p.state().main_view.data(), want.data(), want.size()) != 0)
                fuzz::fail("glyph read is not the record in the file");
        }
    }

    if (snapshot(table) != unread) fuzz::fail("reading changed a file");

    ByteReader write_steps(reinterpret_cast<const uint8_t*>(writes.data()), writes.size());
    while (!write_steps.empty()) {
        const uint32_t index = write_steps.u16() % 9000;
        const uint8_t fill = write_steps.byte();
        const int bytes = p.state().bitmap_bytes();
        std::string record(static_cast<std::size_t>(bytes), '\0');
        for (int i = 0; i < bytes; ++i) record[static_cast<std::size_t>(i)] = static_cast<char>(fill * 31 + i * 7);
        std::memcpy(p.state().main_view.data(), record.data(), record.size());
        const Files before = snapshot(table);
        const bool written = p.write_glyph(index * static_cast<uint32_t>(d.glyph_bytes)).written();
        check_write(before, snapshot(table), p, index * static_cast<uint32_t>(d.glyph_bytes), record, written);
        fuzz::check_editor_invariants(p);
    }
}

void print_totals() {
    std::fprintf(stderr, "library_open: %ld inputs, %ld faults injected, %ld records checked\n", g_inputs,
                 g_faults_injected, g_records_checked);
}

void run_one(ByteReader& in) {
    static const bool registered = std::atexit(print_totals) == 0;
    (void)registered;
    ++g_inputs;
    const int font = in.byte() % kFontCount;
    const uint8_t flags = in.byte();
    const std::size_t length = (flags & 1) ? in.u16() % 4096 : in.u32() % (kLargestLibrary + 1);
    const std::size_t aux_length = (flags & 2) ? in.u16() % (kAuxBytes + 100) : 0;
    Fault fault = read_fault(in);
    const std::string pattern = in.bytes(in.byte());

    FuzzDir& dir = FuzzDir::instance();
    dir.clear();
    const FontTable table = default_font_table();
    dir.write(table[font].file_name(), fuzz::repeated(pattern, length));
    if (aux_length > 0) dir.write("CHS16.AUX", fuzz::repeated(pattern, aux_length));
    if (flags & 4) {
        const int other = (font + 1 + (flags >> 4) % (kFontCount - 1)) % kFontCount;
        dir.write(table[other].file_name(), fuzz::repeated(pattern, 72 * 20));
    }

    const std::string reads = in.bytes(in.byte() % 24 * 6);
    const std::string writes = in.bytes((flags & 8) ? 3 * 8 : 0);
    AnswerKeys answers(in.bytes(in.left()));
    auto rig = std::make_unique<fuzz::FuzzRig>(answers, false);
    ProgramProbe p = rig->probe();
    rig->dos.set_fault_hook([&fault](FileOp op, const std::string& path) { return fault(op, path); });
    try {
        open_and_use(p, fault, font, reads, writes, table);
    } catch (const ProgramExit&) {
        // The status box could not open the library for writing and said so.
        if (fault.injected == 0) fuzz::fail("program ended without a fault");
    }
    p.restore_on_exit();
    g_faults_injected += fault.injected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    run_one(in);
    return 0;
}


