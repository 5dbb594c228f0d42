// The snapshot encoder: a screen's PNG rows as one zlib stream. A map of
// this file, in the order the work is done:
//   RowWindow         the rows a part at a time, refilled from a RowSource
//   MatchFinder       per position, the longest earlier match (hashed places
//                     of 4 and 8 bytes, the row above, the byte before), with
//                     one byte of lazy matching
//   findMatches       the image as literal and match Tokens, and its Adler-32
//   codeLengths       length-limited Huffman code lengths from frequencies
//   canonicalCodes    the codes of those lengths, as deflate orders them
//   runLengths        the code lengths run-length coded (symbols 16, 17, 18)
//   BitWriter         bits into a buffer of the stream's exact size
//   compressImageRows the zlib header, one dynamic-Huffman block, Adler-32
#include "platform/compress/deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ondaviva {
namespace {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr int kEndOfBlock = 256;
constexpr int kLitLenSymbols = 286;
constexpr int kDistSymbols = 30;
constexpr int kCodeLengthSymbols = 19;

constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                          15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{1,    2,    3,    4,    5,    7,     9,     13,
                                        17,   25,   33,   49,   65,   97,    129,   193,
                                        257,  385,  513,  769,  1025, 1537,  2049,  3073,
                                        4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code lengths of the code-length alphabet are sent.
constexpr std::array<int, kCodeLengthSymbols> kCodeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

// A literal byte (dist 0) or a match of `length` bytes `dist` back.
struct Token {
    std::uint16_t length;
    std::uint16_t dist;
};

// The symbol of a match length (0-28, sent as 257 + symbol) and of a distance.
struct SymbolTables {
    std::array<std::uint8_t, kMaxMatch + 1> length{};
    std::array<std::uint8_t, 512> dist{};  // distances 1-256 directly, then by 128s
    constexpr SymbolTables() {
        for (int s = 0, l = kMinMatch; l <= kMaxMatch; ++l) {
            while (s + 1 < 29 && kLengthBase[s + 1] <= l) ++s;
            length[l] = static_cast<std::uint8_t>(s);
        }
        for (int s = 0, d = 1; d <= 256; ++d) {
            while (kDistBase[s + 1] <= d) ++s;
            dist[d] = static_cast<std::uint8_t>(s);
        }
        for (int s = 0, k = 2; k < 256; ++k) {  // distances (k << 7) + 1 .. (k + 1) << 7
            while (s + 1 < 30 && kDistBase[s + 1] <= (k << 7) + 1) ++s;
            dist[256 + k] = static_cast<std::uint8_t>(s);
        }
    }
};
constexpr SymbolTables kSymbols;

int lengthSymbol(int length) { return kSymbols.length[length]; }
int distSymbol(int dist) {
    return dist <= 256 ? kSymbols.dist[dist] : kSymbols.dist[256 + ((dist - 1) >> 7)];
}

// Bytes equal from a and b on, at most limit.
std::size_t matchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
    std::size_t n = 0;
#if defined(__SSE2__)
    while (n + 16 <= limit) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + n));
        const unsigned differ = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) ^ 0xFFFFu;
        if (differ != 0) return n + static_cast<std::size_t>(std::countr_zero(differ));
        n += 16;
    }
#endif
    while (n + 8 <= limit) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little)
                return n + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
            break;  // the byte loop below finds it
        }
        n += 8;
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

// The Adler-32 sum of the data (RFC 1950), 16 bytes at a time: for each
// block, the byte sum and the sum weighted 16..1, the same as adding byte by
// byte. Within a chunk of at most 5536 bytes no sum leaves 32 bits.
// The sum is carried from one part of the data to the next.
class Adler32 {
public:
    void add(std::span<const std::uint8_t> data);
    std::uint32_t value() const { return b << 16 | a; }

private:
    std::uint32_t a = 1, b = 0;
};

