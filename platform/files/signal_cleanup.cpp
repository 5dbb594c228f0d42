#include "platform/files/signal_cleanup.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace ondaviva {
namespace {

// At most this many files are written at once (a snapshot writes one at a
// time; the trace and the GIF are open all along).
constexpr int kSlots = 32;
constexpr std::size_t kPathBytes = 4096;

enum State : int {
    kFree,     // nobody's
    kBusy,     // its owner is changing it, with the signals held in its thread
    kArmed,    // a file is being written: the handler may act on it
    kClaimed,  // a handler is acting on it: the program is ending
};

struct Slot {
    std::atomic<int> state{kFree};
    char temp[kPathBytes];
    char final[kPathBytes];
    int fd = -1;
    unsigned mode = 0;
    KeptLines* lines = nullptr;
};

Slot g_slots[kSlots];
std::atomic<bool> g_ending{false};
sigset_t g_handled;  // the signals the handler is installed for

bool copyName(char (&to)[kPathBytes], const std::string& from) {
    if (from.size() >= kPathBytes) return false;
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

void writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Async-signal-safe: write, ftruncate, fchmod, fsync, rename and unlink only.
void cleanUp(Slot& s) {
    // A file of lines with none whole yet has nothing to keep.
    if (s.lines && s.lines->whole.load(std::memory_order_acquire) == 0 && s.lines->lastLineEnd.load() == 0) {
        if (s.temp[0]) static_cast<void>(::unlink(s.temp));
    } else if (s.lines) {
        const std::size_t whole = s.lines->whole.load(std::memory_order_acquire);
        if (whole > 0)
            writeAll(s.fd, s.lines->buffer, whole);
        else if (s.temp[0])
            static_cast<void>(::ftruncate(s.fd, static_cast<off_t>(s.lines->lastLineEnd.load())));
        if (s.temp[0]) {
            static_cast<void>(::fchmod(s.fd, static_cast<mode_t>(s.mode)));
            static_cast<void>(::fsync(s.fd));
            static_cast<void>(::rename(s.temp, s.final));
        }
    } else if (s.temp[0]) {
        static_cast<void>(::unlink(s.temp));
    }
}

void onSignal(int signal) {
    // A second signal, on another thread, waits for the first one's end.
    if (g_ending.exchange(true)) {
        for (;;) ::pause();
    }
    for (Slot& s : g_slots) {
        // An owner in the middle of a change finishes it first (it holds the
        // signals in its own thread, so it runs on); two seconds at most.
        for (int waited = 0;; ++waited) {
            int expected = kArmed;
            if (s.state.compare_exchange_strong(expected, kClaimed)) {
                cleanUp(s);
                break;
            }
            if (expected != kBusy || waited >= 2000) break;
            const timespec pause{0, 1000000};
            ::nanosleep(&pause, nullptr);
        }
    }
    // Ended as the signal ends a program: the shell sees it.
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
}

}  // namespace

bool SignalSlot::ending() {
    return g_ending.load();
}

void cleanUpOnSignals(std::initializer_list<int> signals) {
    sigemptyset(&g_handled);
    for (const int s : signals) sigaddset(&g_handled, s);
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_mask = g_handled;  // one handler at a time in a thread
    for (const int s : signals) ::sigaction(s, &action, nullptr);
}

bool SignalSlot::reserve() {
    release();
    ::pthread_sigmask(SIG_BLOCK, &g_handled, &reserved_);
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (g_slots[i].state.compare_exchange_strong(expected, kBusy)) {
            // A handler that began before this entry was taken would not
            // see it: no file is begun once the program is ending.
            if (g_ending.load()) {
                g_slots[i].state.store(kFree);
                break;
            }
            index_ = i;
            return true;
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &reserved_, nullptr);
    return false;
}

void SignalSlot::arm(const std::string& temp, const std::string& final, int fd, unsigned mode,
                     KeptLines* lines) {
    if (index_ < 0) return;
    Slot& s = g_slots[index_];
    const bool fits = copyName(s.temp, temp) && copyName(s.final, final);
    s.fd = fd;
    s.mode = mode;
    s.lines = lines;
    s.state.store(fits ? kArmed : kFree, std::memory_order_release);
    if (!fits) index_ = -1;
    ::pthread_sigmask(SIG_SETMASK, &reserved_, nullptr);
}

void SignalSlot::cancel() {
    if (index_ < 0) return;
    g_slots[index_].state.store(kFree, std::memory_order_release);
    index_ = -1;
    ::pthread_sigmask(SIG_SETMASK, &reserved_, nullptr);
}

void SignalSlot::release() {
    if (index_ < 0) return;
    sigset_t saved;
    ::pthread_sigmask(SIG_BLOCK, &g_handled, &saved);
    int expected = kArmed;
    // Taken by a handler: it is the handler's now, and the program ends.
    if (g_slots[index_].state.compare_exchange_strong(expected, kBusy)) {
        g_slots[index_].lines = nullptr;
        g_slots[index_].state.store(kFree, std::memory_order_release);
    }
    ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    index_ = -1;
}

SignalSlot::Change::Change(SignalSlot& slot) : slot_(slot) {
    if (slot_.index_ < 0) {
        owned_ = true;  // not in the table: nothing to guard
        return;
    }
    ::pthread_sigmask(SIG_BLOCK, &g_handled, &saved_);
    int expected = kArmed;
    owned_ = g_slots[slot_.index_].state.compare_exchange_strong(expected, kBusy);
}

SignalSlot::Change::~Change() {
    if (slot_.index_ < 0) return;
    if (owned_) {
        Slot& s = g_slots[slot_.index_];
        if (release_) s.lines = nullptr;
        s.state.store(release_ ? kFree : kArmed, std::memory_order_release);
    }
    if (release_) slot_.index_ = -1;
    ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace ondaviva
