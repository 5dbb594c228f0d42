#pragma once

// The animated GIF of a run's graph screens: one frame for each moment the
// program waits for a key on a graph screen. Frames are compressed on worker
// threads while the run goes on and written in order as they are done; only
// a bounded number of them is held at once, so a long cursor walk costs no
// more memory than a short one.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/files/output_file.h"

struct GifFileType;

namespace ondaviva {

// The frame delay of --gif-delay MS: a whole number of milliseconds, 1 to
// kMaxGifDelayMs. A GIF stores hundredths of a second, so MS is rounded to
// the nearest 10 (at least 10).
inline constexpr int kDefaultGifDelayMs = 100;
inline constexpr int kMaxGifDelayMs = 655350;

struct GifDelay {
    int centiseconds = 0;
    std::string note;  // not empty: MS was rounded, and this says so
};
// The delay, or why MS is refused.
Result<GifDelay> parseGifDelay(const std::string& ms);

class GifRecorder {
public:
    // Nothing is created until the first frame. The file is written under a
    // temporary name beside path (OutputFile) and takes its name only once
    // complete.
    GifRecorder(std::filesystem::path path, int delayCentiseconds);
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // A 640x480 picture of colour numbers 0-15. A picture equal to the one
    // before it lengthens that frame instead.
    void addFrame(const std::uint8_t* pixels);
    // Completes the file, or fails with why there is no GIF (none is left
    // behind then, not even a part of one).
    Status finish();

    // Frames written or waiting to be written (merged ones count once).
    int frames() const { return frames_; }

    struct Box {
        int x1, y1, x2, y2;  // inclusive; empty when x2 < x1
        int width() const { return x2 - x1 + 1; }
        int height() const { return y2 - y1 + 1; }
    };
    // A frame compressed to the bytes it takes in the file.
    // (Not a Result of the bytes: GCC 12 then sees a false
    // free-nonheap-object through the future that carries it.)
    struct Encoded {
        std::vector<std::uint8_t> bytes;
        Status compressed;
    };

private:
    class Workers;
    bool open();
    void queuePending();
    void writeDone(std::size_t keep);
    void fail(const std::string& what);
    void discard();

    std::filesystem::path path_;
    int delay_;
    OutputFile file_;
    GifFileType* gif_ = nullptr;         // the file's header, loop and trailer
    std::vector<std::uint8_t> shown_;    // what a viewer shows before the pending frame
    std::vector<std::uint8_t> pending_;  // the frame not yet queued
    Box nextBox_{};  // where the pending frame differs from the one before it
    int pendingDelay_ = 0;
    int frames_ = 0;
    int queued_ = 0;
    std::unique_ptr<Workers> workers_;
    std::deque<std::future<Encoded>> inFlight_;
    std::string error_;
};

}  // namespace ondaviva
