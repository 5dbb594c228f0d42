#pragma once

// A file of lines written through a buffer (the trace): its lines go to the
// disk some kilobytes at a time, and the file takes its name at commit, as
// OutputFile does. A signal keeps what was written so far, cut at its last
// whole line, under the file's name: a line is whole once a write ends with
// its line end (as the trace writes them).
#include <filesystem>
#include <memory>
#include <streambuf>
#include <string>

#include "platform/files/output_file.h"

namespace ondaviva {

class LineFile final : public std::streambuf {
public:
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    LineFile();
    ~LineFile() override;

    // As OutputFile::open.
    Status open(const std::filesystem::path& path);
    // Writes what is buffered and gives the file its name, or says what was
    // lost (the earlier file is then kept).
    Status commit();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override { return 0; }  // lines go out when the buffer is full

private:
    bool flush();
    bool append(const char* s, std::size_t n);

    OutputFile file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    long long written_ = 0;  // bytes in the file
    KeptLines kept_;
    bool failed_ = false;
};

}  // namespace ondaviva
