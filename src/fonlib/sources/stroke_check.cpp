#include "fonlib/sources/stroke_check.h"

#include <algorithm>

namespace fonedit::fonlib {

namespace {

constexpr int kStrokeDots = 3;         // the shortest run taken for a stroke
constexpr int kInkKeptPercent = 90;    // the hinted form is thinner when it has less than this

// A line of dots: row `line` when across, column `line` when down.
struct Line {
    const MonoBitmap& b;
    bool across;
    int length() const { return across ? b.width : b.height; }
    int count() const { return across ? b.height : b.width; }
    bool dot(int line, int i) const { return across ? b.get(i, line) : b.get(line, i); }
};

int dots_in(const Line& l, int line, int first, int last) {
    int n = 0;
    for (int i = first; i < last; ++i) n += l.dot(line, i);
    return n;
}

// Whether a stroke of `unhinted` along its lines has less than half its
// dots in `hinted` on the same line or one beside it.
bool lost_along(const MonoBitmap& hinted, const MonoBitmap& unhinted, bool across) {
    const Line u{unhinted, across}, h{hinted, across};
    for (int line = 0; line < u.count(); ++line) {
        for (int i = 0; i < u.length();) {
            if (!u.dot(line, i)) {
                ++i;
                continue;
            }
            const int first = i;
            while (i < u.length() && u.dot(line, i)) ++i;
            if (i - first < kStrokeDots) continue;
            int best = 0;
            for (int near = std::max(0, line - 1); near <= std::min(u.count() - 1, line + 1); ++near) {
                best = std::max(best, dots_in(h, near, first, i));
            }
            if (2 * best < i - first) return true;
        }
    }
    return false;
}

}  // namespace

bool hinting_lost_strokes(const MonoBitmap& hinted, const MonoBitmap& unhinted) {
    if (hinted.width != unhinted.width || hinted.height != unhinted.height) return false;
    if (100 * dot_count(hinted) >= kInkKeptPercent * dot_count(unhinted)) return false;
    return lost_along(hinted, unhinted, true) || lost_along(hinted, unhinted, false);
}

}  // namespace fonedit::fonlib