void Adler32::add(std::span<const std::uint8_t> data) {
    constexpr std::uint32_t kBase = 65521;
    constexpr std::size_t kBlock = 16;
    constexpr std::size_t kChunk = 346 * kBlock;
    const std::uint8_t* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        std::size_t n = std::min(left, kChunk);
        left -= n;
#if defined(__SSE2__)
        if (const std::size_t blocks = n / kBlock; blocks > 0) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i weightsFirst = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i weightsSecond = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            // sum: the bytes so far; before: the sums before each block, added up.
            __m128i sum = zero, before = zero, weighted = zero;
            for (std::size_t i = 0; i < blocks; ++i, p += kBlock) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                before = _mm_add_epi32(before, sum);
                sum = _mm_add_epi32(sum, _mm_sad_epu8(x, zero));
                weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(x, zero), weightsFirst));
                weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(x, zero), weightsSecond));
            }
            weighted = _mm_add_epi32(weighted, _mm_slli_epi32(before, 4));
            auto total = [](__m128i v) {
                v = _mm_add_epi32(v, _mm_shuffle_epi32(v, 0x4E));
                v = _mm_add_epi32(v, _mm_shuffle_epi32(v, 0xB1));
                return static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
            };
            b += static_cast<std::uint32_t>(kBlock * blocks) * a + total(weighted);
            a += total(sum);
            n -= blocks * kBlock;
        }
#endif
        for (; n > 0; --n) {
            a += *p++;
            b += a;
        }
        a %= kBase;
        b %= kBase;
    }
}

// The hash tables of the match finder, kept from one image to the next
// (cleared for each, so an image is always encoded the same way).
constexpr int kBucketBits = 13;
constexpr int kWays = 2;  // places per bucket of eight bytes, the last recorded first
using Bucket = std::uint32_t;  // kWays places of 16 bits
static_assert(sizeof(Bucket) * 8 == 16 * kWays);
constexpr std::size_t kBuckets = std::size_t(1) << kBucketBits;
struct Tables {
    std::vector<Bucket> buckets;
    std::vector<std::uint16_t> last4;
};

// The rows being encoded, held a part at a time: the 32 KB a match may
// reach back to and what lies ahead of the position, refilled from the
// source as the position moves on. Positions are counted from the start of
// the image; the buffer holds [base, end).
class RowWindow {
public:
    // What a step of the encoder reads beyond its position: a match and the
    // next position's (the lazy match), each up to 258 bytes and a 16-byte
    // comparison, and the eight bytes hashed at a recorded place.
    static constexpr std::size_t kAhead = 640;

    RowWindow(std::size_t size, std::size_t stride, const RowSource& source, std::vector<std::uint8_t>& buffer)
        : size_(size), stride_(std::max<std::size_t>(stride, 1)), source_(source), buffer_(buffer) {
        // Room for the window, the bytes ahead and a refill of at least one
        // row; the whole image when it is smaller.
        const std::size_t capacity = kWindow + kAhead + std::max<std::size_t>(kWindow, stride_ + kAhead);
        buffer_.resize(std::min(size_, capacity));
    }

    std::size_t size() const { return size_; }
    std::size_t base() const { return base_; }
    const std::uint8_t* at(std::size_t p) const { return buffer_.data() + (p - base_); }

    // Makes the bytes [p - kWindow, p + kAhead) available (as far as the image
    // goes); true when the bytes held have moved.
    bool reach(std::size_t p) {
        if (end_ == size_ || end_ >= p + kAhead) return false;
        refill(p);
        return true;
    }
    // The Adler-32 sum of the whole image, once every byte has been read.
    std::uint32_t checksum() {
        while (end_ < size_) refill(end_);
        return adler_.value();
    }

private:
    void refill(std::size_t p) {
        if (p > base_ + kWindow) {
            const std::size_t from = p - kWindow;
            std::memmove(buffer_.data(), at(from), end_ - from);
            base_ = from;
        }
        // Whole rows, as many as there is room for; the rest of the image at its end.
        const std::size_t room = buffer_.size() - (end_ - base_);
        const std::size_t rest = size_ - end_;
        const std::size_t count = rest <= room ? rest : room / stride_ * stride_;
        source_(end_, count, buffer_.data() + (end_ - base_));
        adler_.add({at(end_), count});
        end_ += count;
    }

    std::size_t size_, stride_;
    const RowSource& source_;
    std::vector<std::uint8_t>& buffer_;
    std::size_t base_ = 0, end_ = 0;
    Adler32 adler_;
};

