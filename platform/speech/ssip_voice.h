#pragma once

// The window's voice: the session's speech server, spoken to in its text
// protocol (SSIP) over its Unix socket by the program's own small client.
// Every reply has a time limit, so a server that stops answering never
// holds the program: it is dropped, one line on standard error says so, and
// the program goes on without its voice. The speech itself may take as long
// as it takes: the server queues it and answers at once.
#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "platform/base/result.h"

namespace ondaviva {

class SsipVoice {
public:
    static constexpr std::chrono::milliseconds kReplyLimit{2000};

    // Where the server listens: SPEECHD_ADDRESS ("unix_socket:PATH", or
    // "unix_socket" alone for the default), else the session's socket,
    // $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock, or without a runtime
    // folder the same under the user's cache folder (cacheDir, ~/.cache).
    // Why not, when the address is not a Unix socket's or no folder is known.
    static Result<std::string> socketPath(const char* address, const char* runtimeDir,
                                          const char* cacheDir);

    // Connects as the program's client, in the program's language. When no
    // server listens at the session's default place, the server is started
    // (speech-dispatcher --spawn, as the speech library's clients do) and
    // waited for a few seconds. The voice (never null), or why no server can
    // be reached or it does not answer.
    using Connection = Result<std::unique_ptr<SsipVoice>>;
    static Connection connect(std::ostream& messages, std::chrono::milliseconds replyLimit = kReplyLimit);
    // Connects to the server listening at path, without starting one.
    static Connection connectTo(const std::string& path, std::ostream& messages,
                                std::chrono::milliseconds replyLimit = kReplyLimit);
    ~SsipVoice();
    SsipVoice(const SsipVoice&) = delete;
    SsipVoice& operator=(const SsipVoice&) = delete;

    // Says text (UTF-8), cutting short what the program is still saying:
    // the newest news replaces the old. Nothing once the server was dropped.
    void say(const std::string& text);
    // Whether the server stopped answering (or closed) and was dropped.
    bool dropped() const { return fd_ < 0; }

private:
    SsipVoice(int fd, std::ostream& messages, std::chrono::milliseconds replyLimit)
        : fd_(fd), messages_(messages), limit_(replyLimit) {}
    // Sends text and reads the reply's last line; why not when the server
    // did not answer in time, closed or refused.
    Status command(const std::string& text, int expectedCode);
    Status send(const std::string& bytes);
    Status reply(int expectedCode);
    void drop(const std::string& why);

    int fd_;
    std::ostream& messages_;
    std::chrono::milliseconds limit_;
    std::string pending_;  // bytes read past the last reply
};

}  // namespace ondaviva
