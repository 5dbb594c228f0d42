#pragma once

// The desktop backend: one window that shows the text screen or the graphics
// surface and delivers the keys typed into it, and the speaker as an audio
// tone. When no window can be opened the program still runs, with its keys
// read from standard input and the graphics surface refusing to open.
// A click on the time panel of a graph screen, or a drag along it, walks the
// cross cursor to the sample under the pointer: the program gets the Right
// or Left presses that lead there, one at each wait for a key.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/devices/keyboard.h"
#include "platform/devices/shown_samples.h"
#include "platform/devices/speaker.h"
#include "platform/devices/walk_watcher.h"
#include "platform/display/display_picture.h"
#include "platform/keys/key_queue.h"
#include "platform/sdl/screen_mark.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/sdl_tone.h"
#include "platform/sdl/window_command_line.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace ondaviva {

class Console;
class SoftwareGraphics;
class SdlScreen;

class SdlBackend final : public Keyboard, public Speaker, public WalkWatcher {
public:
    // Opens the window; if that fails, says why in one line on standard error.
    explicit SdlBackend(const WindowOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // The pictures the window shows. Must be called before the program runs.
    void attach(const Console& console, const SoftwareGraphics& graphics);
    // Asked when the program switches to graphics: true while there is a window.
    bool openDisplay();
    // Without a window: copies what the program wrote after it could no
    // longer go on (its error message, "^C") to out, UTF-8.
    void endRun(std::ostream& out) const;

    KeyEvent waitKey() override;
    bool breakPending() override;
    void flush() override;

    void sound(int hz) override;
    void nosound() override;
    void delay(int ms) override;

    void walkShown(const WalkView* view) override;
    bool walkingToPointer() const override { return pointerPress().has_value(); }

    // What each graph screen shows, as it opens (for the curve's sound).
    void graphShown(const ShownSamples& shown);
    // The voice's part in the window's keys: F7 asks for the description;
    // the walk by itself starts and stops; the window's own news (where a
    // screenshot went, or why it was not saved) is said.
    struct VoiceHooks {
        std::function<void()> describe;
        std::function<void(bool)> animating;
        std::function<void(const std::string&)> say;
    };
    void voiceHooks(VoiceHooks hooks) { hooks_ = std::move(hooks); }

    // The cursor walks by itself one sample each kAnimationStepMs: the
    // window in about 8 s.
    static constexpr std::uint32_t kAnimationStepMs = 40;

private:
    // Handles window events and presents the picture when it changed, until
    // the deadline (SDL ticks) or, without one, until a key is typed; either
    // way Ctrl-Break ends the wait.
    void waitEvents(std::optional<std::uint32_t> deadline);
    void pollEvents();
    void handle(const SDL_Event& event);
    void onKeyDown(const SDL_KeyboardEvent& key);
    void onText(const char* utf8);
    // A press of the left button, or the pointer moved with it held.
    void onPointer(int windowX, int windowY, bool press);
    // The next press that walks the cursor towards the pointer's sample.
    std::optional<KeyEvent> pointerPress() const;
    // The window's own keys (sdl_window_keys.cpp): full screen and
    // screenshot. True when the press was one of them; it never reaches the
    // program then.
    bool onWindowKey(const SDL_KeyboardEvent& key);
    void saveScreenshot();
    // F5: the cursor walks by itself, back and forth between the ends.
    void startAnimation();
    void stopAnimation();
    std::optional<KeyEvent> animationPress(std::uint32_t now) const;
    // F6: the curve heard, starting with the whole window.
    void toggleCurveSound();
    void soundMove();
    void showTitleMessage(const std::string& message);
    void restoreTitleIfDue(std::uint32_t now);
    void noteBreak();
    void lostPicture();  // the window must be painted anew

    // The text cursor is lit unless it blinks off while a key is awaited.
    bool cursorShown() const { return !waitingForKey_ || cursorPhase_; }
    bool pictureChanged() const;
    void presentIfDue(std::uint32_t now);
    std::uint32_t nextWake(std::uint32_t now, std::optional<std::uint32_t> deadline) const;

    void readStandardInput();

    SdlSession session_;  // first in, last out
    std::unique_ptr<SdlScreen> screen_;
    const Console* console_ = nullptr;
    const SoftwareGraphics* graphics_ = nullptr;
    SdlTone tone_;
    KeyQueue keys_;
    bool breakPending_ = false;
    ScreenMark mark_;  // without a window: where the run's last words begin

    // The key press the next typed text belongs to.
    int textSource_ = 0;
    bool textRepeat_ = false;
    bool textSuppressed_ = false;

    bool waitingForKey_ = false;
    bool cursorPhase_ = true;  // the blinking cursor is lit
    std::uint32_t nextBlink_ = 0;
    DisplayPicture picture_;
    std::uint32_t lastPresent_ = 0;
    std::uint32_t lastPoll_ = 0;
    std::optional<std::uint32_t> titleUntil_;  // a message is in the title until then

    const WalkView* walk_ = nullptr;    // the cursor walk on show
    std::optional<int> pointerSample_;  // the sample the pointer leads the cursor to
    bool dragging_ = false;             // the left button went down on the time panel

    std::optional<ShownSamples> shown_;  // the graph screen's sinusoids and samples
    VoiceHooks hooks_;
    bool animating_ = false;
    int animationDirection_ = 1;
    std::uint32_t animationNext_ = 0;  // when the next press is due
    bool curveSound_ = false;
    int soundIndex_ = 0;  // the sample the curve was last heard at

public:
    // --sound-curve: the curve heard from the start.
    void curveSound(bool on) { curveSound_ = on; }
};

}  // namespace ondaviva
