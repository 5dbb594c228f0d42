#pragma once

#include <functional>

#include "graph/cross_cursor.h"
#include "graph/plot_scale.h"
#include "platform/devices/platform.h"

namespace ondaviva {

// The interactive phase of a graph screen: the cross cursor walks along the
// stored positions (sampleX, sampleY) one sample per Left or Right, and the
// screen's sample panels are redrawn after every move.
class CursorWalk {
public:
    using PanelDrawer = std::function<void(int sample)>;

    CursorWalk(Platform& platform, const PlotScale& scale, PanelDrawer drawPanels);
    // The platform's walk watcher, told of the walk from start() on, hears
    // that it is over.
    ~CursorWalk();
    CursorWalk(const CursorWalk&) = delete;
    CursorWalk& operator=(const CursorWalk&) = delete;

    // Cursor and panels at sample 0.
    void start();
    // One key as readkey gives it: K/M move (beeping and staying at either
    // end), H/P only beep, everything else is ignored.
    void handleKey(int key);
    // The screen was drawn again from scratch: the cursor and the panels
    // again at the sample where the cursor stands (its old block is gone
    // with the old picture).
    void redraw();
    int index() const { return index_; }
    bool holdsBlock() const { return cursor_.holdsBlock(); }

private:
    void beep();
    void moveBy(int delta);

    Platform& platform_;
    const PlotScale& scale_;
    PanelDrawer drawPanels_;
    CrossCursor cursor_;
    int index_ = 0;
    int previous_ = 0;
    WalkView view_;  // what the walk watcher is shown
    bool shown_ = false;
};

// start(), then keys until Esc, then the surface is closed and the last
// saved block released. When the language changes meanwhile (the page's
// menu), reopen draws the screen again whole and the walk goes on from the
// same sample.
void runCursorLoop(Platform& platform, const PlotScale& scale, CursorWalk::PanelDrawer drawPanels,
                   std::function<void()> reopen = {});

}  // namespace ondaviva
