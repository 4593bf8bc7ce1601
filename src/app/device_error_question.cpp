// The critical-error question: a device error asks whether to try again.
// On the graphics screen it is asked on the bottom row, and the row is
// given back as it was once answered; before any window it is asked on
// the terminal, or, with none, answered Ignore.
#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/terminal_question.h"

namespace fonedit {

namespace {

constexpr char kPrompt[] = "(R)etry, (I)gnore ? ";
constexpr int kRow = 30;
constexpr int kLastColumn = 20;

bool is_ignore(int key) { return key == 'I' || key == 'i'; }

// What the question draws over: its row's pixels, the label text and the
// text cursor, put back when it is answered (or the wait ends otherwise).
class ScreenUnderQuestion {
public:
    ScreenUnderQuestion(DisplaySurface& surface, char (&message)[81])
        : surface_(surface), message_(message), row_(surface.text_row()), column_(surface.text_column()),
          text_colour_(surface.text_color()), colour_(surface.color()) {
        pixels_.resize(surface.image_size(kX1, kY1, kX2, kY2));
        surface.get_image(kX1, kY1, kX2, kY2, pixels_.data());
        std::memcpy(saved_message_, message_, sizeof saved_message_);
    }
    ~ScreenUnderQuestion() {
        surface_.put_image(kX1, kY1, pixels_.data(), 0);
        std::memcpy(message_, saved_message_, sizeof saved_message_);
        surface_.set_text_position(row_, column_);
        surface_.set_text_color(text_colour_);
        surface_.set_color(colour_);
    }
    ScreenUnderQuestion(const ScreenUnderQuestion&) = delete;
    ScreenUnderQuestion& operator=(const ScreenUnderQuestion&) = delete;

private:
    static constexpr int kX1 = 0, kY1 = 16 * (kRow - 1), kX2 = 8 * kLastColumn - 1, kY2 = 16 * kRow - 1;
    DisplaySurface& surface_;
    char (&message_)[81];
    char saved_message_[81];
    int row_, column_, text_colour_, colour_;
    std::vector<uint8_t> pixels_;
};

}  // namespace

// Only the key's character counts; I fails the operation, every other key
// retries it. When no answer can come (the script ran out or turned bad,
// or a signal is ending the run) the operation fails, and the next wait
// ends the run.
bool Program::retry_after_device_error(int error_code) {
    try {
        return !is_ignore(answer_device_error_question(error_code));
    } catch (const EndSignal&) {
    } catch (const InputExhausted&) {
    } catch (const ScriptBroken&) {
    }
    return false;
}

int Program::answer_device_error_question(int error_code) {
    if (platform_.console.graphics()) {
        const ScreenUnderQuestion kept(surface(), labels_.line());
        labels_.set(kPrompt);
        labels_.draw(kRow, 1, kRow, kLastColumn, colours_.text_fg, colours_.screen_bg);
        return read_key() & 0xFF;
    }
    if (!platform_.keyboard.keys_need_window()) {
        write_console(kPrompt);
        const int key = read_key() & 0xFF;
        write_console("\n");
        return key;
    }
    // Before the window: only the terminal can answer.
    const int key = ask_on_terminal(kPrompt);
    if (key >= 0) return key;
    platform_.console.note(std::string("device error (") + std::strerror(error_code) +
                           ") before the window opened, and no terminal to ask: answered I (Ignore)");
    return 'I';
}

}  // namespace fonedit
