#pragma once

// What SIGTERM, SIGINT and SIGHUP leave of the files being written: every
// file the program is writing has its temporary file in a fixed table here,
// and the handler removes each of them (unlink only), so a final file is
// always the old one or the new one, whole. A file of lines (the trace)
// is kept instead: its whole lines are written out, the file cut at its
// last line end, and it takes its name (unless not one line is whole: the
// earlier file then stays). Then the program ends as the
// signal would have ended it.
#include <atomic>
#include <csignal>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace ondaviva {

// The lines of a file held in memory, as the handler may read them: the
// bytes [0, whole) of buffer are whole lines not yet in the file, and the
// file holds lastLineEnd bytes up to its last line end.
struct KeptLines {
    const char* buffer = nullptr;
    std::atomic<std::size_t> whole{0};
    std::atomic<long long> lastLineEnd{0};
};

// Installs the handler for these signals (the runner: SIGTERM, SIGINT and
// SIGHUP; the window, whose toolkit ends it cleanly on the first two, only
// SIGHUP). Call it at the start of main, before any thread is started.
void cleanUpOnSignals(std::initializer_list<int> signals);

// One entry of the table, owned by the file being written. Between take and
// release the handler may act on it at any moment; every change to what it
// would act on is made inside a Change.
class SignalSlot {
public:
    SignalSlot() = default;
    ~SignalSlot() { release(); }
    SignalSlot(const SignalSlot&) = delete;
    SignalSlot& operator=(const SignalSlot&) = delete;

    // Reserves an entry before the file is created, so that no signal can
    // come between its creation and its entry: from reserve to arm or
    // cancel the signals are held in this thread, and a handler on another
    // thread waits. False when the table is full: the file is then written
    // all the same, only a signal would leave its temporary file behind.
    bool reserve();
    // Whether a signal is ending the program (reserve then refuses).
    static bool ending();
    // Enters the file written at temp (empty: written through, nothing to
    // remove) that is to be named final with mode. A name too long for the
    // table leaves the entry free.
    void arm(const std::string& temp, const std::string& final, int fd, unsigned mode,
             KeptLines* lines = nullptr);
    // Gives the reserved entry up (the file could not be created).
    void cancel();
    // The file is done with (renamed, removed or given up); not inside a
    // Change (Change::release frees it there).
    void release();

    // While a Change lives the handler leaves the entry alone (the signals
    // are held in this thread, and a handler on another thread waits). It
    // does not own the entry when a handler has already taken it: the
    // program is ending, and the file must not be touched.
    class Change {
    public:
        explicit Change(SignalSlot& slot);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
        bool owned() const { return owned_; }
        // The file is done with at the change's end: the entry is freed.
        void release() { release_ = true; }

    private:
        SignalSlot& slot_;
        sigset_t saved_{};
        bool owned_ = false;
        bool release_ = false;
    };

private:
    int index_ = -1;
    sigset_t reserved_{};  // the signal mask before reserve
};

}  // namespace ondaviva
