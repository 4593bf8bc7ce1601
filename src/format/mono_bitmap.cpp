#include "format/mono_bitmap.h"

#include <algorithm>

namespace fonedit {

bool MonoBitmap::empty() const {
    return std::none_of(dots.begin(), dots.end(), [](uint8_t d) { return d != 0; });
}

InkBox ink_box(const MonoBitmap& b) {
    InkBox box;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            if (!b.get(x, y)) continue;
            if (!box.found) {
                box = InkBox{true, x, y, x, y};
                continue;
            }
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

void blit(const MonoBitmap& src, MonoBitmap& dst, int x0, int y0) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            if (src.get(x, y) && dst.inside(x0 + x, y0 + y)) dst.set(x0 + x, y0 + y, true);
        }
    }
}

void blit_centred(const MonoBitmap& src, MonoBitmap& dst) {
    blit(src, dst, std::max(0, (dst.width - src.width) / 2), std::max(0, (dst.height - src.height) / 2));
}

int shift_inside(int start, int ink_first, int ink_last, int limit) {
    int lo = start + ink_first, hi = start + ink_last;
    if (hi - lo + 1 > limit) return start - lo + (limit - (hi - lo + 1)) / 2;
    if (lo < 0) return start - lo;
    if (hi >= limit) return start - (hi - limit + 1);
    return start;
}

std::vector<uint8_t> pack_record(const MonoBitmap& b, const GlyphLayout& layout) {
    std::vector<uint8_t> record(static_cast<size_t>(layout.bitmap_bytes()), 0);
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            if (b.inside(x, y) && b.get(x, y)) layout.set(record.data(), x, y, true);
        }
    }
    return record;
}

MonoBitmap unpack_record(const uint8_t* record, const GlyphLayout& layout) {
    MonoBitmap b(layout.width, layout.height);
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) b.set(x, y, layout.get(record, x, y));
    }
    return b;
}

}  // namespace fonedit
