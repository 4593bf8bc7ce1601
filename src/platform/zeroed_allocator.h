// An allocator of zeroed memory that leaves its pages as the system gives
// them. calloc's large blocks are fresh pages that the kernel maps only
// when first written, and a vector through this allocator adds no writes
// of its own, so a buffer costs no page fault for the part never used:
// the screen of a short headless run, the key script's read buffer.
#pragma once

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

    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        void* p = std::calloc(n, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    // A value-initialised element is the zero calloc left: nothing to write.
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
