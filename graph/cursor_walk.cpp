#include "graph/cursor_walk.h"

#include <optional>
#include <utility>

#include "graph/screen_layout.h"
#include "platform/text/language.h"

namespace ondaviva {

using namespace layout;

CursorWalk::CursorWalk(Platform& platform, const PlotScale& scale, PanelDrawer drawPanels)
    : platform_(platform), scale_(scale), drawPanels_(std::move(drawPanels)) {}

CursorWalk::~CursorWalk() {
    if (shown_) platform_.walkWatcher->walkShown(nullptr);
}

void CursorWalk::start() {
    index_ = previous_ = 0;
    cursor_.draw(platform_.graphics, scale_.sampleX[0], scale_.sampleY[0]);
    drawPanels_(0);
    if (platform_.walkWatcher) {
        view_ = WalkView{std::span<const std::int16_t>(scale_.sampleX.data(), scale_.count),
                         kTimeLeft, kTimeTop, kTimeRight, kTimeBottom, 0};
        platform_.walkWatcher->walkShown(&view_);
        shown_ = true;
    }
}

void CursorWalk::beep() {
    platform_.speaker.sound(kBeepHz);
    platform_.speaker.delay(kBeepMs);
    platform_.speaker.nosound();
}

void CursorWalk::moveBy(int delta) {
    previous_ = index_;
    index_ += delta;
    const int last = scale_.count - 1;
    // Past either end: beep and redraw on the same sample.
    if (index_ < 0) {
        beep();
        previous_ = index_ = 0;
    }
    if (index_ > last) {
        beep();
        previous_ = index_ = last;
    }
    Graphics& g = platform_.graphics;
    cursor_.erase(g, scale_.sampleX[previous_], scale_.sampleY[previous_]);
    cursor_.draw(g, scale_.sampleX[index_], scale_.sampleY[index_]);
    drawPanels_(index_);
    view_.index = index_;
    platform_.speaker.delay(kMovePauseMs);
}

void CursorWalk::handleKey(int key) {
    switch (key) {
        case kKeyLeft:
            moveBy(-1);
            break;
        case kKeyRight:
            moveBy(+1);
            break;
        case kKeyUp:
        case kKeyDown:
            beep();
            break;
        default:
            break;  // the 0 before an extended key, Esc and all other keys
    }
}

void CursorWalk::redraw() {
    cursor_.release();
    cursor_.draw(platform_.graphics, scale_.sampleX[index_], scale_.sampleY[index_]);
    drawPanels_(index_);
}

namespace {

struct Relabel final : LanguageListener {
    std::function<void()> again;
    void languageChanged() override { again(); }
};

}  // namespace

void runCursorLoop(Platform& platform, const PlotScale& scale, CursorWalk::PanelDrawer drawPanels,
                   std::function<void()> reopen) {
    CursorWalk walk(platform, scale, std::move(drawPanels));
    walk.start();
    std::optional<Relabel> relabel;
    if (reopen) {
        relabel.emplace();
        relabel->again = [&] {
            reopen();
            walk.redraw();
        };
    }
    for (int key = platform.console.readkey(); key != kKeyEsc; key = platform.console.readkey())
        walk.handleKey(key);
    platform.graphics.closegraph();
}

}  // namespace ondaviva
