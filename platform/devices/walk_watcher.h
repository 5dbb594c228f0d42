#pragma once

#include <cstdint>
#include <span>

namespace ondaviva {

// Where the cross cursor of a graph screen can walk and where it stands: the
// surface columns of its samples (in sample order), the box of the time panel
// (surface pixels, corners inclusive) and the sample the cursor is on.
struct WalkView {
    std::span<const std::int16_t> columns;
    int left = 0, top = 0, right = 0, bottom = 0;
    int index = 0;
};

// Told by a graph screen while its cursor walks, so that a backend can turn a
// pointer on the time panel into the Left and Right presses that lead the
// cursor there (platform/keys/pointer_walk.h). The program only tells; what
// it reads still comes from the keyboard alone.
class WalkWatcher {
public:
    virtual ~WalkWatcher() = default;
    // The walk on show, or nullptr once it is over. The view stays valid, its
    // index following the cursor, until the next call.
    virtual void walkShown(const WalkView* view) = 0;
    // Whether the cursor is on its way to the pointer, with presses still to
    // come: what it passes is told once it has arrived.
    virtual bool walkingToPointer() const { return false; }
};

}  // namespace ondaviva
