#include "platform/web/web_backend.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/devices/console.h"
#include "platform/devices/theme.h"
#include "platform/devices/software_graphics.h"
#include "platform/display/text_cursor.h"
#include "platform/display/text_screen_image.h"
#include "platform/keys/key_script.h"
#include "platform/keys/key_script_writer.h"
#include "platform/keys/pointer_walk.h"
#include "platform/web/page_bridge.h"
#include "platform/web/text_bridge.h"
#include "platform/web/script_refusal.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

// Pauses up to this long are waited out on the spot: after a key press the
// browser holds timers (and posted messages) back until it has drawn the
// next frame, so the 1 ms pause after a cursor move would cost a frame.
constexpr int kShortPauseMs = 4;
// While a script is typed, the picture is shown after this much work (and
// the browser gets a frame to show it in): with the key that passes it and
// the wait for the frame, well within 100 ms between pictures.
constexpr double kScriptFrameMs = 30;

const KeyEvent kRightKey = KeyEvent::extended(77), kLeftKey = KeyEvent::extended(75);
const KeyEvent kUpKey = KeyEvent::extended(72), kDownKey = KeyEvent::extended(80);

// The program reads no extended key but the arrows (its lines ignore the
// others, and so does the cursor walk): F1 to F10, Home, End, Page Up, Page
// Down, Insert and Delete stay the browser's.
bool programReads(const KeyEvent& key) {
    return key.kind != KeyEvent::Kind::Key || key.ch != 0 || key == kRightKey || key == kLeftKey ||
           key == kUpKey || key == kDownKey;
}

WebBackend* activeBackend = nullptr;

std::uint32_t rgbaOf(std::uint8_t colour) {
    const Rgb c = currentPalette()[colour & 0x0F];
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16 | 0xFF000000u;
}

// The canvas's pixel of each colour number, worked out once for a whole
// picture rather than for each of its pixels.
std::array<std::uint32_t, 16> rgbaTable() {
    std::array<std::uint32_t, 16> table{};
    for (int i = 0; i < 16; ++i) table[static_cast<std::size_t>(i)] = rgbaOf(static_cast<std::uint8_t>(i));
    return table;
}

}  // namespace

WebBackend* WebBackend::active() {
    return activeBackend;
}

WebBackend::WebBackend()
    : pixels_(static_cast<std::size_t>(ScreenFrame::kWidth) * ScreenFrame::kHeight, rgbaOf(0)) {
    activeBackend = this;
}

WebBackend::~WebBackend() {
    page::toneStop();
    if (activeBackend == this) activeBackend = nullptr;
}

void WebBackend::attach(const Console& console, const SoftwareGraphics& graphics) {
    console_ = &console;
    graphics_ = &graphics;
    picture_.attach(console, graphics);
}

Status WebBackend::typeFirst(std::string_view script) {
    auto parsed = parseKeyScript(script);
    if (!parsed) return Failed{describeScriptRefusal(parsed.reason())};
    script_.emplace(std::move(parsed).value(), nullptr);
    typingScript_ = scriptTyping();
    lastShown_ = page::now();
    return {};
}

bool WebBackend::typeNow(std::string_view script, std::size_t unrecorded) {
    if (scriptTyping() || ended_) return false;
    auto parsed = parseKeyScript(script);
    if (!parsed) return false;
    script_.emplace(std::move(parsed).value(), nullptr);
    typingScript_ = scriptTyping();
    unrecorded_ = unrecorded;
    pointerPresses_ = 0;
    lastShown_ = page::now();
    if (waitingForKey_) page::wake(true);
    return true;
}

std::optional<int> WebBackend::walkIndex() const {
    if (!walk_) return std::nullopt;
    return walk_->index;
}

int WebBackend::walkCount() const {
    return walk_ ? static_cast<int>(walk_->columns.size()) : 0;
}

int WebBackend::walkStep(int direction) {
    if (!walk_ || ended_ || scriptTyping() || walk_->columns.size() < 2) return 0;
    const int last = static_cast<int>(walk_->columns.size()) - 1;
    if (direction > 0 && walk_->index >= last) direction = -1;
    else if (direction <= 0 && walk_->index <= 0) direction = 1;
    else direction = direction > 0 ? 1 : -1;
    pointerPresses_ = direction;
    if (waitingForKey_) page::wake(true);
    return direction;
}

// --- from the page ---

bool WebBackend::keyDown(const KeyStroke& stroke, std::string_view typed, int source,
                         bool repeat) {
    if (const auto event = mapKeyStroke(stroke)) {
        if (event->kind == KeyEvent::Kind::Break) {
            noteBreak();
            return true;
        }
        if (!programReads(*event)) return false;
        push(*event, source, repeat);
        return true;
    }
    // A character key: the character it types, unless Ctrl (without the Alt
    // of AltGr) makes it a shortcut.
    if (typed.empty() || (stroke.ctrl && !stroke.alt)) return false;
    std::size_t at = 0;
    const std::optional<char32_t> u = decodeUtf8(typed, at);
    if (!u || at != typed.size()) return false;
    const auto code = typedCharacter(*u);
    if (!code) return false;
    push(KeyEvent::character(*code), source, repeat);
    return true;
}