// The matches: the run (the byte before), the row above and the one two
// above, the last two places the next eight bytes were seen (the repeats of
// a graph screen) and the last place the next four were (a glyph row of a
// text cell is four bytes); the longest wins, the earlier of these on a
// tie. A match is put off by one byte when the next byte starts a longer
// one.
class MatchFinder {
public:
    MatchFinder(const RowWindow& data, std::size_t stride, Tables& tables)
        : size_(data.size()), stride_(stride), buckets_(tables.buckets), last4_(tables.last4) {
        follow(data);
        buckets_.assign(kBuckets, 0);
        last4_.assign(kBuckets, 0);
    }
    // Takes the bytes where the window holds them now.
    void follow(const RowWindow& data) {
        held_ = data.at(data.base());
        base_ = data.base();
    }
    const std::uint8_t* bytes(std::size_t p) const { return held_ + (p - base_); }

    struct Match {
        std::size_t length = 0, dist = 0;
        // The hashes of the position's next eight and four bytes, for its insert.
        std::uint32_t hash8 = 0, hash4 = 0;
    };

    Match at(std::size_t p) const {
        std::uint32_t h8 = 0, h4 = 0;
        if (p + 8 <= size_) {
            h8 = hash8(p);
            h4 = hash4(p);
        }
        Match m = search(p, h8, h4);
        m.hash8 = h8;
        m.hash4 = h4;
        return m;
    }
    // Records position p for later matches.
    void insert(std::size_t p) {
        if (p + 8 > size_) return;
        record(p, hash8(p), hash4(p));
    }
    // The same for the position a match was looked for at.
    void insert(std::size_t p, const Match& found) {
        if (p + 8 > size_) return;
        record(p, found.hash8, found.hash4);
    }

private:
    void record(std::size_t p, std::uint32_t h8, std::uint32_t h4) {
        Bucket& bucket = buckets_[h8];
        bucket = static_cast<Bucket>(bucket << 16 | (p & 0xFFFF));
        last4_[h4] = static_cast<std::uint16_t>(p);
    }
    Match search(std::size_t p, std::uint32_t h8, std::uint32_t h4) const {
        const std::size_t limit = std::min<std::size_t>(kMaxMatch, size_ - p);
        std::array<std::size_t, 4 + kWays> dist{1, stride_, 2 * stride_};
        std::size_t count = 3;
        if (p + 8 <= size_) {
            Bucket bucket = buckets_[h8];
            for (int k = 0; k < kWays; ++k, bucket >>= 16) dist[count++] = (p - bucket) & 0xFFFF;
            dist[count++] = (p - last4_[h4]) & 0xFFFF;
        }
        Match best;
        const std::uint8_t* const here = bytes(p);
#if defined(__SSE2__)
        if (limit >= 16) {
            // The first 16 bytes of every candidate at once, and the longest
            // of them (the earliest on a tie), without a branch: a snapshot is
            // taken once in a run, too seldom for the processor to learn
            // which candidate tends to win. Only those equal in all 16 are
            // measured on.
            const __m128i first16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here));
            std::size_t bestKey = 0;  // length << 3 | 7 - k
            unsigned full = 0;        // bit k: candidate k equal in all 16
            for (std::size_t k = 0; k < count; ++k) {
                const bool inReach = dist[k] != 0 && dist[k] <= p && dist[k] <= kWindow;
                const std::size_t back = inReach ? dist[k] : 0;
                const __m128i there = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here - back));
                const unsigned differ =
                    (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(first16, there))) ^ 0xFFFFu) | 0x10000u;
                const std::size_t length = inReach ? static_cast<std::size_t>(std::countr_zero(differ)) : 0;
                bestKey = std::max(bestKey, length << 3 | (7 - k));
                full |= static_cast<unsigned>(length == 16) << k;
            }
            if (full == 0) return {bestKey >> 3, dist[7 - (bestKey & 7)]};
            for (; full != 0; full &= full - 1) {
                if (best.length >= limit) break;
                const std::size_t k = static_cast<std::size_t>(std::countr_zero(full));
                // Only a match that reaches past the best so far is worth measuring.
                const std::uint8_t* const there = here - dist[k];
                if (here[best.length] != there[best.length]) continue;
                const std::size_t length = 16 + matchLength(here + 16, there + 16, limit - 16);
                if (length > best.length) best = {length, dist[k]};
            }
            return best;
        }
