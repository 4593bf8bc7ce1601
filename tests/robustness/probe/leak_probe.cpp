// Leaks one block on purpose. The sanitizer build runs it and passes only
// when LeakSanitizer reports the leak: proof that leaks in the other tests
// would be caught rather than silently ignored.
#include <cstdio>
#include <cstdlib>

int main() {
    void* volatile block = std::malloc(77);
    std::printf("left unfreed: %p\n", block);
    block = nullptr;
    return 0;
}
