#include "platform/reading/spoken_screen.h"

#include <algorithm>
#include <utility>

namespace ondaviva {

PacedVoice::PacedVoice(Say say, double everyMs)
    : say_(std::move(say)), pacer_(everyMs), thread_([this] { run(); }) {}

PacedVoice::~PacedVoice() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

double PacedVoice::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

void PacedVoice::offer(std::string text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        typed_.clear();
        if (auto now = pacer_.offer(std::move(text), nowMs())) ready_.push_back(std::move(*now));
    }
    wake_.notify_one();
}

void PacedVoice::offerTyped(std::string text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        typed_.offer(std::move(text), nowMs());
    }
    wake_.notify_one();
}

void PacedVoice::keyCame() {
    std::lock_guard<std::mutex> lock(mutex_);
    typed_.keyCame(nowMs());
}

void PacedVoice::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // A held text is said when its time comes, or at once at the end.
        const double now = nowMs();
        // The answer typed, once the keys pause (or at the end), goes to the
        // pacer as any other news.
        if (const auto typedAt = typed_.dueAt(); typedAt && (ending_ || now >= *typedAt))
            if (auto typed = typed_.due(std::max(now, *typedAt)))
                if (auto said = pacer_.offer(std::move(*typed), now)) ready_.push_back(std::move(*said));
        if (const auto dueAt = pacer_.dueAt(); dueAt && (ending_ || now >= *dueAt))
            if (auto due = pacer_.due(std::max(now, *dueAt))) ready_.push_back(std::move(*due));
        while (!ready_.empty()) {
            std::string text = std::move(ready_.front());
            ready_.pop_front();
            // The voice may take its time: offers go on meanwhile.
            lock.unlock();
            say_(text);
            lock.lock();
        }
        if (ending_ && !pacer_.dueAt() && !typed_.dueAt()) return;
        std::optional<double> wakeAt = pacer_.dueAt();
        if (const auto typedAt = typed_.dueAt()) wakeAt = wakeAt ? std::min(*wakeAt, *typedAt) : *typedAt;
        if (wakeAt)
            wake_.wait_for(lock, std::chrono::duration<double, std::milli>(*wakeAt - nowMs()));
        else
            wake_.wait(lock);
    }
}

void SpeakingKeyboard::watch(const Console& console, const NotingGraphics& graphics,
                             ScreenAreaOf areaOf) {
    graphics_ = &graphics;
    news_.emplace(console, graphics, areaOf);
    news_->choose(choices_);
}

void SpeakingKeyboard::choose(const ReadingChoices& choices) {
    choices_ = choices;
    if (news_) news_->choose(choices);
}

void SpeakingKeyboard::graphShown(const ShownSamples& shown) {
    if (news_) news_->graphShown(shown);
}

void SpeakingKeyboard::walkShown(const WalkView* view) {
    if (news_) news_->walkShown(view);
    if (innerWatcher_) innerWatcher_->walkShown(view);
}

void SpeakingKeyboard::describe() {
    if (news_) offer_(news_->description());
}

void SpeakingKeyboard::animating(bool on) {
    if (animating_ && !on && news_) offer_(news_->atCursor());
    animating_ = on;
}

KeyEvent SpeakingKeyboard::waitKey() {
    if (news_ && !(innerWatcher_ && innerWatcher_->walkingToPointer()))
        if (auto news = news_->read(graphics_->open()); news && !animating_) {
            if (news->announcement.typing && typed_)
                typed_(spokenText(news->announcement));
            else
                offer_(spokenText(news->announcement));
        }
    const KeyEvent key = inner_.waitKey();
    if (keyCame_) keyCame_();
    if (news_ && key.kind == KeyEvent::Kind::Key) news_->keyGiven(key);
    return key;
}

}  // namespace ondaviva
