// fonedit: the command line configures the platform stand-ins; the editor
// itself takes no arguments and asks the resident system for its directory.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <new>

#include "app/command_line.h"
#include "app/program.h"
#include "format/gb2312.h"
#include "platform/headless/headless_video.h"
#include "platform/headless/key_script_stream.h"
#include "platform/screenshot.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_video.h"

using namespace fonedit;

namespace {

std::unique_ptr<TimeSource> make_clock(const Options& options) {
    if (options.clock) return std::make_unique<FixedClock>(*options.clock);
    return std::make_unique<SystemClock>();
}

int run_fonedit(int argc, char** argv) {
    const ParseResult parsed = parse_command_line(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "fonedit: " << parsed.error << "\n";
        return 2;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::cout << usage_text();
        return 0;
    }
    if (options.version) {
        std::cout << version_text() << "\n";
        return 0;
    }
    std::unique_ptr<KeyScriptStream> script;
    if (options.keys_file) {
        std::string error;
        script = KeyScriptStream::open(*options.keys_file, &error);
        if (!script) {
            std::cerr << "fonedit: " << error << "\n";
            return 2;
        }
    }

    DisplaySurface surface;
    std::unique_ptr<VideoOutput> video;
    std::unique_ptr<InputSource> input;
    if (options.display == Options::kHeadless || options.keys_file) {
        // A key script drives the program; a window, if asked for, only shows it.
        if (options.display == Options::kHeadless)
            video = std::make_unique<HeadlessVideo>();
        else
            video = std::make_unique<SdlVideo>(options.scale);
        auto scripted = std::make_unique<ScriptInput>(&surface);
        if (script) scripted->stream_from(std::move(script));
        input = std::move(scripted);
    } else {
        auto window = std::make_unique<SdlVideo>(options.scale);
        SdlVideo* shown = window.get();
        input = std::make_unique<SdlInput>(*window, surface, [shown] { shown->bell(); });
        video = std::move(window);
    }
    Console console(surface, *video);
    Keyboard keyboard(*input);
    MouseDriver mouse(options.no_mouse ? nullptr : input.get());
    DosServices dos;
    ResidentSystem resident(options.font_dir);
    const std::unique_ptr<TimeSource> clock = make_clock(options);
    BreakKeys break_keys;

    Program program(Platform{surface, *video, console, keyboard, mouse, dos, resident, *clock, break_keys});
    std::cout.flush();
    const int status = program.run();
    std::fflush(stdout);

    if (options.screenshot) {
        std::string error;
        if (!write_screenshot(surface, *options.screenshot, &error))
            std::cerr << "fonedit: cannot write screenshot " << *options.screenshot << ": " << error << "\n";
    }
    if (auto* scripted = dynamic_cast<ScriptInput*>(input.get()))
        for (const auto& message : scripted->shot_errors()) std::cerr << "fonedit: " << message << "\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past a file-size limit must fail like a full disk, not kill the editor.
    std::signal(SIGXFSZ, SIG_IGN);
    // The run catches its own (after its restorations); this is for the
    // time before and after it.
    try {
        return run_fonedit(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("fonedit: out of memory\n", stderr);
        return 1;
    }
}
