// The critical-error question: a device error asks whether to try again.
// On the graphics screen it is asked on the message row, and the row is
// given back as it was once answered; before any window it is asked on
// the terminal, or, with none, answered Ignore.
#include <cstring>
#include <string>
#include <vector>

#include "app/message_row.h"
#include "app/program.h"
#include "platform/terminal_question.h"

namespace fonedit {

namespace {

constexpr char kPrompt[] = "(R)etry, (I)gnore ? ";
constexpr int kLastColumn = 20;

bool is_ignore(int key) { return key == 'I' || key == 'i'; }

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
        const ScreenUnderMessage kept(surface(), labels_.line(), kLastColumn);
        labels_.set(kPrompt);
        labels_.draw(kMessageRow, 1, kMessageRow, kLastColumn, colours_.text_fg, colours_.screen_bg);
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
