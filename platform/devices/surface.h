#pragma once

#include <algorithm>
#include <array>
#include <bit>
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
// fillSpan(), fillBox() or the box of writeBox(), which keep to the surface,
// so no drawing can reach outside. A new surface is all 0; its memory comes
// zeroed from the system and is only touched when drawn on, so a run that
// never opens the graphics (or has not yet) pays nothing for it.
//
// The surface also knows, per tile of 16x16 pixels, whether the tile is
// uniformly one colour: fillBox() writes only the tiles not already solid in
// its colour (the graph screens clear the same panels at every cursor move,
// and most of each panel is still clear). Every other write marks the tiles
// it touches as mixed, so a tile is never taken for uniform when it is not.
class Surface {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr int kTileWidth = 16;
    static constexpr int kTileHeight = 16;

    Surface() : block_(allocate()), pixels_(aligned(block_.get())) { markSolid(0); }
    Surface(const Surface& other) : Surface() { *this = other; }
    Surface& operator=(const Surface& other) {
        if (this != &other) {
            std::memcpy(pixels_, other.pixels_, kSize);
            mixed_ = other.mixed_;
            solid_ = other.solid_;
        }
        return *this;
    }

    std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, std::uint8_t colour) {
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
        pixels_[index(x, y)] = colour;
        mixed_[unsigned(y) / kTileHeight] |= tileBit(unsigned(x) / kTileWidth);
    }
    void clear(std::uint8_t colour = 0) {
        std::memset(pixels_, colour, kSize);
        markSolid(colour);
    }
    // Paints columns x1..x2 (inclusive) of row y, clipped to the surface: the
    // fast path for filled areas, with the same guarantee as set().
    void fillSpan(int y, int x1, int x2, std::uint8_t colour) {
        if (y < 0 || y >= kHeight) return;
        x1 = std::max(x1, 0);
        x2 = std::min(x2, kWidth - 1);
        if (x1 > x2) return;
        markMixed(x1, y, x2, y);
        fillRow(index(x1, y), x2 - x1 + 1, colour);
    }
    // Paints the box left..right, top..bottom (inclusive, any order), clipped
    // to the surface, skipping the tiles already solid in that colour.
    void fillBox(int x1, int y1, int x2, int y2, std::uint8_t colour);
    // The pixels row by row, for a drawing routine that clips beforehand and
    // writes only inside the box left..right, top..bottom (inclusive, on the
    // surface): the tiles of that box count as mixed from now on.
    std::uint8_t* writeBox(int left, int top, int right, int bottom) {
        markMixed(left, top, right, bottom);
        return pixels_;
    }
    // Maps every page of the pixels now, in one system call, instead of
    // page by page as drawing first reaches them (one fault each): for a
    // surface about to be drawn over. Where the system cannot, nothing happens.
    void prefault() {
#if defined(MADV_POPULATE_WRITE) && !defined(__EMSCRIPTEN__)
        constexpr std::uintptr_t kPage = 4096;
        const auto start = reinterpret_cast<std::uintptr_t>(pixels_);
        const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
        const std::uintptr_t end = (start + kSize) & ~(kPage - 1);
        if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
    }
    const std::uint8_t* data() const { return pixels_; }
    bool operator==(const Surface& other) const {
        return std::memcmp(pixels_, other.pixels_, kSize) == 0;
    }

