#include "platform/keys/pointer_walk.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace ondaviva {
namespace {

// Seven samples on a panel of columns 100..120, rows 10..50: three of them
// share column 104, as dense samples do on a narrow panel.
constexpr std::array<std::int16_t, 7> kColumns{100, 102, 104, 104, 104, 110, 120};

WalkView walkAt(int index) {
    return WalkView{kColumns, 100, 10, 120, 50, index};
}

TEST(PointerWalk, ThePanelIsItsBoxOfWholePixels) {
    const WalkView w = walkAt(0);
    EXPECT_TRUE(onTimePanel(w, 100, 10));
    EXPECT_TRUE(onTimePanel(w, 120.99, 50.99));  // inside the last pixel
    EXPECT_FALSE(onTimePanel(w, 121, 30));
    EXPECT_FALSE(onTimePanel(w, 99.99, 30));
    EXPECT_FALSE(onTimePanel(w, 110, 9.5));
    EXPECT_FALSE(onTimePanel(w, 110, 51));
}

TEST(PointerWalk, APointerLeadsToTheSampleOfTheNearestColumn) {
    struct Case {
        int from;
        double x;
        int sample;
    };
    for (const Case c : {
             Case{0, 100.2, 0},   // on the first sample's own column
             Case{0, 101.5, 0},   // between 100 and 102: equally near, the cursor's side
             Case{6, 101.5, 1},   // ... and from the far end, the nearer of the two
             Case{0, 106.5, 2},   // 106 is nearer 104 than 110: of the column, the sample nearest to 0
             Case{6, 108.0, 5},   // 108 is nearer 110
             Case{0, 119.0, 6},   //
             Case{3, 300.0, 6},   // beside the panel: as on its right edge
             Case{3, -5.0, 0},    // ... or its left edge
         }) {
        const WalkView w = walkAt(c.from);
        EXPECT_EQ(sampleAtPointer(w, c.x), c.sample) << "from " << c.from << " at " << c.x;
        EXPECT_EQ(pressesToPointer(w, c.x), c.sample - c.from) << "from " << c.from << " at " << c.x;
    }
}

TEST(PointerWalk, OnAColumnOfSeveralSamplesTheCursorMovesNoFurtherThanItMust) {
    // From either side, the first sample of the column reached; on it, none.
    EXPECT_EQ(sampleAtPointer(walkAt(0), 104.5), 2);
    EXPECT_EQ(sampleAtPointer(walkAt(6), 104.5), 4);
    EXPECT_EQ(pressesToPointer(walkAt(3), 104.5), 0);
}

TEST(PointerWalk, AWalkWithoutSamplesStaysWhereItIs) {
    const WalkView empty{{}, 100, 10, 120, 50, 0};
    EXPECT_EQ(pressesToPointer(empty, 110), 0);
}

}  // namespace
}  // namespace ondaviva
