// An allocator of zeroed memory that leaves its pages as the system gives
// them. A large block is mapped on its own (mmap): fresh pages, which the
// kernel maps only when first written, and a vector through this
// allocator adds no writes of its own, so a buffer costs no page fault for
// the part never used: the screen of a short headless run, the key
// script's read buffer. (calloc would clear a block it carves from memory
// the heap already holds, writing every page: below its own mapping
// threshold, 128 KiB, that is most blocks.)
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace fonedit {

template <typename T>
struct ZeroedAllocator {
    static_assert(std::is_trivially_default_constructible_v<T>, "zeroed bytes must be a value of T");
    using value_type = T;
    // Blocks past this many bytes are mapped on their own.
    static constexpr std::size_t kMappedFrom = 16 * 1024;

    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > kMappedFrom / sizeof(T)) {
            void* p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            return static_cast<T*>(p);
        }
        void* p = std::calloc(n, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n > kMappedFrom / sizeof(T))
            ::munmap(p, n * sizeof(T));
        else
            std::free(p);
    }

    // A value-initialised element is the zero the block came with: nothing to write.
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept { return true; }
    template <typename U>
    bool operator!=(const ZeroedAllocator<U>&) const noexcept { return false; }
};

}  // namespace fonedit
