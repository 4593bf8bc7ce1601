// Random keys and mouse moves on random glyphs, through the whole program
// from the font list on: the editor's invariants are checked before every
// key it reads and at every mouse poll.
#include <memory>
#include <string>

#include "fuzz/fuzz_rig.h"
#include "platform/input_source.h"
#include "platform/mouse_driver.h"

using namespace fonedit;
using fuzz::ByteReader;
using fuzz::FuzzDir;

namespace {

constexpr KeyCode kKeys[] = {
    keys::kUp, keys::kDown, keys::kLeft, keys::kRight, keys::kKeypad2, keys::kKeypad4, keys::kKeypad6,
    keys::kKeypad8, keys::kEsc, keys::kEnter, keys::kSpace, keys::kBackspace, keys::kTab, keys::kHome,
    keys::kEnd, keys::kPgUp, keys::kPgDn, keys::kCtrlPgUp, keys::kCtrlPgDn, keys::kIns, keys::kDel,
    keys::kCtrlBreak, keys::kF1, keys::kF2, keys::kF3, keys::kF4, keys::kF5, keys::kF6, keys::kF7,
    keys::kF8, keys::kF9, keys::kF10, keys::kShiftF1, keys::kShiftF2, keys::kShiftF3, keys::kShiftF4,
    keys::kShiftF5, keys::kShiftF6, keys::kShiftF7, keys::kShiftF8, keys::kShiftF9, keys::kShiftF10,
    0x1579 /* y */, 0x1559 /* Y */, 0x316E /* n */, 0x0231 /* 1 */, 0x0332 /* 2 */, 0x0433 /* 3 */,
    0x0534 /* 4 */, 0x0635 /* 5 */, 0x0736 /* 6 */, 0x0837 /* 7 */, 0x0938 /* 8 */, 0x0A39 /* 9 */,
    0x0B30 /* 0 */, 0x0C2D /* - */, 0x1769 /* i */, 0x1372 /* r */, 0x1E41 /* A */,
    0x00B0, 0x00A1,  // the two byte keys of a Hanzi
    keys::kCtrlG, keys::kCtrlT, 0x1655 /* U */, 0x0D2B /* + */,  // go to a code, the text preview
    keys::kCtrlZ, keys::kCtrlY,
};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Events decoded from the input as they are asked for: a key (with or
// without Shift), a raw key code, or a mouse change.
class FuzzInput : public InputSource {
public:
    FuzzInput(ByteReader& in, Program*& program) : in_(in), program_(program) { advance(); }

    bool key_waiting() override {
        // Two waits on a mouse change with no poll between them: nobody
        // polls (no driver), so the change is dropped.
        if (next_is_mouse_ && waited_on_mouse_) {
            while (next_is_mouse_ && !done_) advance();
        }
        waited_on_mouse_ = next_is_mouse_;
        if (done_) throw InputExhausted();
        return !next_is_mouse_;
    }
    KeyCode read_key() override {
        if (program_) fuzz::check_editor_invariants(ProgramProbe(*program_));
        waited_on_mouse_ = false;
        if (++keys_ > kMaxKeys) throw InputExhausted();
        while (next_is_mouse_ && !done_) advance();  // a key read skips mouse changes
        if (done_) throw InputExhausted();
        const KeyCode key = key_;
        shift_ = shift_next_;
        advance();
        return key;
    }
    uint8_t shift_flags() override { return shift_; }
    void poll_mouse(MouseState& mouse) override {
        if (program_) fuzz::check_editor_invariants(ProgramProbe(*program_));
        waited_on_mouse_ = false;
        if (++polls_ > kMaxPolls) throw InputExhausted();
        if (done_) throw InputExhausted();
        if (next_is_mouse_) {
            mouse.update(x_, y_, buttons_);
            advance();
        } else if (mouse.buttons() != 0) {
            mouse.update(mouse.x(), mouse.y(), 0);  // keys wait behind: let go
        }
    }

private:
    static constexpr int kMaxKeys = 4000;
    static constexpr int kMaxPolls = 20000;

    void advance() {
        if (in_.empty()) {
            done_ = true;
            return;
        }
        const uint8_t b = in_.byte();
        next_is_mouse_ = false;
        shift_next_ = 0;
        if (b >= 0xF0) {
            next_is_mouse_ = true;
            x_ = in_.u16() % 700;
            y_ = in_.u16() % 520;
            static const uint16_t kButtons[] = {0, MouseState::kLeft, MouseState::kRight,
                                                MouseState::kLeft | MouseState::kRight};
            buttons_ = kButtons[b & 3];
        } else if (b >= 0xEC) {
            key_ = in_.u16();
        } else {
            key_ = kKeys[b % kKeyCount];
            if ((b / kKeyCount) & 1) shift_next_ = keys::kLeftShift;
        }
    }

    ByteReader& in_;
    Program*& program_;
    bool done_ = false;
    bool next_is_mouse_ = false;
    bool waited_on_mouse_ = false;
    KeyCode key_ = 0;
    uint8_t shift_ = 0, shift_next_ = 0;
    int x_ = 0, y_ = 0;
    uint16_t buttons_ = 0;
    int keys_ = 0, polls_ = 0;
};

// The list starts on the first present library: Enter opens it.
class ListThenFuzz : public InputSource {
public:
    explicit ListThenFuzz(FuzzInput& rest) : rest_(rest) {}
    bool key_waiting() override { return entered_ ? rest_.key_waiting() : true; }
    KeyCode read_key() override {
        if (entered_) return rest_.read_key();
        entered_ = true;
        return keys::kEnter;
    }
    uint8_t shift_flags() override { return entered_ ? rest_.shift_flags() : 0; }
    void poll_mouse(MouseState& mouse) override {
        if (entered_) rest_.poll_mouse(mouse);
    }

private:
    FuzzInput& rest_;
    bool entered_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const int font = in.byte() % kFontCount;
    const uint8_t flags = in.byte();
    const int records = 1 + in.byte() % 64 + ((flags & 1) ? 8836 : 0);
    const std::string pattern = in.bytes(1 + in.byte() % 144);

    FuzzDir& dir = FuzzDir::instance();
    dir.clear();
    const FontTable table = default_font_table();
    dir.write(table[font].file_name(), fuzz::repeated(pattern, static_cast<std::size_t>(records) * table[font].glyph_bytes));
    if (flags & 2) dir.write("CHS16.AUX", fuzz::repeated(pattern, 658 * 32));
    if (flags & 4) {
        // A second library for the font switch, of another size or the same.
        const int other = (font + 1 + (flags >> 4) % (kFontCount - 1)) % kFontCount;
        dir.write(table[other].file_name(), fuzz::repeated(pattern, 40u * static_cast<std::size_t>(table[other].glyph_bytes)));
    }

    Program* watched = nullptr;
    FuzzInput keys(in, watched);
    ListThenFuzz input(keys);
    auto rig = std::make_unique<fuzz::FuzzRig>(input, (flags & 8) == 0);
    watched = &rig->program;
    const int status = rig->program.run();
    fuzz::check_editor_invariants(rig->probe());
    if (status == 0) fuzz::check_glyph_code(rig->probe());  // left the editor, no dialog open
    return 0;
}
