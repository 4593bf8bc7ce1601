// A save or the start-up waiting for another program's lock on a library
// (another editor saving, fonlib importing, or one of them stopped): once
// the wait has lasted a moment it is said, with the holder's process when
// it can be told, and Esc gives the wait up; so does the time limit
// (--lock-wait). A save given up fails as a write does, the glyph still
// modified. Before the graphics screen no key can be had: the notice goes
// to standard error and only the limit ends the wait.
#include <string>

#include "app/program.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

constexpr int kNoticeLastColumn = 60;

std::string file_name_of(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string held_by(const LockWait& wait) {
    const std::string holder = wait.holder_pid > 0 ? " (process " + std::to_string(wait.holder_pid) + ")" : "";
    return file_name_of(wait.path) + " is locked by another program" + holder;
}

}  // namespace

bool Program::keep_waiting_for_lock(const LockWait& wait) {
    const bool on_screen = platform_.console.graphics();
    if (!lock_wait_told_) {
        lock_wait_told_ = true;
        lock_given_up_ = false;
        const long limit = (wait.limit_ms + 999) / 1000;
        platform_.console.note(held_by(wait) + ": waiting up to " + std::to_string(limit) + " s" +
                               (on_screen ? ", Esc gives up" : ""));
        if (on_screen) {
            lock_notice_ = std::make_unique<ScreenUnderMessage>(surface(), labels_.line(), kNoticeLastColumn);
            if (wait.holder_pid > 0)
                labels_.format(texts::kLockWaitHolder, wait.holder_pid);
            else
                labels_.set(texts::kLockWaitOther);
            labels_.draw(kMessageRow, 1, kMessageRow, kNoticeLastColumn, colours_.text_fg, colours_.screen_bg);
        }
    }
    if (!on_screen || lock_keys_gone_) return true;
    // A wait of the program cannot end the run from in here: the failed
    // lock fails the write, and the next wait ends it.
    try {
        lock_given_up_ = platform_.keyboard.escape_typed();
    } catch (const InputExhausted&) {
        lock_keys_gone_ = true;  // the limit ends the wait
    } catch (const EndSignal&) {
        lock_given_up_ = true;
    } catch (const ScriptBroken&) {
        lock_given_up_ = true;
    }
    return !lock_given_up_;
}

void Program::lock_wait_over(const LockWait& wait, bool locked) {
    lock_notice_.reset();  // the row as it was
    const std::string how = locked           ? "the lock came free"
                            : lock_given_up_ ? "gave up waiting"
                                             : "gave up waiting after " + std::to_string(wait.waited_ms / 1000) + " s";
    platform_.console.note(file_name_of(wait.path) + ": " + how);
    lock_wait_told_ = lock_given_up_ = lock_keys_gone_ = false;
}

}  // namespace fonedit
