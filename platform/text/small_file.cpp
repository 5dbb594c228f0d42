#include "platform/text/small_file.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace ondaviva {

std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                            &std::fclose);
    if (!in) return std::nullopt;
    // Read in small pieces: the files are a few kilobytes, and a buffer for
    // the largest size accepted would cost more than reading them.
    std::string data;
    char piece[16384];
    std::size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, in.get())) > 0) {
        data.append(piece, got);
        if (data.size() > maxBytes) return std::nullopt;
    }
    if (std::ferror(in.get())) return std::nullopt;
    return data;
}

}  // namespace ondaviva
