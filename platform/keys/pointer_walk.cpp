#include "platform/keys/pointer_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ondaviva {

bool onTimePanel(const WalkView& walk, double x, double y) {
    return x >= walk.left && x < walk.right + 1 && y >= walk.top && y < walk.bottom + 1;
}

int sampleAtPointer(const WalkView& walk, double x) {
    if (walk.columns.empty()) return walk.index;
    // The pointer's place on the panel, as a pixel centre.
    const double at = std::floor(std::clamp(x, double(walk.left), double(walk.right))) + 0.5;
    int best = walk.index;
    double bestDistance = -1;
    for (int i = 0; i < static_cast<int>(walk.columns.size()); ++i) {
        const double distance = std::fabs(walk.columns[i] + 0.5 - at);
        const bool nearer = bestDistance < 0 || distance < bestDistance ||
                            (distance == bestDistance &&
                             std::abs(i - walk.index) < std::abs(best - walk.index));
        if (nearer) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int pressesToPointer(const WalkView& walk, double x) {
    return sampleAtPointer(walk, x) - walk.index;
}

}  // namespace ondaviva
