#pragma once

// SDL itself, started before and shut down after everything that uses it.
#include <string>

namespace ondaviva {

class SdlSession {
public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool hasVideo() const { return video_; }
    // Why video could not start, in SDL's words.
    const std::string& videoError() const { return videoError_; }

private:
    bool video_ = false;
    std::string videoError_;
};

}  // namespace ondaviva
