// A fallback font opened only when a character first comes to it: a
// library its first font covers never reads the others. The file is
// checked up front (it exists, is no directory, can be opened), so that a
// misspelt fallback is still refused before any work.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>

#include "fonlib/output/fonlib_error.h"
#include "fonlib/sources/glyph_source.h"

namespace fonedit::fonlib {

namespace {

void check_readable(const std::string& path) {
    // Without O_NONBLOCK a FIFO would hold the check until a writer came.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) throw FonlibError("cannot read '" + path + "': " + std::strerror(errno));
    struct stat st {};
    const bool directory = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    if (directory) throw FonlibError("cannot read '" + path + "': it is a directory");
}

// The font, opened once by whichever copy needs it first, and how that went.
struct Opening {
    std::string path;
    CellSpec cell;
    RenderControls controls;
    std::once_flag once;
    std::unique_ptr<GlyphSource> font;
    std::exception_ptr error;

    GlyphSource& get() {
        std::call_once(once, [this] {
            try {
                font = open_glyph_source(path, cell, controls);
            } catch (...) {
                error = std::current_exception();
            }
        });
        if (error) std::rethrow_exception(error);
        return *font;
    }
};

class LazySource : public GlyphSource {
public:
    explicit LazySource(std::shared_ptr<Opening> opening) : opening_(std::move(opening)) {}

    const std::string& name() const override { return opening_->path; }
    bool draws_outlines() const override { return opening_->get().draws_outlines(); }
    bool takes_size() const override { return opening_->get().takes_size(); }

    // Each copy renders through its own clone of the opened font.
    bool render(char32_t cp, MonoBitmap& cell) override {
        if (!own_) own_ = opening_->get().clone();
        return own_->render(cp, cell);
    }

    std::unique_ptr<GlyphSource> clone() const override { return std::make_unique<LazySource>(opening_); }

private:
    std::shared_ptr<Opening> opening_;
    std::unique_ptr<GlyphSource> own_;
};

}  // namespace

std::unique_ptr<GlyphSource> open_glyph_source_when_needed(const std::string& path, const CellSpec& cell,
                                                           const RenderControls& controls) {
    check_readable(path);
    auto opening = std::make_shared<Opening>();
    opening->path = path;
    opening->cell = cell;
    opening->controls = controls;
    return std::make_unique<LazySource>(std::move(opening));
}

}  // namespace fonedit::fonlib