void WebBackend::text(std::string_view utf8) {
    forEachCodePoint(utf8, [this](char32_t u) {
        if (auto code = typedCharacter(u)) push(KeyEvent::character(*code), 0, false);
    });
}

bool WebBackend::push(const KeyEvent& key, int source, bool repeat) {
    if (!keys_.push(key, source, repeat)) return false;
    // A key of the user's own stops a walk to the pointer.
    pointerPresses_ = 0;
    if (waitingForKey_) page::wake(true);
    return true;
}

bool WebBackend::pointer(double x, double y, bool press) {
    if (!walk_ || ended_ || scriptTyping()) return false;
    if (press && !onTimePanel(*walk_, x, y)) return false;
    pointerPresses_ = pressesToPointer(*walk_, x);
    if (pointerPresses_ != 0 && waitingForKey_) page::wake(true);
    return true;
}

void WebBackend::walkShown(const WalkView* view) {
    if (reader_) reader_->walkShown(view);
    pointerPresses_ = 0;
    keysSinceLine_ = 0;  // a screen of its own, or back on the text screen
    if (walk_) lastWalkIndex_ = walk_->index;
    if (view) {
        if (view != walk_) ++walkSerial_;
        walkStart_ = taken_.size();
    } else if (walk_ && !tooManyTaken_) {
        // The walk is over: it stands for the presses to its last sample,
        // then the key that ended it (Esc), if one did.
        std::optional<ScriptItem> last;
        if (taken_.size() > walkStart_) last = taken_.back();
        taken_.resize(walkStart_);
        taken_.insert(taken_.end(), static_cast<std::size_t>(walk_->index),
                      ScriptItem{ScriptItem::Kind::Key, kRightKey});
        if (last && last->key == KeyEvent::character(27)) taken_.push_back(*last);
        tooManyTaken_ = taken_.size() > kMaxScriptItems;
    }
    walk_ = view;
}

std::optional<std::string> WebBackend::linkScript() const {
    if (tooManyTaken_) return std::nullopt;
    std::vector<ScriptItem> keys(taken_.begin(),
                                 walk_ ? taken_.begin() + static_cast<std::ptrdiff_t>(walkStart_)
                                       : taken_.end());
    if (walk_) keys.insert(keys.end(), static_cast<std::size_t>(walk_->index),
                           ScriptItem{ScriptItem::Kind::Key, kRightKey});
    if (broke_) keys.push_back(ScriptItem{ScriptItem::Kind::Break, {}});
    if (keys.size() > kMaxScriptItems) return std::nullopt;
    return writeKeyScript(keys);
}

void WebBackend::record(const KeyEvent& key) {
    if (tooManyTaken_) return;
    // Within a cursor walk only the last key counts (the walk is its sample).
    if (walk_ && taken_.size() > walkStart_) taken_.pop_back();
    taken_.push_back(ScriptItem{ScriptItem::Kind::Key, key});
    tooManyTaken_ = taken_.size() > kMaxScriptItems;
}

KeyEvent WebBackend::taken(const KeyEvent& key) {
    if (unrecorded_ > 0 && --unrecorded_ == 0) {
        // Back at the start of a pass: the link rebuilds it alone.
        taken_.clear();
        walkStart_ = 0;
        tooManyTaken_ = false;
        broke_ = false;
    } else {
        record(key);
    }
    keysSinceLine_ = key.ch == '\r' ? 0 : keysSinceLine_ + 1;
    if (reader_) reader_->keyGiven(key);
    return key;
}

void WebBackend::noteBreak() {
    breakPending_ = true;
    page::wake(false);
}

void WebBackend::repaint() {
    page::present(pixels_.data(), 0, 0, ScreenFrame::kWidth, ScreenFrame::kHeight);
}

void WebBackend::languageChanged() {
    languageChanged_ = true;
    page::wake(false);
}

void WebBackend::endRun() {
    ended_ = true;
    present();
    publishReading();
    page::toneStop();
}

void WebBackend::retire() {
    reader_ = nullptr;
    if (activeBackend == this) activeBackend = nullptr;
}

void WebBackend::recolour() {
    picture_.invalidate();
    canvasPainted_ = false;  // every pixel, not only those whose colour number changed
    present();
}

const std::vector<std::uint32_t>& WebBackend::snapshot(int& width, int& height) {
    snapshot_.clear();
    if (!picture_.attached()) {
        width = height = 0;
        return snapshot_;
    }
    std::vector<std::uint8_t> text;
    const std::uint8_t* colours = nullptr;
    if (picture_.graphicsMode()) {
        colours = graphics_->surface().data();
        width = Surface::kWidth;
        height = Surface::kHeight;
    } else {
        text = renderTextScreen(*console_, false);
        colours = text.data();
        width = kTextImageWidth;
        height = kTextImageHeight;
    }
    snapshot_.resize(static_cast<std::size_t>(width) * height);
    const auto table = rgbaTable();
    std::transform(colours, colours + snapshot_.size(), snapshot_.begin(),
                   [&table](std::uint8_t c) { return table[c & 0x0F]; });
    return snapshot_;
}

