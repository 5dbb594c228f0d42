#include "platform/speech/speech_dispatcher.h"

#include <libspeechd.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/text/language.h"

namespace ondaviva {

struct SpeechDispatcherVoice::Connection {
    SPDConnection* spd;
};

std::unique_ptr<SpeechDispatcherVoice> SpeechDispatcherVoice::connect(std::string& error) {
    char* problem = nullptr;
    SPDConnection* spd = spd_open2("ondaviva", "main", nullptr, SPD_MODE_SINGLE, nullptr,
                                   /*autospawn=*/1, &problem);
    if (!spd) {
        error = problem ? problem : tr("no speech-dispatcher server answered");
        std::free(problem);
        return nullptr;
    }
    std::free(problem);
    // The voice speaks the language the program's words are in.
    spd_set_language(spd, std::string(currentLanguage()).c_str());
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
