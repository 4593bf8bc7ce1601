// The four functions of the maths library that libpng's core calls (in
// its gamma tables and its floating-point text, which writing an indexed
// screenshot never reaches), defined here so that libm is not mapped at
// every start: mapping it was a tenth of a headless run. The first call
// loads libm.so.6 and hands over to its own function, so a call that does
// come gives the library's result.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

void* maths_function(const char* name) {
    static void* const library = ::dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
    void* function = library ? ::dlsym(library, name) : nullptr;
    if (!function) {
        std::fprintf(stderr, "fonedit: cannot load %s from libm.so.6: %s\n", name, ::dlerror());
        std::abort();
    }
    return function;
}

template <typename Function>
Function* from_libm(const char* name) {
    return reinterpret_cast<Function*>(maths_function(name));
}

}  // namespace

extern "C" {

double pow(double x, double y) {
    static const auto real = from_libm<double(double, double)>("pow");
    return real(x, y);
}

double floor(double x) {
    static const auto real = from_libm<double(double)>("floor");
    return real(x);
}

double frexp(double x, int* exponent) {
    static const auto real = from_libm<double(double, int*)>("frexp");
    return real(x, exponent);
}

double modf(double x, double* whole) {
    static const auto real = from_libm<double(double, double*)>("modf");
    return real(x, whole);
}

}  // extern "C"
