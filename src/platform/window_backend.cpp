/*
 * Loads the window module from the program's own directory and wraps the function table it returns
 * in a WindowBackend.
 */
#include "platform/window_backend.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace fonedit {

namespace {

constexpr const char kModuleName[] = "fonedit-window.so";

// Beside the program itself, wherever it was started from.
std::string module_path() {
    char self[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from n.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    // A bare name makes dlopen use its library search path instead.
    if (n <= 0) return kModuleName;
    const std::string program(self, static_cast<std::size_t>(n));
    return program.substr(0, program.find_last_of('/') + 1) + kModuleName;
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::load(std::string* error) {
    const std::string path = module_path();
    // RTLD_NOW resolves every symbol here, so a missing one fails the load, not a later call.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        if (error) *error = ::dlerror();
        return nullptr;
    }
    using Entry = const WindowModuleApi* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, kWindowModuleEntry));
    if (!entry) {
        if (error) *error = path + " has no " + kWindowModuleEntry;
        ::dlclose(module);
        return nullptr;
    }
    return std::unique_ptr<WindowBackend>(new WindowBackend(entry()));
}

}  // namespace fonedit
