#include "platform/resident_system.h"

#include <strings.h>

#include <algorithm>

#include "platform/dos_services.h"

namespace fonedit {

namespace {

std::string trim_blanks(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The value of the first `FONTDIR=path` line (key in any case, blanks
// around key and value ignored). A line with an empty value names no
// directory and is passed over: it would otherwise point at the root.
std::optional<std::string> font_dir_setting(const std::string& text) {
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t newline = std::min(text.find('\n', begin), text.size());
        std::string line = text.substr(begin, newline - begin);
        if (begin == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        begin = newline + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (::strcasecmp(trim_blanks(line.substr(0, equals)).c_str(), "FONTDIR") != 0) continue;
        std::string value = trim_blanks(line.substr(equals + 1));
        if (!value.empty()) return value;
    }
    return std::nullopt;
}

// The settings file is a few lines: what lies past this is never read,
// so a huge file (or one that never ends) costs no more than a small one.
constexpr std::size_t kSettingsLimit = 64 * 1024;

// The first kSettingsLimit bytes of NUVA.DEF; nullopt when it is not there
// or is no regular file (a FIFO, a device or a directory counts as absent).
std::optional<std::string> read_settings_file() {
    DosServices dos;
    const int handle = dos.open("NUVA.DEF", OpenMode::kRead);
    if (handle < 0) return std::nullopt;
    std::string text(kSettingsLimit, '\0');
    const long got = dos.read(handle, &text[0], text.size());
    dos.close(handle);
    if (got < 0) return std::nullopt;
    text.resize(static_cast<std::size_t>(got));
    return text;
}

}  // namespace

std::optional<std::string> ResidentSystem::query_font_directory() const {
    if (font_dir_option_) return font_dir_option_;
    const std::optional<std::string> text = read_settings_file();
    if (!text) return std::nullopt;
    return font_dir_setting(*text);
}

}  // namespace fonedit
