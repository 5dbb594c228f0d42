#include "platform/speech/speech_dispatcher.h"

#include <libspeechd.h>

#include <cstdlib>
#include <utility>

namespace ondaviva {

struct SpeechDispatcherVoice::Connection {
    SPDConnection* spd;
};

std::unique_ptr<SpeechDispatcherVoice> SpeechDispatcherVoice::connect(std::string& error) {
    char* problem = nullptr;
    SPDConnection* spd = spd_open2("ondaviva", "main", nullptr, SPD_MODE_SINGLE, nullptr,
                                   /*autospawn=*/1, &problem);
    if (!spd) {
        error = problem ? problem : "no speech-dispatcher server answered";
        std::free(problem);
        return nullptr;
    }
    std::free(problem);
    // The program's words are Italian.
    spd_set_language(spd, "it");
    return std::unique_ptr<SpeechDispatcherVoice>(
        new SpeechDispatcherVoice(std::make_unique<Connection>(Connection{spd})));
}

SpeechDispatcherVoice::SpeechDispatcherVoice(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SpeechDispatcherVoice::~SpeechDispatcherVoice() {
    spd_close(connection_->spd);
}

void SpeechDispatcherVoice::say(const std::string& text) {
    spd_cancel(connection_->spd);
    spd_say(connection_->spd, SPD_TEXT, text.c_str());
}

}  // namespace ondaviva