#endif
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t d = dist[k];
            if (d == 0 || d > p || d > kWindow) continue;
            const std::size_t length = matchLength(here, here - d, limit);
            if (length > best.length) best = {length, d};
        }
        return best;
    }
    std::uint32_t hash8(std::size_t p) const {
        std::uint64_t v = 0;
        std::memcpy(&v, bytes(p), 8);
        return static_cast<std::uint32_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits));
    }
    std::uint32_t hash4(std::size_t p) const {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes(p), 4);
        return (v * 2654435761u) >> (32 - kBucketBits);
    }
    std::size_t size_;
    const std::uint8_t* held_;  // the byte at position base_
    std::size_t base_;
    std::size_t stride_;
    // A recorded place is kept as its position modulo 65536: the distance
    // back is exact within the window, and whatever place an older or empty
    // entry names is measured like any other candidate.
    std::vector<Bucket>& buckets_;       // the last kWays places of each hash8, 16 bits each
    std::vector<std::uint16_t>& last4_;  // the last place of each hash4
};

// The tokens of the image, and its Adler-32 sum.
std::vector<Token> findMatches(RowWindow& data, std::size_t stride, Tables& tables, std::uint32_t& checksum) {
    const std::size_t n = data.size();
    data.reach(0);
    MatchFinder finder(data, stride, tables);
    std::vector<Token> tokens;
    tokens.reserve(n / 16);
    std::size_t p = 0;
    MatchFinder::Match here = finder.at(0);
    while (p < n) {
        // A step reads at most RowWindow::kAhead bytes beyond p, up to the next position's match.
        if (data.reach(p)) finder.follow(data);
        finder.insert(p, here);
        if (here.length < kMinMatch) {
            tokens.push_back({*finder.bytes(p), 0});
            ++p;
            if (p < n) here = finder.at(p);
            continue;
        }
        const MatchFinder::Match next = p + 1 < n && here.length < 48 ? finder.at(p + 1)
                                                                     : MatchFinder::Match{};
        if (next.length > here.length + 1) {
            tokens.push_back({*finder.bytes(p), 0});
            ++p;
            here = next;
            continue;
        }
        tokens.push_back({static_cast<std::uint16_t>(here.length), static_cast<std::uint16_t>(here.dist)});
        // Inside short matches every position is recorded; long ones are runs
        // and repeated rows, whose positions add nothing.
        if (here.length < 32)
            for (std::size_t k = 1; k < here.length; ++k) finder.insert(p + k);
        p += here.length;
        if (p < n) here = finder.at(p);
    }
    checksum = data.checksum();
    return tokens;
}

// Huffman code lengths of at most `limit` bits for the given frequencies;
// symbols that do not occur get 0. At least two symbols get a code, so
// every decoder accepts the tree.
std::vector<std::uint8_t> codeLengths(std::vector<std::uint32_t> freq, int limit) {
    const int n = static_cast<int>(freq.size());
    int used = 0;
    for (auto f : freq) used += f > 0;
    for (int s = 0; s < n && used < 2; ++s)
        if (freq[s] == 0) {
            freq[s] = 1;
            ++used;
        }
    std::vector<std::uint8_t> lengths(n, 0);
    std::vector<std::pair<std::uint64_t, int>> leaves;
    std::vector<std::uint64_t> innerFreq;
    std::vector<int> parent, depth;
    for (;;) {
        // The tree: leaves 0..n-1, inner nodes after them in the order they
        // are made. Two nodes of least weight are joined at each step, the
        // lower number first on a tie; the leaves are taken in that order
        // from a sorted list and the inner nodes, made in order of weight,
        // from a second one.
        leaves.clear();
        for (int s = 0; s < n; ++s)
            if (freq[s] > 0) leaves.push_back({freq[s], s});
        std::sort(leaves.begin(), leaves.end());
        const std::size_t m = leaves.size();
        innerFreq.assign(m - 1, 0);
        parent.assign(n + m - 1, -1);
        std::size_t leaf = 0, inner = 0, made = 0;
        auto take = [&]() -> std::pair<std::uint64_t, int> {
            if (leaf < m && (inner == made || leaves[leaf].first <= innerFreq[inner])) return leaves[leaf++];
            const std::size_t k = inner++;
            return {innerFreq[k], n + static_cast<int>(k)};
        };
        for (; made + 1 < m; ++made) {
            const auto x = take();
            const auto y = take();
            parent[x.second] = parent[y.second] = n + static_cast<int>(made);
            innerFreq[made] = x.first + y.first;
        }
        // Depths from the root (the last node made) down.
        depth.assign(n + m - 1, 0);
        for (std::size_t k = m - 1; k-- > 0;) {
            const int v = n + static_cast<int>(k);
            if (parent[v] >= 0) depth[v] = depth[parent[v]] + 1;
        }
        int longest = 0;
        for (const auto& l : leaves) {
            const int d = depth[parent[l.second]] + 1;
            lengths[l.second] = static_cast<std::uint8_t>(d);
            longest = std::max(longest, d);
        }
        if (longest <= limit) return lengths;
        // Too deep: flatten the frequencies and build again.
        for (auto& f : freq)
            if (f > 0) f = (f >> 1) | 1;
    }
}

