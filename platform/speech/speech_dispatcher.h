#pragma once

// The window's voice: the session's speech-dispatcher, which speaks through
// whatever synthesizer the user set up for it (and starts when it is not
// running yet). The window says the same announcements as the page.
#include <memory>
#include <string>

namespace ondaviva {

class SpeechDispatcherVoice {
public:
    // Connects as the program's client, in Italian, to the server at
    // SPEECHD_ADDRESS or the session's default. Nothing, with the reason in
    // error, when no server can be reached.
    static std::unique_ptr<SpeechDispatcherVoice> connect(std::string& error);
    ~SpeechDispatcherVoice();
    SpeechDispatcherVoice(const SpeechDispatcherVoice&) = delete;
    SpeechDispatcherVoice& operator=(const SpeechDispatcherVoice&) = delete;

    // Says text (UTF-8), cutting short what the program is still saying:
    // the newest news replaces the old.
    void say(const std::string& text);

private:
    struct Connection;
    explicit SpeechDispatcherVoice(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

}  // namespace ondaviva
