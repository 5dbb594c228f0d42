#pragma once

// SDL itself, started before and shut down after everything that uses it.
#include <string>

#include "platform/base/result.h"

namespace ondaviva {

class SdlSession {
public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // Video started, or why it could not (in SDL's words, or plainer ones).
    const Status& video() const { return video_; }

private:
    Status video_;
};

}  // namespace ondaviva
