#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace ondaviva {

// A 640x480 buffer of colour numbers 0-15. Every write goes through set(),
// which ignores coordinates off the surface, so no drawing can reach outside.
// A new surface is all 0; its memory comes zeroed from the system and is
// only touched when drawn on, so a run that never opens the graphics (or
// has not yet) pays nothing for it.
class Surface {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    Surface() : pixels_(allocate()) {}
    Surface(const Surface& other) : pixels_(allocate()) { *this = other; }
    Surface& operator=(const Surface& other) {
        if (this != &other) std::memcpy(pixels_.get(), other.pixels_.get(), kSize);
        return *this;
    }

    std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, std::uint8_t colour) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels_[index(x, y)] = colour;
    }
    void clear(std::uint8_t colour = 0) { std::memset(pixels_.get(), colour, kSize); }
    // Paints columns x1..x2 (inclusive) of row y, clipped to the surface: the
    // fast path for filled areas, with the same guarantee as set().
    void fillSpan(int y, int x1, int x2, std::uint8_t colour) {
        if (y < 0 || y >= kHeight) return;
        if (x1 < 0) x1 = 0;
        if (x2 >= kWidth) x2 = kWidth - 1;
        if (x1 > x2) return;
        auto n = static_cast<std::size_t>(x2 - x1 + 1);
        // The row length is hidden from the optimiser: knowing it is at most
        // a surface width, it would inline the fill as a string instruction,
        // several times slower than the library's vector fill on such rows.
#if defined(__GNUC__) && !defined(__wasm__)
        asm("" : "+r"(n));
#endif
        std::memset(pixels_.get() + index(x1, y), colour, n);
    }
    // Maps every page of the pixels now, in one system call, instead of
    // page by page as drawing first reaches them (one fault each): for a
    // surface about to be drawn over. Where the system cannot, nothing happens.
    void prefault() {
#if defined(MADV_POPULATE_WRITE) && !defined(__EMSCRIPTEN__)
        constexpr std::uintptr_t kPage = 4096;
        const auto start = reinterpret_cast<std::uintptr_t>(pixels_.get());
        const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
        const std::uintptr_t end = (start + kSize) & ~(kPage - 1);
        if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
    }
    const std::uint8_t* data() const { return pixels_.get(); }
    // The pixels row by row, for drawing routines that clip beforehand.
    std::uint8_t* data() { return pixels_.get(); }
    bool operator==(const Surface& other) const {
        return std::memcmp(pixels_.get(), other.pixels_.get(), kSize) == 0;
    }

private:
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
    }
    static constexpr std::size_t kSize = std::size_t(kWidth) * kHeight;
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    static std::uint8_t* allocate() {
        void* p = std::calloc(kSize, 1);
        if (!p) throw std::bad_alloc();
        return static_cast<std::uint8_t*>(p);
    }
    std::unique_ptr<std::uint8_t[], Free> pixels_;
};

}  // namespace ondaviva
