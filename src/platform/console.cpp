/*
 * Text goes one of two ways by graphics_: to the surface, which returns how many BELs it met, or
 * to stdout, cut at each BEL. The bells themselves are sounded through video_ in both cases.
 * Reports and notes flush stdout before they write to stderr.
 */
#include "platform/console.h"

#include <cstdio>
#include <cstring>

#include "format/gb2312.h"
#include "platform/display_surface.h"
#include "platform/video_output.h"

namespace fonedit {

void Console::write(const std::string& text) {
    if (graphics_) {
        // Bells sound together after the drawing; c_str() ends the text at its first NUL.
        int bells = surface_.output_text(text.c_str());
        for (int i = 0; i < bells; ++i) video_.bell();
        return;
    }
    // Before the graphics screen: the process's standard output, in UTF-8;
    // each BEL sounds the bell instead of going out with the text.
    std::size_t start = 0;
    // "ab\acd" goes out as "ab", a bell, then "cd"; adjacent BELs leave an empty part, which is
    // skipped.
    for (;;) {
        std::size_t bel = text.find('\a', start);
        std::string part = text.substr(start, bel == std::string::npos ? std::string::npos : bel - start);
        if (!part.empty()) {
            std::string utf8 = gb2312_to_utf8(part);
            std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        }
        if (bel == std::string::npos) break;
        // Otherwise the bell could sound before the buffered text ahead of it appears.
        std::fflush(stdout);
        video_.bell();
        start = bel + 1;
    }
    std::fflush(stdout);
}

void Console::bell() { video_.bell(); }

void Console::error_report(const std::string& message, int error_code) {
    const std::string report = message + ": " + std::strerror(error_code);
    int bells = 0;
    if (graphics_) {
        const std::string line = report + "\n";
        bells = surface_.output_text(line.c_str());
    }
    // The stderr copy carries no BEL bytes: each bell sounds once, below.
    std::string plain;
    plain.reserve(report.size());
    int bels_in_text = 0;
    for (char c : report) {
        if (c == '\a') {
            ++bels_in_text;
        } else {
            plain.push_back(c);
        }
    }
    // With graphics on, output_text has already counted these same BELs.
    if (!graphics_) bells = bels_in_text;
    const std::string utf8 = gb2312_to_utf8(plain) + "\n";
    // Keeps earlier output ahead of the report where both streams share a terminal.
    std::fflush(stdout);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
    for (int i = 0; i < bells; ++i) video_.bell();
}

void Console::note(const std::string& utf8_text) {
    std::fflush(stdout);
    const std::string line = "fonedit: " + utf8_text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace fonedit
