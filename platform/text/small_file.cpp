#include "platform/text/small_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/text/language.h"

namespace ondaviva {
namespace {

Failed<std::string> refused(const std::filesystem::path& path, std::string_view why) {
    return Failed{path.string() + ": " + std::string(why)};
}

}  // namespace

Result<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::is_regular_file(status)) {
        if (std::filesystem::is_directory(status)) return refused(path, tr("it is a folder"));
        if (!std::filesystem::exists(status)) return refused(path, std::strerror(error ? error.value() : ENOENT));
        return refused(path, tr("it is not a regular file"));
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                            &std::fclose);
    if (!in) return refused(path, std::strerror(errno));
    // Read in small pieces: the files are a few kilobytes, and a buffer for
    // the largest size accepted would cost more than reading them.
    std::string data;
    char piece[16384];
    std::size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, in.get())) > 0) {
        data.append(piece, got);
        if (data.size() > maxBytes) return refused(path, trf("it holds more than %s bytes", {std::to_string(maxBytes)}));
    }
    if (std::ferror(in.get())) return refused(path, std::strerror(errno ? errno : EIO));
    return data;
}

}  // namespace ondaviva
