// A one-line progress bar, redrawn in place; drawn only on a terminal.
#pragma once

#include <ostream>
#include <string>

namespace fonedit::fonlib {

class ProgressBar {
public:
    ProgressBar(std::ostream& out, std::string label, bool enabled)
        : out_(out), label_(std::move(label)), enabled_(enabled) {}
    ~ProgressBar() { finish(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void update(int done, int total);
    void finish();

private:
    std::ostream& out_;
    std::string label_;
    bool enabled_;
    bool drawn_ = false;
    int last_percent_ = -1;
};

}  // namespace fonedit::fonlib
