#include "platform/speech/ssip_voice.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/text/language.h"

extern char** environ;

namespace ondaviva {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kUnixSocket = "unix_socket";
// How long a server started on demand may take to listen.
constexpr auto kStartLimit = std::chrono::seconds(5);

// Waits until fd is ready for events or the deadline passes.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

std::string seconds(std::chrono::milliseconds limit) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(limit.count()) / 1000.0);
    return text;
}

// The text as the protocol carries it: lines ended by CR LF, a line that
// begins with a dot with one more, and a line of one dot at the end.
std::string message(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        std::erase(line, '\r');
        if (!line.empty() && line.front() == '.') out += '.';
        out += line;
        out += "\r\n";
        start = end + 1;
    }
    return out + ".\r\n";
}

// Starts the session's speech server, as the speech library's clients do,
// and waits for the starter to return (it leaves the server running).
void startServer() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char name[] = "speech-dispatcher";
    char spawn[] = "--spawn";
    char* argv[] = {name, spawn, nullptr};
    pid_t pid = 0;
    const int started = ::posix_spawnp(&pid, name, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return;
    const auto deadline = Clock::now() + kStartLimit;
    while (::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

Result<std::string> SsipVoice::socketPath(const char* address, const char* runtimeDir, const char* cacheDir) {
    if (address && address[0]) {
        const std::string_view a(address);
        if (a == kUnixSocket) address = nullptr;  // the default place
        else if (a.substr(0, kUnixSocket.size() + 1) == "unix_socket:" && a.size() > kUnixSocket.size() + 1)
            return std::string(a.substr(kUnixSocket.size() + 1));
        else
            return Failed{trf("SPEECHD_ADDRESS %s is not a Unix socket's address (unix_socket:PATH)", {a})};
    }
    // Where the server puts it: the session's runtime folder, else (as
    // without one the server does) the user's cache folder.
    const char* base = runtimeDir && runtimeDir[0] == '/' ? runtimeDir : cacheDir;
    if (!base || base[0] != '/')
        return Failed{std::string(tr("XDG_RUNTIME_DIR is not set, so the session's speech server cannot be found"))};
    return std::string(base) + "/speech-dispatcher/speechd.sock";
}

SsipVoice::Connection SsipVoice::connect(std::ostream& messages, std::chrono::milliseconds replyLimit) {
    const char* address = std::getenv("SPEECHD_ADDRESS");
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const std::string cache = cacheHome && cacheHome[0] == '/' ? std::string(cacheHome)
                              : home && home[0] == '/'         ? std::string(home) + "/.cache"
                                                               : std::string();
    const Result<std::string> path = socketPath(address, std::getenv("XDG_RUNTIME_DIR"), cache.c_str());
    if (!path) return Failed{path.reason()};
    Connection voice = connectTo(*path, messages, replyLimit);
    // A server at an address of the user's own is the user's to start; the
    // session's is started when nobody listens there.
    const bool own = address && address[0] && std::string_view(address) != kUnixSocket;
    const std::string nobody = trf("no speech server listens at %s", {*path});
    if (voice || own || voice.reason() != nobody) return voice;
    startServer();
    const auto deadline = Clock::now() + kStartLimit;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        voice = connectTo(*path, messages, replyLimit);
    } while (!voice && voice.reason() == nobody && Clock::now() < deadline);
    return voice;
}

SsipVoice::Connection SsipVoice::connectTo(const std::string& path, std::ostream& messages,
                                           std::chrono::milliseconds replyLimit) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return Failed{path + ": " + std::strerror(ENAMETOOLONG)};
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return Failed{std::string(std::strerror(errno))};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int why = errno;
        bool connected = false;
        if (why == EINPROGRESS || why == EAGAIN) {
            int result = 0;
            socklen_t size = sizeof result;
            connected = waitFor(fd, POLLOUT, Clock::now() + replyLimit) &&
                        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &size) == 0 && result == 0;
        }
        if (!connected) {
            ::close(fd);
            return Failed{why == ENOENT || why == ECONNREFUSED
                              ? trf("no speech server listens at %s", {path})
                              : path + ": " + std::strerror(why == EINPROGRESS || why == EAGAIN ? ETIMEDOUT : why)};
        }
    }
    std::unique_ptr<SsipVoice> voice(new SsipVoice(fd, messages, replyLimit));
    // Who is speaking, and in which language: the program's words.
    if (const Status named = voice->command("SET self CLIENT_NAME user:ondaviva:main\r\n", 208); !named)
        return Failed{named.reason()};
    if (const Status spoken = voice->command("SET self LANGUAGE " + std::string(currentLanguage()) + "\r\n", 201);
        !spoken)
        return Failed{spoken.reason()};
    return voice;
}

SsipVoice::~SsipVoice() {
    if (fd_ < 0) return;
    // Said goodbye without waiting for the answer.
    static const char kQuit[] = "QUIT\r\n";
    static_cast<void>(::send(fd_, kQuit, sizeof kQuit - 1, MSG_NOSIGNAL | MSG_DONTWAIT));
    ::close(fd_);
}

void SsipVoice::say(const std::string& text) {
    if (fd_ < 0 || text.empty()) return;
    Status said = command("CANCEL self\r\n", 210);
    if (said) said = command("SPEAK\r\n", 230);
    if (said) said = command(message(text), 225);
    if (!said) drop(said.reason());
}

Status SsipVoice::command(const std::string& text, int expectedCode) {
    if (const Status sent = send(text); !sent) return sent;
    return reply(expectedCode);
}

Status SsipVoice::send(const std::string& bytes) {
    const auto deadline = Clock::now() + limit_;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd_, POLLOUT, deadline))
                return Failed{trf("the speech server did not answer within %s s", {seconds(limit_)})};
        } else {
            return Failed{errno == EPIPE || errno == ECONNRESET ? std::string(tr("the speech server closed the connection"))
                                                                : std::string(std::strerror(errno))};
        }
    }
    return {};
}

Status SsipVoice::reply(int expectedCode) {
    const auto deadline = Clock::now() + limit_;
    for (;;) {
        // Each whole line: "NNN-..." goes on, "NNN ..." ends the reply.
        for (std::size_t end; (end = pending_.find("\r\n")) != std::string::npos;) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 2);
            if (line.size() < 4 || line[3] != ' ') continue;
            const int code = std::atoi(line.substr(0, 3).c_str());
            if (code >= 700) continue;  // an event, not the reply
            if (code == expectedCode || (code / 100 == 2 && expectedCode / 100 == 2)) return {};
            return Failed{trf("the speech server refused: %s", {line})};
        }
        if (!waitFor(fd_, POLLIN, deadline))
            return Failed{trf("the speech server did not answer within %s s", {seconds(limit_)})};
        char buffer[1024];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            pending_.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            return Failed{std::string(tr("the speech server closed the connection"))};
        }
    }
}

void SsipVoice::drop(const std::string& why) {
    ::close(fd_);
    fd_ = -1;
    messages_ << "ondaviva: " << trf("--speak: %s; the program goes on without its voice", {why}) << std::endl;
}

}  // namespace ondaviva
