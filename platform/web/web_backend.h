#pragma once

// The page backend: a 640x480 canvas that shows the text screen or the
// graphics surface and the keys typed on the page, and the speaker as a
// WebAudio tone. The program runs as in the window; its waits (for a key,
// for a delay) suspend it until the page's event handlers wake it, so the
// page is idle meanwhile.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/speaker.h"
#include "platform/devices/walk_watcher.h"
#include "platform/display/display_picture.h"
#include "platform/display/screen_frame.h"
#include "platform/keys/key_mapping.h"
#include "platform/keys/key_queue.h"
#include "platform/keys/script_keyboard.h"
#include "platform/reading/announcement.h"

namespace ondaviva {

class Console;
class ScreenReader;
class SoftwareGraphics;

class WebBackend final : public Keyboard, public Speaker, public WalkWatcher {
public:
    // The backend the page's events go to while a run lasts (nullptr between runs).
    static WebBackend* active();

    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The pictures the canvas shows. Must be called before the program runs.
    void attach(const Console& console, const SoftwareGraphics& graphics);
    // Optional: the screen is read at every wait for a key and handed to the
    // page's text layer when it changed.
    void readScreen(ScreenNews* reader) { reader_ = reader; }
    // The reader's choices changed: the page's text layer gets the screen
    // on show again, in the form now chosen.
    void retell();
    // The text cursor stays lit instead of blinking (the user asked for no motion).
    void steadyCursor(bool steady) { steadyCursor_ = steady; }
    // A key script (the runner's syntax) typed before the user's keys, as
    // the runner types it: quickly, its beeps and pauses skipped, the picture
    // shown now and then. A script the runner would refuse is not typed: the
    // refusal says why, in the page's words.
    Status typeFirst(std::string_view script);
    // A key script typed now, at the program's wait, as typeFirst types it
    // (nothing while another is being typed: false). Its first `unrecorded`
    // keys only lead back to the start of a pass: the keys taken before them
    // and they themselves are left out of linkScript(), which then rebuilds
    // the pass alone.
    bool typeNow(std::string_view script, std::size_t unrecorded);
    // A script (typeFirst's or typeNow's) is still being typed.
    bool typingScript() const { return scriptTyping(); }
    // The cursor walk on show: its sample (nothing: none on show) and how
    // many samples it has; the sample the last walk ended on (0: none yet).
    std::optional<int> walkIndex() const;
    int walkCount() const;
    int lastWalkIndex() const { return lastWalkIndex_; }
    // Which walk is on show: a number of its own for each graph screen's
    // walk in this run (0: none), so that the page tells a new screen's
    // first sample from a move.
    int walkSerial() const { return walk_ ? walkSerial_ : 0; }
    // One step of a cursor walk that goes back and forth by itself: the
    // Right (direction > 0) or Left press it gives, turning at either end so
    // that no press goes past it. Returns the direction taken (0: no walk).
    int walkStep(int direction);
    // Keys the program took since its last line began (an Enter, or a
    // screen of its own): 0 when the line being read is still empty.
    int keysSinceLine() const { return keysSinceLine_; }
    const Console* console() const { return console_; }

    // --- from the page ---
    // A key press; true when it gives the program a key (the page then keeps
    // the browser from acting on it). source names the physical key (0: none).
    bool keyDown(const KeyStroke& stroke, std::string_view typed, int source, bool repeat);
    // Text typed through the system's on-screen keyboard.
    void text(std::string_view utf8);
    // A pointer pressed (press) or dragged at (x, y), surface pixels: on the
    // time panel of a cursor walk it leads the cursor to the nearest sample,
    // as the Right or Left presses that take it there. True when taken (a
    // press off the panel, or with no walk on show, is not).
    bool pointer(double x, double y, bool press);
    // The key script that rebuilds the screen on show, in the runner's
    // syntax: the keys the program took (a cursor walk as the Right presses
    // to its sample); nothing when they are more than a script holds.
    std::optional<std::string> linkScript() const;
    // The canvas lost its contents: everything is drawn again.
    void repaint();
    // The entry refused an answer, for the reason given (the program's
    // words): the announcement of the question asked again says why.
    void answerRefused(const char* reason) { refusalReason_ = reason; }
    // The page chose another language: the screen on show is written again
    // in it at the program's wait for a key.
    void languageChanged();
    // The run is over: the canvas shows its last screen, without a cursor.
    void endRun();
    // The page's events no longer come here (the run ended); the last
    // screen can still be recoloured and saved.
    void retire();
    // The theme changed: the whole screen is drawn again in its colours.
    void recolour();
    // The picture a snapshot of this moment holds (the text screen without
    // its cursor, 640x400, or the graphics surface, 640x480), as RGBA.
    const std::vector<std::uint32_t>& snapshot(int& width, int& height);

    KeyEvent waitKey() override;
    bool breakPending() override;
    void flush() override;

    void sound(int hz) override;
    void nosound() override;
    void delay(int ms) override;

    void walkShown(const WalkView* view) override;

private:
    bool push(const KeyEvent& key, int source, bool repeat);
    void noteBreak();
    bool cursorShown() const { return !ended_ && (!waitingForKey_ || cursorPhase_); }
    bool scriptTyping() const { return script_ && script_->remaining() > 0; }
    void present();
    void publishReading();
    // The figure's summary for the text layer while reading is of a graph screen.
    std::string summaryOf(const ScreenReading& reading) const;
    void record(const KeyEvent& key);
    KeyEvent taken(const KeyEvent& key);

    const Console* console_ = nullptr;
    const SoftwareGraphics* graphics_ = nullptr;
    std::optional<ScriptKeyboard> script_;
    KeyQueue keys_;
    bool breakPending_ = false;
    bool waitingForKey_ = false;
    bool cursorPhase_ = true;  // the blinking cursor is lit
    bool ended_ = false;
    // The keys of the script are being typed: its beeps and pauses are skipped.
    bool typingScript_ = false;
    double lastShown_ = 0;  // page::now() of the last picture shown while typing
    // The cursor walk on show, and the presses still to give to lead its
    // cursor to the pointer (> 0 Right, < 0 Left).
    const WalkView* walk_ = nullptr;
    int pointerPresses_ = 0;
    int walkSerial_ = 0;
    // The keys the program took in this run, for linkScript(); of a cursor
    // walk only its last key, the walk being its sample.
    std::vector<ScriptItem> taken_;
    std::size_t walkStart_ = 0;
    int lastWalkIndex_ = 0;
    int keysSinceLine_ = 0;
    std::size_t unrecorded_ = 0;  // keys of the script typed now still to leave out
    bool tooManyTaken_ = false;
    bool broke_ = false;
    bool languageChanged_ = false;
    DisplayPicture picture_;
    ScreenFrame frame_;
    bool canvasPainted_ = false;
    ScreenNews* reader_ = nullptr;
    const char* refusalReason_ = nullptr;  // of the refusal not yet told
    bool steadyCursor_ = false;
    std::vector<std::uint32_t> pixels_;  // the canvas, RGBA
    std::vector<std::uint32_t> snapshot_;
};

}  // namespace ondaviva