private:
    static constexpr int kTilesAcross = kWidth / kTileWidth;
    static constexpr int kTilesDown = kHeight / kTileHeight;
    static constexpr std::size_t kShortRow = 64;  // bytes
    static constexpr int kShortRun = 4;           // tiles
    static constexpr int kColours = 16;           // the colours tracked per tile
    static_assert(kTilesAcross <= 63, "a row of tiles is one bit mask");

    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
    }
    static std::uint64_t tileBit(unsigned tx) { return std::uint64_t{1} << tx; }
    // Tiles first..last of a row (0 <= first <= last < 64).
    static std::uint64_t tileBits(int first, int last) {
        return (~std::uint64_t{0} >> (63 - last)) & (~std::uint64_t{0} << first);
    }
    // Every tile uniformly the colour (only colours 0-15 are told apart).
    void markSolid(std::uint8_t colour) {
        const std::uint64_t all = tileBits(0, kTilesAcross - 1);
        mixed_.fill(colour < kColours ? 0 : all);
        for (auto& row : solid_) {
            row.fill(0);
            if (colour < kColours) row[colour] = all;
        }
    }
    // The box's tiles are mixed (a box on the surface, inclusive corners).
    void markMixed(int left, int top, int right, int bottom) {
        const std::uint64_t bits = tileBits(left / kTileWidth, right / kTileWidth);
        for (int ty = top / kTileHeight; ty <= bottom / kTileHeight; ++ty) mixed_[ty] |= bits;
    }
    void fillTile(int tx, int ty, std::uint8_t colour) {
        std::uint8_t row[kTileWidth];
        std::memset(row, colour, sizeof row);
        std::uint8_t* p = pixels_ + index(tx * kTileWidth, ty * kTileHeight);
        for (int y = 0; y < kTileHeight; ++y, p += kWidth) std::memcpy(p, row, sizeof row);
    }
    void fillRow(std::size_t at, int count, std::uint8_t colour) {
        std::uint8_t* p = pixels_ + at;
        auto n = static_cast<std::size_t>(count);
        if (n < kShortRow) {
            // The pieces at the edges of a box, beside solid tiles, are
            // short: word stores beat a library call for them.
            const std::uint64_t word = 0x0101010101010101u * colour;
            for (; n >= 8; n -= 8, p += 8) std::memcpy(p, &word, 8);
            for (; n > 0; --n) *p++ = colour;
            return;
        }
        // The row length is hidden from the optimiser: knowing it is at most
        // a surface width, it would inline the fill as a string instruction,
        // several times slower than the library's vector fill on such rows.
#if defined(__GNUC__) && !defined(__wasm__)
        asm("" : "+r"(n));
#endif
        std::memset(p, colour, n);
    }

    static constexpr std::size_t kSize = std::size_t(kWidth) * kHeight;
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    // The pixels start on a cache line, and so does every row: a fill
    // touches as few lines as its width allows.
    static constexpr std::size_t kLine = 64;
    static std::uint8_t* allocate() {
        void* p = std::calloc(kSize + kLine, 1);
        if (!p) throw std::bad_alloc();
        return static_cast<std::uint8_t*>(p);
    }
    static std::uint8_t* aligned(std::uint8_t* block) {
        const auto misalignment = reinterpret_cast<std::uintptr_t>(block) % kLine;
        return misalignment == 0 ? block : block + (kLine - misalignment);
    }
    std::unique_ptr<std::uint8_t[], Free> block_;
    std::uint8_t* pixels_;
    // Per row of tiles, a bit for each tile that may hold more than one
    // colour, and per colour number a bit for each tile that was painted
    // solid in it: a tile is uniformly c when its bit is set in solid_[.][c]
    // and clear in mixed_.
    std::array<std::uint64_t, kTilesDown> mixed_{};
    std::array<std::array<std::uint64_t, kColours>, kTilesDown> solid_{};
};

inline void Surface::fillBox(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), kWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), kHeight - 1);
    if (left > right || top > bottom) return;
    const int first = left / kTileWidth, last = right / kTileWidth;
    // The tiles of each row that the box covers wholly, given rows it covers wholly.
    const int wholeFirst = (left + kTileWidth - 1) / kTileWidth;
    const int wholeLast = (right + 1) / kTileWidth - 1;
    const std::uint64_t wholeColumns =
        wholeFirst <= wholeLast ? tileBits(wholeFirst, wholeLast) : 0;
    for (int ty = top / kTileHeight; ty <= bottom / kTileHeight; ++ty) {
        const int y0 = std::max(top, ty * kTileHeight);
        const int y1End = std::min(bottom, ty * kTileHeight + kTileHeight - 1);
        const bool wholeRows = y0 == ty * kTileHeight && y1End == y0 + kTileHeight - 1;
        const std::uint64_t whole = wholeRows ? wholeColumns : 0;
        auto& solid = solid_[static_cast<std::size_t>(ty)];
        const std::uint64_t solidInColour = colour < kColours ? solid[colour] & ~mixed_[ty] : 0;
        const std::uint64_t need = tileBits(first, last) & ~solidInColour;
        // Paint the runs of tiles not yet solid in the colour. Short runs of
        // whole tiles, as the drawings in a panel leave them, take fixed
        // stores; longer ones (under text) are painted row by row.
        for (std::uint64_t rest = need; rest != 0;) {
            const int a = std::countr_zero(rest);
            const int b = a + std::countr_one(rest >> a) - 1;
            const std::uint64_t run = tileBits(a, b);
            rest &= ~run;
            if (b - a < kShortRun && (whole & run) == run) {
                for (int tx = a; tx <= b; ++tx) fillTile(tx, ty, colour);
                continue;
            }
            const int from = std::max(left, a * kTileWidth);
            const int to = std::min(right, b * kTileWidth + kTileWidth - 1);
            for (int y = y0; y <= y1End; ++y) fillRow(index(from, y), to - from + 1, colour);
        }
        // Painted tiles the box covers wholly are now solid; the others painted are mixed.
        const std::uint64_t painted = need & whole;
        mixed_[ty] = (mixed_[ty] & ~painted) | (need & ~whole);
        for (auto& bits : solid) bits &= ~painted;
        if (colour < kColours)
            solid[colour] |= painted;
        else
            mixed_[ty] |= painted;
    }
}

}  // namespace ondaviva
