#pragma once

// One way to write a file, for every file the programs write: the new
// content goes into a temporary file of its own, created exclusively
// (never through a link, mode 0600, a name nobody can guess) in the
// target's folder, is synced to disk and only then takes the target's name,
// with the target's permissions (a new file: 0666 less the umask). So a
// failure (full disk, size limit, ...) or a signal leaves the earlier file
// byte for byte, and a reader never sees a file cut short or mixed.
//
// The target must be a regular file or absent; a link to a regular file
// gets the new content in the file it names (the link stays). A folder, a
// device, a FIFO, a socket, a link to one of them or a link to nothing is
// refused. Two names are written through, as streams: /dev/stdout (the
// program's standard output) and /dev/null.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/files/signal_cleanup.h"

namespace ondaviva {

// Whether a file can be written at path, as far as can be told before
// writing it (a stream always can); else why not, in the user's words:
// "it is a folder", "no such folder", "it is a FIFO", ...
Status checkWritable(const std::filesystem::path& path);

// Whether the new file may take the place of a file of the same name.
enum class Replace { existing, never };

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // a file not committed is removed, nothing else touched
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts a new content of path, or says why it cannot be written there. lines: a file of lines a signal keeps (the
    // trace, see signal_cleanup.h).
    Status open(const std::filesystem::path& path, Replace replace = Replace::existing,
                KeptLines* lines = nullptr);
    // Appends bytes; false (and every later write too) once one failed.
    bool write(std::span<const char> bytes);
    // Syncs the file and gives it its name, or says why the file could not
    // be completed: the earlier file is then left as it was (with
    // Replace::never, the reason is kExists when the name is taken).
    Status commit();
    // Removes the temporary file: nothing is written.
    void abandon();

    bool isOpen() const { return fd_ >= 0; }
    // Success so far, or the first failure's reason.
    Status status() const;
    // The name the file takes (a link's file: the one it names).
    const std::filesystem::path& target() const { return target_; }

    // The changes a signal must not see half done (a file of lines: its
    // buffer written out and emptied) go inside one.
    SignalSlot::Change change() { return SignalSlot::Change(slot_); }
    // A write inside a change, with no change of its own.
    bool writeInChange(std::span<const char> bytes);

    static constexpr std::string_view kExists = "exists";

private:
    bool fail(std::string why);
    bool openFile(const std::filesystem::path& path, Replace replace, KeptLines* lines);
    bool commitFile();

    int fd_ = -1;
    bool stream_ = false;
    Replace replace_ = Replace::existing;
    unsigned mode_ = 0;
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::string error_;
    SignalSlot slot_;
};

// The whole file at once: bytes become the content of path; or why not
// ("No space left on device", "it is a FIFO").
Status writeFileSafely(const std::filesystem::path& path, std::string_view bytes,
                       Replace replace = Replace::existing);

// The names of the temporary files: tests give their own to plant a link
// at the next one (the default draws them from the kernel's random source).
using TemporaryNames = std::string (*)();
void useTemporaryNames(TemporaryNames names);

}  // namespace ondaviva
