#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace ondaviva {

// What became of writing a whole file.
struct WholeFileResult {
    enum class Status { written, cannotOpen, cannotWrite };
    Status status = Status::written;
    int error = 0;  // the errno of the failure
    bool ok() const { return status == Status::written; }
};

// Makes `bytes` the whole content of the file at `path`, creating it when
// missing. An existing file is written over in place and then cut to the new
// length, instead of being emptied first: the file system then does not take
// the rewrite for the replacement of a file and does not start writing the
// file back to disk at its close, which costs a snapshot folder written
// again about a millisecond per run. A write that fails part way leaves
// exactly the bytes that were written, as emptying first would, and is
// reported: the file is damaged either way.
WholeFileResult writeWholeFile(const std::filesystem::path& path, std::span<const char> bytes);

}  // namespace ondaviva
