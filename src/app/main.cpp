// fonedit: the command line configures the platform stand-ins; the editor
// itself takes no arguments and asks the resident system for its directory.
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script_stream.h"
#include "platform/screenshot.h"
#include "platform/window_backend.h"

using namespace fonedit;

namespace {

// The platform of a run without a window, kept here to the process's
// end once the run is over (everything it had to write is written by
// then): the exit gives its screen and buffers back at once, where
// destroying it would unmap them one by one first. Held, it is no leak.
HeadlessPlatform* g_platform_kept_to_exit = nullptr;

// Messages go out through the C library's streams: the C++ ones would be
// set up at every start (a locale and its facets) for the few messages a
// run may print.
void print(std::FILE* to, const std::string& text) { std::fwrite(text.data(), 1, text.size(), to); }

// The run itself, then the screenshot of its end and what the script's
// shots could not write.
int run_program(Platform platform, const Options& options, const ScriptInput* script) {
    Program program(platform);
    std::fflush(stdout);
    const int status = program.run();
    std::fflush(stdout);

    if (options.screenshot) {
        std::string error;
        if (!write_screenshot(platform.surface, *options.screenshot, &error))
            print(stderr, "fonedit: cannot write screenshot " + *options.screenshot + ": " + error + "\n");
    }
    if (script)
        for (const auto& message : script->shot_errors()) print(stderr, "fonedit: " + message + "\n");
    return status;
}

// After "Graphic mode not supported!": what to do on a machine without a display.
void point_to_headless(const VideoOutput* window) {
    if (!window || !window->found_no_display()) return;
    print(stderr, "fonedit: no display to open a window on; without one, run fonedit --display headless --keys FILE\n");
}

int run_fonedit(int argc, char** argv) {
    const ParseResult parsed = parse_command_line(argc, argv);
    if (!parsed.ok()) {
        print(stderr, "fonedit: " + parsed.error + "\n");
        return 2;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        print(stdout, usage_text());
        return 0;
    }
    if (options.version) {
        print(stdout, version_text() + "\n");
        return 0;
    }
    std::unique_ptr<KeyScriptStream> stream;
    if (options.keys_file) {
        std::string error;
        stream = KeyScriptStream::open(*options.keys_file, &error);
        if (!stream) {
            print(stderr, "fonedit: " + error + "\n");
            return 2;
        }
    }

    const PlatformSet::Settings settings{options.font_dir, !options.no_mouse, options.clock,
                                         options.lock_wait_seconds * 1000L};
    // The window's code (and SDL with it) is loaded only when a window is asked for.
    std::unique_ptr<WindowBackend> backend;
    if (options.display == Options::kSdl) {
        std::string error;
        backend = WindowBackend::load(&error);
        if (!backend) {
            print(stderr, "fonedit: cannot load the window (" + error +
                              "); without one, run fonedit --display headless --keys FILE\n");
            return 1;
        }
    }
    if (options.display == Options::kHeadless || options.keys_file) {
        // A key script drives the program; a window, if asked for, only shows it.
        std::unique_ptr<VideoOutput> window;
        if (backend) window = backend->make_video(options.scale);
        const VideoOutput* shown_in = window.get();
        auto headless = std::make_unique<HeadlessPlatform>(settings, std::move(window));
        if (stream) headless->script.stream_from(std::move(stream));
        const int status = run_program(headless->services(), options, &headless->script);
        point_to_headless(shown_in);
        if (!shown_in) g_platform_kept_to_exit = headless.release();
        return status;
    }
    DisplaySurface surface;
    const std::unique_ptr<VideoOutput> window = backend->make_video(options.scale);
    VideoOutput& shown_in = *window;
    const std::unique_ptr<InputSource> input = backend->make_input(shown_in, surface, [&shown_in] { shown_in.bell(); });
    PlatformSet set(surface, shown_in, *input, settings);
    const int status = run_program(set.services(), options, nullptr);
    point_to_headless(&shown_in);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past a file-size limit must fail like a full disk, not kill the editor.
    std::signal(SIGXFSZ, SIG_IGN);
    // Output nobody reads (a closed pipe) must fail the write, not end the run
    // without its restorations.
    std::signal(SIGPIPE, SIG_IGN);
    // The run catches its own (after its restorations); this is for the
    // time before and after it.
    try {
        return run_fonedit(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("fonedit: out of memory\n", stderr);
        return 1;
    }
}