// Canonical codes for the lengths, bit-reversed: deflate sends codes from
// their most significant bit, into a stream filled from the least.
std::vector<std::uint16_t> canonicalCodes(const std::vector<std::uint8_t>& lengths) {
    std::array<int, 16> count{}, next{};
    for (auto l : lengths) ++count[l];
    count[0] = 0;
    int code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const int l = lengths[s];
        if (l == 0) continue;
        int c = next[l]++, reversed = 0;
        for (int i = 0; i < l; ++i, c >>= 1) reversed = (reversed << 1) | (c & 1);
        codes[s] = static_cast<std::uint16_t>(reversed);
    }
    return codes;
}

// Bits into the stream, least significant first. Every put stores eight
// bytes and moves on by the whole bytes filled, so the buffer needs eight
// bytes to spare beyond the end of the stream.
class BitWriter {
public:
    explicit BitWriter(std::uint8_t* out) : out_(out) {}
    // count <= 32, bits < 2^count
    void put(std::uint32_t bits, int count) {
        buffer_ |= std::uint64_t(bits) << filled_;
        filled_ += count;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out_, &buffer_, 8);
        } else {
            for (int k = 0; k < 8; ++k) out_[k] = static_cast<std::uint8_t>(buffer_ >> (8 * k));
        }
        out_ += filled_ >> 3;
        buffer_ >>= filled_ & ~7;
        filled_ &= 7;
    }
    // The end of the stream, after its last partly filled byte.
    std::uint8_t* finish() {
        if (filled_ > 0) *out_++ = static_cast<std::uint8_t>(buffer_);
        buffer_ = 0;
        filled_ = 0;
        return out_;
    }

private:
    std::uint8_t* out_;
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
};

