#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "platform/devices/console.h"
#include "platform/devices/software_graphics.h"
#include "platform/display/text_cursor.h"
#include "platform/keys/key_mapping.h"
#include "platform/keys/pointer_walk.h"
#include "platform/reading/curve_sound.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/text/cp437.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

constexpr const char* kWindowTitle = "ondaviva";
// The console asks for Ctrl-Break at every write; the window's events are
// looked at no more often than this, so long texts stay fast.
constexpr std::uint32_t kPollMs = 5;
constexpr std::uint8_t kEnter = 13;

// SDL's millisecond clock wraps around; compare through the difference.
bool reached(std::uint32_t now, std::uint32_t when) {
    return static_cast<std::int32_t>(now - when) >= 0;
}

}  // namespace

SdlBackend::SdlBackend(const WindowOptions& options) {
    std::string error;
    if (const Status& video = session_.video(); !video) {
        error = video.reason();
    } else if (Result<std::unique_ptr<SdlScreen>> opened = SdlScreen::open(kWindowTitle, options.wholeScaleOnly)) {
        screen_ = std::move(opened).value();
    } else {
        error = opened.reason();
    }
    if (screen_) {
        SDL_StartTextInput();
    } else {
        const std::string why = error.empty() ? tr("no display available") : error;
        std::fprintf(stderr, "ondaviva: %s\n", trf("no window can be opened: %s", {why}).c_str());
    }
}

SdlBackend::~SdlBackend() = default;

void SdlBackend::attach(const Console& console, const SoftwareGraphics& graphics) {
    console_ = &console;
    graphics_ = &graphics;
    picture_.attach(console, graphics);
}

bool SdlBackend::openDisplay() {
    if (screen_) return true;
    // The graphics services now write their error on the text screen.
    if (console_ && !mark_.isSet()) mark_.set(*console_);
    return false;
}

void SdlBackend::endRun(std::ostream& out) const {
    if (screen_ || !console_ || !mark_.isSet()) return;
    auto lines = mark_.linesWrittenSince(*console_);
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (const auto& line : lines) out << fromCp437(line) << '\n';
    out.flush();
}

// --- keyboard ---

KeyEvent SdlBackend::waitKey() {
    soundMove();
    for (;;) {
        if (!screen_) {
            while (keys_.empty() && !breakPending_) readStandardInput();
        } else {
            waitingForKey_ = true;
            cursorPhase_ = true;
            nextBlink_ = SDL_GetTicks() + static_cast<std::uint32_t>(kCursorBlinkMs);
            waitEvents(std::nullopt);
            waitingForKey_ = false;
        }
        if (breakPending_) return KeyEvent::ctrlBreak();
        if (!keys_.empty()) return *keys_.pop();
        // With no key of the user's waiting, the wait ended for the pointer
        // or for the walk by itself: its next press goes through the buffer
        // like a typed one.
        if (const auto press = pointerPress()) return *press;
        const std::uint32_t now = SDL_GetTicks();
        if (const auto step = animationPress(now)) {
            animationDirection_ = step->scan == 77 ? 1 : -1;
            // Late by more than a step (a beep, a slow frame): the walk goes on from now.
            animationNext_ = reached(now, animationNext_ + kAnimationStepMs) ? now + kAnimationStepMs
                                                                             : animationNext_ + kAnimationStepMs;
            return *step;
        }
    }
}

bool SdlBackend::breakPending() {
    if (screen_ && reached(SDL_GetTicks(), lastPoll_ + kPollMs)) pollEvents();
    return breakPending_;
}

void SdlBackend::flush() {
    // Keys already typed belong to the buffer being emptied.
    if (screen_) pollEvents();
    keys_.clear();
    pointerSample_.reset();
    breakPending_ = false;
}

// --- speaker ---

void SdlBackend::sound(int hz) {
    if (startsTone(hz)) tone_.start(hz);
}

void SdlBackend::nosound() {
    tone_.stop();
}

