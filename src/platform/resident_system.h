// Stand-in for the resident Chinese system: the settings query (font
// directory from --font-dir or NUVA.DEF) and its two notifications.
#pragma once

#include <optional>
#include <string>

namespace fonedit {

class ResidentSystem {
public:
    // font_dir_option: the --font-dir value, if given.
    explicit ResidentSystem(std::optional<std::string> font_dir_option)
        : font_dir_option_(std::move(font_dir_option)) {}

    // The settings query: the font directory, or nullopt when the system is
    // absent (no --font-dir, no NUVA.DEF with a FONTDIR= line in the current
    // directory). Only the first 64 KiB of a regular NUVA.DEF are read.
    std::optional<std::string> query_font_directory() const;

    void display_notification() {}
    void editor_active(bool /*active*/) {}

private:
    std::optional<std::string> font_dir_option_;
};

}  // namespace fonedit