// A code-length sequence as the symbols 0-18 (16: repeat the previous
// length 3-6 times, 17: 3-10 zeros, 18: 11-138 zeros) with their extra bits.
struct LengthRun {
    int symbol, extra;
};
std::vector<LengthRun> runLengths(const std::vector<std::uint8_t>& lengths) {
    std::vector<LengthRun> out;
    for (std::size_t i = 0; i < lengths.size();) {
        const int l = lengths[i];
        std::size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == l) ++run;
        std::size_t left = run;
        if (l == 0) {
            while (left >= 11) {
                const auto k = std::min<std::size_t>(left, 138);
                out.push_back({18, static_cast<int>(k - 11)});
                left -= k;
            }
            if (left >= 3) {
                out.push_back({17, static_cast<int>(left - 3)});
                left = 0;
            }
        } else {
            out.push_back({l, 0});
            --left;
            while (left >= 3) {
                const auto k = std::min<std::size_t>(left, 6);
                out.push_back({16, static_cast<int>(k - 3)});
                left -= k;
            }
        }
        for (; left > 0; --left) out.push_back({l, 0});
        i += run;
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> compressImageRows(std::span<const std::uint8_t> rows, std::size_t stride) {
    return compressImageRows(rows.size(), stride, [rows](std::size_t from, std::size_t count, std::uint8_t* out) {
        std::memcpy(out, rows.data() + from, count);
    });
}

std::vector<std::uint8_t> compressImageRows(std::size_t size, std::size_t stride, const RowSource& source) {
    // The window on the rows and the match finder's tables are kept from
    // one image to the next: fresh memory costs the system more to hand out
    // than the encoding of the bytes it holds.
    struct Kept {
        std::vector<std::uint8_t> window;
        Tables tables;
    };
    thread_local Kept kept;
    RowWindow data(size, stride, source, kept.window);
    std::uint32_t check = 0;
    const std::vector<Token> tokens = findMatches(data, stride, kept.tables, check);

    std::vector<std::uint32_t> litFreq(kLitLenSymbols, 0), distFreq(kDistSymbols, 0);
    for (const Token& t : tokens) {
        if (t.dist == 0) {
            ++litFreq[t.length];
        } else {
            ++litFreq[257 + lengthSymbol(t.length)];
            ++distFreq[distSymbol(t.dist)];
        }
    }
    litFreq[kEndOfBlock] = 1;
    const auto litLengths = codeLengths(litFreq, 15);
    const auto distLengths = codeLengths(distFreq, 15);
    const auto litCodes = canonicalCodes(litLengths);
    const auto distCodes = canonicalCodes(distLengths);

    // The trees are sent as one sequence of code lengths, without the
    // unused symbols at the end of each alphabet.
    int hlit = kLitLenSymbols;
    while (hlit > 257 && litLengths[hlit - 1] == 0) --hlit;
    int hdist = kDistSymbols;
    while (hdist > 1 && distLengths[hdist - 1] == 0) --hdist;
    std::vector<std::uint8_t> sequence(litLengths.begin(), litLengths.begin() + hlit);
    sequence.insert(sequence.end(), distLengths.begin(), distLengths.begin() + hdist);
    const std::vector<LengthRun> runs = runLengths(sequence);
    std::vector<std::uint32_t> clFreq(kCodeLengthSymbols, 0);
    for (const auto& r : runs) ++clFreq[r.symbol];
    const auto clLengths = codeLengths(clFreq, 7);
    const auto clCodes = canonicalCodes(clLengths);
    int hclen = kCodeLengthSymbols;
    while (hclen > 4 && clLengths[kCodeLengthOrder[hclen - 1]] == 0) --hclen;

    static constexpr std::array<int, 3> kRunExtraBits{2, 3, 7};
    // The exact size of the stream, so it is written straight into place.
    std::uint64_t totalBits = 3 + 5 + 5 + 4 + 3 * static_cast<std::uint64_t>(hclen);
    for (const auto& r : runs) totalBits += clLengths[r.symbol] + (r.symbol >= 16 ? kRunExtraBits[r.symbol - 16] : 0);
    for (int sym = 0; sym < kLitLenSymbols; ++sym)
        totalBits += std::uint64_t(litFreq[sym]) * (litLengths[sym] + (sym > kEndOfBlock ? kLengthExtra[sym - 257] : 0));
    for (int sym = 0; sym < kDistSymbols; ++sym)
        totalBits += std::uint64_t(distFreq[sym]) * (distLengths[sym] + kDistExtra[sym]);
    const std::size_t deflateBytes = static_cast<std::size_t>((totalBits + 7) / 8);

    std::vector<std::uint8_t> out(2 + deflateBytes + 8);  // 8 to spare for the bit writer
    out[0] = 0x78;  // deflate, 32 KB window
    out[1] = 0x01;  // no dictionary; 0x7801 is a multiple of 31
    BitWriter bits(out.data() + 2);
    bits.put(1, 1);  // the last block
    bits.put(2, 2);  // dynamic Huffman codes
    bits.put(static_cast<std::uint32_t>(hlit - 257), 5);
    bits.put(static_cast<std::uint32_t>(hdist - 1), 5);
    bits.put(static_cast<std::uint32_t>(hclen - 4), 4);
    for (int i = 0; i < hclen; ++i) bits.put(clLengths[kCodeLengthOrder[i]], 3);
    for (const auto& r : runs) {
        bits.put(clCodes[r.symbol], clLengths[r.symbol]);
        if (r.symbol >= 16) bits.put(static_cast<std::uint32_t>(r.extra), kRunExtraBits[r.symbol - 16]);
    }
    for (const Token& t : tokens) {
        if (t.dist == 0) {
            bits.put(litCodes[t.length], litLengths[t.length]);
            continue;
        }
        // Length code and extra bits (at most 15 + 5), then the distance's (15 + 13).
        const int ls = lengthSymbol(t.length);
        bits.put(litCodes[257 + ls] | static_cast<std::uint32_t>(t.length - kLengthBase[ls]) << litLengths[257 + ls],
                 litLengths[257 + ls] + kLengthExtra[ls]);
        const int ds = distSymbol(t.dist);
        bits.put(distCodes[ds] | static_cast<std::uint32_t>(t.dist - kDistBase[ds]) << distLengths[ds],
                 distLengths[ds] + kDistExtra[ds]);
    }
    bits.put(litCodes[kEndOfBlock], litLengths[kEndOfBlock]);
    const std::size_t end = static_cast<std::size_t>(bits.finish() - out.data());
    out.resize(end);  // 2 + deflateBytes
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(check >> shift));
    return out;
}

}  // namespace ondaviva
