#pragma once

// The screen's news said aloud, for a window without a screen reader's
// view of it: a keyboard that reads the screen at every wait for a key and
// hands its announcements to a voice, which says them at most twice a
// second, the last one always.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/devices/keyboard.h"
#include "platform/reading/announcement.h"
#include "platform/reading/typed_answer.h"

namespace ondaviva {

// Says the texts offered to it through say, on a thread of its own, paced
// as AnnouncementPacer paces them. What is held when it ends is said then.
class PacedVoice {
public:
    using Say = std::function<void(const std::string&)>;

    explicit PacedVoice(Say say, double everyMs = AnnouncementPacer::kEveryMs);
    ~PacedVoice();
    PacedVoice(const PacedVoice&) = delete;
    PacedVoice& operator=(const PacedVoice&) = delete;

    void offer(std::string text);
    // The answer being typed: said whole, once no key has come for 700 ms
    // (TypedAnswer); other news offered meanwhile replaces it.
    void offerTyped(std::string text);
    // A key came: an answer being typed waits on.
    void keyCame();

private:
    double nowMs() const;
    void run();

    Say say_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable wake_;
    AnnouncementPacer pacer_;
    TypedAnswer typed_;
    std::deque<std::string> ready_;
    bool ending_ = false;
    std::thread thread_;
};

// Passes every key through from the inner keyboard and, before each wait,
// offers the screen's news (ScreenNews), as spoken, to the voice
// (PacedVoice::offer). As the walk watcher of the graph screens it passes
// the walk on to the inner watcher (the window's pointer), and it is told
// what each graph screen shows, so that it says the figure's description
// and the responses to the cursor's moves.
class SpeakingKeyboard final : public Keyboard, public WalkWatcher {
public:
    using Offer = std::function<void(std::string)>;

    SpeakingKeyboard(Keyboard& inner, Offer offer, WalkWatcher* innerWatcher = nullptr)
        : inner_(inner), offer_(std::move(offer)), innerWatcher_(innerWatcher) {}

    // The screen to read: the console and the graphics the program draws on.
    void watch(const Console& console, const NotingGraphics& graphics, ScreenAreaOf areaOf);
    // The answer being typed goes to typed instead of offer, and keyCame
    // hears of every key (for PacedVoice::offerTyped and keyCame).
    void sayTypingThrough(Offer typed, std::function<void()> keyCame) {
        typed_ = std::move(typed);
        keyCame_ = std::move(keyCame);
    }
    void choose(const ReadingChoices& choices);
    // What the graph screen about to open shows (Platform::graphScreenShown).
    void graphShown(const ShownSamples& shown);
    // Says the figure's description, summary then details, at once.
    void describe();
    // While the cursor walks by itself nothing is said; when it stops, the
    // values where it stopped, once.
    void animating(bool on);

    KeyEvent waitKey() override;
    bool breakPending() override { return inner_.breakPending(); }
    void flush() override { inner_.flush(); }
    void walkShown(const WalkView* view) override;

private:
    Keyboard& inner_;
    Offer offer_;
    Offer typed_;
    std::function<void()> keyCame_;
    WalkWatcher* innerWatcher_;
    const NotingGraphics* graphics_ = nullptr;
    std::optional<ScreenNews> news_;
    ReadingChoices choices_;
    bool animating_ = false;
};

}  // namespace ondaviva