void SdlBackend::delay(int ms) {
    if (ms <= 0) return;
    if (!screen_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    waitEvents(SDL_GetTicks() + static_cast<std::uint32_t>(ms));
}

// --- events ---

void SdlBackend::waitEvents(std::optional<std::uint32_t> deadline) {
    const bool untilKey = !deadline;
    for (;;) {
        pollEvents();
        const std::uint32_t now = SDL_GetTicks();
        const bool textMode = graphics_ && !graphics_->isOpen();
        if (untilKey && textMode && reached(now, nextBlink_)) {
            cursorPhase_ = !cursorPhase_;
            nextBlink_ = now + static_cast<std::uint32_t>(kCursorBlinkMs);
        }
        presentIfDue(now);
        tone_.idle(now);
        // Ctrl-Break (or a closed window) also ends a delay early: the
        // program acts on it at its next console operation anyway.
        if (breakPending_) return;
        if (untilKey ? !keys_.empty() || pointerPress() || animationPress(now) : reached(now, *deadline))
            return;
        SDL_Event event;
        const std::uint32_t wait = nextWake(now, deadline);
        const int timeout = wait == UINT32_MAX ? -1 : static_cast<int>(wait);
        if (SDL_WaitEventTimeout(&event, timeout) == 1) handle(event);
    }
}

// Milliseconds until something is due: the end of a delay (deadline), the
// cursor's next blink, the next frame for a changed picture, the
// speaker's idle check. UINT32_MAX: nothing is due, wait for an event.
std::uint32_t SdlBackend::nextWake(std::uint32_t now, std::optional<std::uint32_t> deadline) const {
    std::uint32_t wait = UINT32_MAX;
    auto consider = [&](std::uint32_t when) {
        const std::uint32_t d = reached(now, when) ? 0 : when - now;
        if (d < wait) wait = d;
    };
    if (deadline) consider(*deadline);
    if (waitingForKey_ && graphics_ && !graphics_->isOpen()) consider(nextBlink_);
    if (pictureChanged()) consider(lastPresent_ + screen_->frameMilliseconds());
    if (auto when = tone_.nextDeadline()) consider(*when);
    if (titleUntil_) consider(*titleUntil_);
    if (waitingForKey_ && animating_) consider(animationNext_);
    return wait;
}

void SdlBackend::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) handle(event);
    lastPoll_ = SDL_GetTicks();
    restoreTitleIfDue(lastPoll_);
}

void SdlBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            noteBreak();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                noteBreak();
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                     event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     event.window.event == SDL_WINDOWEVENT_RESTORED ||
                     event.window.event == SDL_WINDOWEVENT_SHOWN)
                lostPicture();
            break;
        case SDL_KEYDOWN:
            onKeyDown(event.key);
            break;
        case SDL_KEYUP:
            // Text that comes after this is no longer the released key's.
            textSource_ = 0;
            textRepeat_ = false;
            textSuppressed_ = false;
            break;
        case SDL_TEXTINPUT:
            onText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) onPointer(event.button.x, event.button.y, true);
            break;
        case SDL_MOUSEMOTION:
            if (dragging_ && (event.motion.state & SDL_BUTTON_LMASK))
                onPointer(event.motion.x, event.motion.y, false);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) dragging_ = false;
            break;
        default:
            break;
    }
}

void SdlBackend::onKeyDown(const SDL_KeyboardEvent& key) {
    textSource_ = static_cast<int>(key.keysym.scancode);
    textRepeat_ = key.repeat != 0;
    textSuppressed_ = false;
    // Any key stops the walk by itself, and goes no further (Ctrl-Break still breaks).
    if (animating_) {
        stopAnimation();
        textSuppressed_ = true;
        const auto event = mapKeyStroke(strokeOf(key.keysym));
        if (event && event->kind == KeyEvent::Kind::Break) noteBreak();
        return;
    }
    if (onWindowKey(key)) {
        textSuppressed_ = true;
        return;
    }
    const auto event = mapKeyStroke(strokeOf(key.keysym));
    if (!event) return;  // a character key: its text follows
    // The key has its own code; any text the system makes of it (a control
    // character for Ctrl+letter) must not arrive a second time.
    textSuppressed_ = true;
    // A key of the user's own ends a walk towards the pointer.
    pointerSample_.reset();
    if (event->kind == KeyEvent::Kind::Break)
        noteBreak();
    else
        keys_.push(*event, textSource_, textRepeat_);
}

// --- the pointer on the time panel ---

void SdlBackend::walkShown(const WalkView* view) {
    walk_ = view;
    pointerSample_.reset();
    dragging_ = false;
    if (!view) stopAnimation();
    soundIndex_ = view ? view->index : 0;
}

void SdlBackend::graphShown(const ShownSamples& shown) {
    shown_ = shown;
}

// --- the walk by itself (F5) ---

void SdlBackend::startAnimation() {
    if (!walk_ || walk_->columns.size() < 2) return;
    animating_ = true;
    pointerSample_.reset();
    animationDirection_ = walk_->index + 1 >= static_cast<int>(walk_->columns.size()) ? -1 : 1;
    animationNext_ = SDL_GetTicks() + kAnimationStepMs;
    if (hooks_.animating) hooks_.animating(true);
}

