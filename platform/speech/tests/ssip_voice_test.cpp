// The voice's client of the speech server, against fake servers on a
// socket of their own: one that speaks the protocol, one that accepts and
// never answers, one that goes silent after greeting, one that closes.
#include "platform/speech/ssip_voice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ondaviva {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A server on a fresh socket that answers each command by behaviour.
class FakeServer {
public:
    enum class Behaviour { Answers, Silent, SilentAfterGreeting, Closes };

    explicit FakeServer(Behaviour behaviour) : behaviour_(behaviour) {
        static int counter = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("ondaviva-ssip-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                    .string();
        ::unlink(path_.c_str());
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeServer() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
        ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    // Everything the client sent, as it came.
    std::string received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void serve() {
        client_ = ::accept(listener_, nullptr, nullptr);
        if (client_ < 0) return;
        if (behaviour_ == Behaviour::Closes) {
            ::close(client_);
            client_ = -1;
            return;
        }
        std::string pending;
        int answered = 0;
        bool inMessage = false;
        char buffer[4096];
        for (ssize_t n; !stop_ && (n = ::recv(client_, buffer, sizeof buffer, 0)) > 0;) {
            pending.append(buffer, static_cast<std::size_t>(n));
            {
                std::lock_guard lock(mutex_);
                received_.append(buffer, static_cast<std::size_t>(n));
            }
            for (std::size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                const bool greeting = answered < 2;
                if (behaviour_ == Behaviour::Silent ||
                    (behaviour_ == Behaviour::SilentAfterGreeting && !greeting))
                    continue;
                std::string answer;
                if (inMessage) {
                    if (line != ".") continue;
                    inMessage = false;
                    answer = "225-1\r\n225 OK MESSAGE QUEUED\r\n";
                } else if (line == "SPEAK") {
                    inMessage = true;
                    answer = "230 OK RECEIVING DATA\r\n";
                } else if (line.rfind("SET self CLIENT_NAME", 0) == 0) {
                    answer = "208 OK CLIENT NAME SET\r\n";
                } else if (line.rfind("SET self LANGUAGE", 0) == 0) {
                    answer = "201 OK LANGUAGE SET\r\n";
                } else if (line == "CANCEL self") {
                    answer = "210 OK CANCELED\r\n";
                } else if (line == "QUIT") {
                    answer = "231 HAPPY HACKING\r\n";
                } else {
                    answer = "300 ERR UNKNOWN COMMAND\r\n";
                }
                ++answered;
                ::send(client_, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
        }
    }

    Behaviour behaviour_;
    std::string path_;
    int listener_ = -1;
    std::atomic<int> client_{-1};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string received_;
    std::thread thread_;
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(SsipVoice, SpeaksTheProtocolWithEveryLineOfTheTextAndSaysGoodbye) {
    FakeServer server(FakeServer::Behaviour::Answers);
    std::ostringstream messages;
    {
        auto connected = SsipVoice::connectTo(server.path(), messages);
        ASSERT_TRUE(connected) << connected.reason();
        SsipVoice* voice = connected->get();
        voice->say("y = 5.00E+00\n.5 volt\r\nend");
        voice->say("");  // nothing to say: nothing sent
        voice->say("t = 0");
        EXPECT_FALSE(voice->dropped());
    }
    for (int i = 0; i < 100 && server.received().find("QUIT") == std::string::npos; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server.received(),
              "SET self CLIENT_NAME user:ondaviva:main\r\n"
              "SET self LANGUAGE it\r\n"
              "CANCEL self\r\nSPEAK\r\ny = 5.00E+00\r\n..5 volt\r\nend\r\n.\r\n"
              "CANCEL self\r\nSPEAK\r\nt = 0\r\n.\r\n"
              "QUIT\r\n");
    EXPECT_EQ(messages.str(), "");
}

TEST(SsipVoice, AServerThatDoesNotAnswerOrClosesNeverHoldsTheProgram) {
    const auto limit = 300ms;
    // One that accepts and never answers: the connection fails in time, saying why.
    {
        FakeServer silent(FakeServer::Behaviour::Silent);
        std::ostringstream messages;
        const auto start = Clock::now();
        const auto connected = SsipVoice::connectTo(silent.path(), messages, limit);
        EXPECT_LT(secondsSince(start), 1.5);
        ASSERT_FALSE(connected);
        EXPECT_EQ(connected.reason(), "the speech server did not answer within 0.3 s");
    }
    // One that closes at once.
    {
        FakeServer closes(FakeServer::Behaviour::Closes);
        std::ostringstream messages;
        const auto connected = SsipVoice::connectTo(closes.path(), messages, limit);
        ASSERT_FALSE(connected);
        EXPECT_EQ(connected.reason(), "the speech server closed the connection");
    }
    // One that stops answering once connected: dropped with one line, and
    // every later word costs nothing.
    {
        FakeServer server(FakeServer::Behaviour::SilentAfterGreeting);
        std::ostringstream messages;
        auto connected = SsipVoice::connectTo(server.path(), messages, limit);
        ASSERT_TRUE(connected) << connected.reason();
        SsipVoice* voice = connected->get();
        const auto start = Clock::now();
        voice->say("Quante sinusoidi vuoi graficizzare ?");
        EXPECT_TRUE(voice->dropped());
        for (int i = 0; i < 20; ++i) voice->say("t = " + std::to_string(i));
        EXPECT_LT(secondsSince(start), 1.5);
        EXPECT_EQ(messages.str(),
                  "ondaviva: --speak: the speech server did not answer within 0.3 s; the program goes on "
                  "without its voice\n");
    }
    // Nobody listening at all.
    std::ostringstream messages;
    const auto nobody = SsipVoice::connectTo("/nonexistent/ondaviva.sock", messages, limit);
    ASSERT_FALSE(nobody);
    EXPECT_EQ(nobody.reason(), "no speech server listens at /nonexistent/ondaviva.sock");
}

TEST(SsipVoice, FindsTheServersSocketFromTheAddressOrTheSession) {
    struct Case {
        const char* address;
        const char* runtimeDir;
        const char* cacheDir;
        std::string path;
        std::string error;
    };
    const std::vector<Case> cases = {
        {nullptr, "/run/user/1000", "/home/ada/.cache", "/run/user/1000/speech-dispatcher/speechd.sock", ""},
        {"", "/run/user/1000", nullptr, "/run/user/1000/speech-dispatcher/speechd.sock", ""},
        {"unix_socket", "/run/user/7", nullptr, "/run/user/7/speech-dispatcher/speechd.sock", ""},
        {"unix_socket:/tmp/sd.sock", nullptr, nullptr, "/tmp/sd.sock", ""},
        {"inet_socket:localhost:6560", "/run/user/7", nullptr, "",
         "SPEECHD_ADDRESS inet_socket:localhost:6560 is not a Unix socket's address (unix_socket:PATH)"},
        {"unix_socket:", "/run/user/7", nullptr, "",
         "SPEECHD_ADDRESS unix_socket: is not a Unix socket's address (unix_socket:PATH)"},
        // No runtime folder: the server's socket is in the cache folder.
        {nullptr, nullptr, "/home/ada/.cache", "/home/ada/.cache/speech-dispatcher/speechd.sock", ""},
        {nullptr, "", "", "", "XDG_RUNTIME_DIR is not set, so the session's speech server cannot be found"},
    };
    for (const auto& c : cases) {
        const Result<std::string> path = SsipVoice::socketPath(c.address, c.runtimeDir, c.cacheDir);
        EXPECT_EQ(path ? *path : "", c.path) << (c.address ? c.address : "-");
        EXPECT_EQ(path ? "" : path.reason(), c.error) << (c.address ? c.address : "-");
    }
}

}  // namespace
}  // namespace ondaviva
