// Fuzz target for the snapshot encoder's deflate stream: a small picture made
// from the input (a row length, a count of copies of the rest, each copy with
// one byte changed so rows repeat almost but not quite, and copies that reach
// past the 32 KB window and past the part of the rows the encoder holds at a
// time, about 64 KB) is encoded and read back by zlib, which must return
// every byte.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/compress/deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t stride = 1 + data[0];
    const std::size_t copies = 1 + 2 * std::size_t(data[1]);
    const std::uint8_t* body = data + 2;
    const std::size_t bodySize = size - 2;
    std::vector<std::uint8_t> picture;
    picture.reserve(bodySize * copies);
    for (std::size_t c = 0; c < copies; ++c) {
        const std::size_t start = picture.size();
        picture.insert(picture.end(), body, body + bodySize);
        if (bodySize > 0 && c > 0) picture[start + (c * 31) % bodySize] ^= static_cast<std::uint8_t>(c);
    }

    const std::vector<std::uint8_t> stream = ondaviva::compressImageRows(picture, stride);
    std::vector<std::uint8_t> back(picture.size() + 1);
    uLongf backSize = static_cast<uLongf>(back.size());
    const int status = uncompress(back.data(), &backSize, stream.data(), static_cast<uLong>(stream.size()));
    if (status != Z_OK || backSize != picture.size() ||
        !std::equal(picture.begin(), picture.end(), back.begin())) {
        std::fprintf(stderr, "deflate round trip failed: zlib status %d, %zu of %zu bytes, stride %zu\n", status,
                     static_cast<std::size_t>(backSize), picture.size(), stride);
        std::abort();
    }
    return 0;
}
