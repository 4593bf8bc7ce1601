/*
 * Redraws the bar over itself with a carriage return, only when the whole percent changes, and
 * ends the line once if anything was drawn.
 */
#include "fonlib/output/progress_bar.h"

namespace fonedit::fonlib {

void ProgressBar::update(int done, int total) {
    if (!enabled_ || total <= 0) return;
    // Widened first, as 100 * done could overflow an int.
    int percent = static_cast<int>(100LL * done / total);
    if (percent == last_percent_) return;
    last_percent_ = percent;
    constexpr int kWidth = 40;
    int filled = kWidth * percent / 100;
    out_ << "\r" << label_ << " [" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] "
         << percent << "% " << std::flush;
    drawn_ = true;
}

void ProgressBar::finish() {
    if (!drawn_) return;
    out_ << "\n" << std::flush;
    drawn_ = false;
}

}  // namespace fonedit::fonlib