void SdlBackend::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    if (hooks_.animating) hooks_.animating(false);
}

// The next press of the walk by itself once it is due: onwards, turning at
// either end, so that it never presses past one (and never beeps).
std::optional<KeyEvent> SdlBackend::animationPress(std::uint32_t now) const {
    if (!animating_ || !walk_ || !reached(now, animationNext_)) return std::nullopt;
    const int last = static_cast<int>(walk_->columns.size()) - 1;
    int direction = animationDirection_;
    if (walk_->index + direction > last || walk_->index + direction < 0) direction = -direction;
    return KeyEvent::extended(direction > 0 ? 77 : 75);
}

// --- the curve heard (F6) ---

void SdlBackend::toggleCurveSound() {
    curveSound_ = !curveSound_;
    showTitleMessage(tr(curveSound_ ? "Suono della curva: acceso" : "Suono della curva: spento"));
    if (curveSound_ && shown_ && walk_) tone_.playCurve(windowNotes(*shown_));
    if (walk_) soundIndex_ = walk_->index;
}

void SdlBackend::soundMove() {
    // A walk to the pointer sounds where it arrives, once.
    if (!walk_ || !shown_ || pointerPress()) return;
    if (curveSound_ && walk_->index != soundIndex_) tone_.playCurve(moveNotes(*shown_, soundIndex_, walk_->index));
    soundIndex_ = walk_->index;
}

// A press counts on the time panel only; a drag that began there follows the
// pointer anywhere, to the nearest end beside the panel.
void SdlBackend::onPointer(int windowX, int windowY, bool press) {
    if (!walk_ || !screen_) return;
    // A click stops the walk by itself, and walks nowhere.
    if (press && animating_) {
        stopAnimation();
        return;
    }
    const PicturePoint at = screen_->pictureAt(windowX, windowY);
    if (press) {
        dragging_ = at.inside && onTimePanel(*walk_, at.x, at.y);
        if (!dragging_) return;
    }
    pointerSample_ = sampleAtPointer(*walk_, at.x);
}

std::optional<KeyEvent> SdlBackend::pointerPress() const {
    if (!walk_ || !pointerSample_ || *pointerSample_ == walk_->index) return std::nullopt;
    return KeyEvent::extended(*pointerSample_ > walk_->index ? 77 : 75);
}

void SdlBackend::onText(const char* utf8) {
    if (textSuppressed_) return;
    // Text without a key press of its own (an input method) also stops the walk.
    if (animating_) {
        stopAnimation();
        return;
    }
    pointerSample_.reset();
    forEachCodePoint(utf8, [this](char32_t u) {
        if (auto code = typedCharacter(u))
            keys_.push(KeyEvent::character(*code), textSource_, textRepeat_);
    });
}

void SdlBackend::lostPicture() {
    picture_.invalidate();
    screen_->invalidate();
}

void SdlBackend::noteBreak() {
    breakPending_ = true;
    // Without a window, what follows ("^C") is the run's last word.
    if (!screen_ && console_ && !mark_.isSet()) mark_.set(*console_);
}

// Without a window: one line of standard input becomes its characters and an
// Enter; a missing line end on the last line types no Enter; the end of the
// input ends the run as Ctrl-Break would, since no more keys can come.
void SdlBackend::readStandardInput() {
    std::string line;
    if (!std::getline(std::cin, line)) {
        noteBreak();
        return;
    }
    const bool ended = !std::cin.eof();
    if (ended && !line.empty() && line.back() == '\r') line.pop_back();
    forEachCodePoint(line, [this](char32_t u) {
        // Room stays for the Enter; line input keeps far fewer characters anyway.
        if (keys_.size() + 1 >= KeyQueue::kCapacity) return;
        if (u < 0x20 || u == 0x7F)
            keys_.push(KeyEvent::character(static_cast<std::uint8_t>(u)), 0, false);
        else if (auto code = typedCharacter(u))
            keys_.push(KeyEvent::character(*code), 0, false);
    });
    if (ended) keys_.push(KeyEvent::character(kEnter), 0, false);
}

// --- presentation ---

bool SdlBackend::pictureChanged() const {
    return screen_ && picture_.changed(cursorShown());
}

void SdlBackend::presentIfDue(std::uint32_t now) {
    if (!pictureChanged() || !reached(now, lastPresent_ + screen_->frameMilliseconds())) return;
    picture_.present(cursorShown(), [this](const std::uint8_t* colours, int width, int height) {
        screen_->show(colours, width, height);
    });
    lastPresent_ = now;
}

}  // namespace ondaviva