// --- keyboard ---

KeyEvent WebBackend::waitKey() {
    if (scriptTyping()) {
        // Now and then the picture so far, and a frame to show it in.
        if (page::now() - lastShown_ >= kScriptFrameMs) {
            present();
            page::frame();
            lastShown_ = page::now();
        }
        if (breakPending_) return KeyEvent::ctrlBreak();
        try {
            return taken(script_->waitKey());
        } catch (const ScriptExhausted&) {
            // only <Snap> was left: the keyboard is the user's from here
        }
    }
    typingScript_ = false;
    waitingForKey_ = true;
    cursorPhase_ = true;
    // A walk to the pointer is read once it has arrived: its response then
    // tells everything the walk went past, not only its last step.
    if (pointerPresses_ == 0) publishReading();
    double nextBlink = page::now() + kCursorBlinkMs;
    while (keys_.empty() && pointerPresses_ == 0 && !breakPending_ && !scriptTyping()) {
        if (languageChanged_) {
            languageChanged_ = false;
            announceLanguageChange();
            publishReading();  // the text layer reads the screen in its new words
        }
        present();
        const bool blinking = !picture_.graphicsMode() && !steadyCursor_;
        const double left = nextBlink - page::now();
        page::wait(blinking ? std::max(0, static_cast<int>(std::ceil(left))) : -1, true);
        if (blinking && page::now() >= nextBlink) {
            cursorPhase_ = !cursorPhase_;
            nextBlink = page::now() + kCursorBlinkMs;
        }
    }
    waitingForKey_ = false;
    if (breakPending_) return KeyEvent::ctrlBreak();
    if (scriptTyping()) return waitKey();  // a script typed now (typeNow)
    if (const auto key = keys_.pop()) return taken(*key);
    const bool right = pointerPresses_ > 0;
    pointerPresses_ += right ? -1 : 1;
    return taken(right ? kRightKey : kLeftKey);
}

bool WebBackend::breakPending() {
    const bool pending = (scriptTyping() && script_->breakPending()) || breakPending_;
    if (pending) broke_ = true;
    return pending;
}

void WebBackend::flush() {
    if (scriptTyping()) script_->flush();
    keys_.clear();
    pointerPresses_ = 0;
    breakPending_ = false;
}

// --- speaker ---

void WebBackend::sound(int hz) {
    // The beeps of a script are skipped, as the runner skips them.
    if (startsTone(hz) && !typingScript_) page::toneStart(hz);
}

void WebBackend::nosound() {
    page::toneStop();
}

void WebBackend::delay(int ms) {
    if (ms <= 0 || typingScript_) return;
    const double deadline = page::now() + ms;
    if (ms <= kShortPauseMs) {
        while (page::now() < deadline) {
        }
        return;
    }
    present();
    // Ctrl-Break ends a delay early: the program acts on it at its next
    // console operation anyway.
    for (double left = ms; left > 0 && !breakPending_; left = deadline - page::now())
        page::wait(static_cast<int>(std::ceil(left)), false);
}

// --- presentation ---

void WebBackend::publishReading() {
    if (!reader_) return;
    auto news = reader_->read(picture_.graphicsMode());
    if (news && news->announcement.refused && refusalReason_)
        news->announcement.reason = tr(refusalReason_);
    if (news) refusalReason_ = nullptr;
    if (news) page::screenText(news->reading, news->announcement, summaryOf(news->reading));
}

std::string WebBackend::summaryOf(const ScreenReading& reading) const {
    return reading.graphics && reader_ ? reader_->summary() : std::string();
}

void WebBackend::retell() {
    if (!reader_) return;
    if (auto news = reader_->retold()) page::screenText(news->reading, news->announcement, summaryOf(news->reading));
}

void WebBackend::present() {
    if (!picture_.changed(cursorShown())) return;
    picture_.present(cursorShown(), [this](const std::uint8_t* colours, int width, int height) {
        ScreenFrame::Box box = frame_.take(colours, width, height);
        // A fresh canvas is transparent, not black: the first picture is
        // sent whole.
        if (!canvasPainted_) box = ScreenFrame::kWhole;
        canvasPainted_ = true;
        if (box.empty()) return;
        const auto table = rgbaTable();
        for (int y = box.y1; y <= box.y2; ++y) {
            const std::uint8_t* from = frame_.row(y);
            std::uint32_t* to = pixels_.data() + static_cast<std::size_t>(y) * ScreenFrame::kWidth;
            for (int x = box.x1; x <= box.x2; ++x) to[x] = table[from[x] & 0x0F];
        }
        page::present(pixels_.data(), box.x1, box.y1, box.x2 - box.x1 + 1, box.y2 - box.y1 + 1);
    });
}

}  // namespace ondaviva
