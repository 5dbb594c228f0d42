/*
 * Draws on a SoftwareGraphics and reads its 640 by 480 surface back, as a set of lit pixels or as
 * a small text picture, to pin down which pixels a call changes. The fixture opens the graphics
 * before a test body runs, and reopening it through clear() blanks the surface and puts the fill
 * style back to its default, so styles have to be set after a clear. Expected shapes are written
 * out by hand, computed from geometry, or taken from another call, such as a full circle that an
 * arc must follow. The failure tests at the end build their own console and graphics with a
 * callback that decides whether the display opens.
 */
#include "platform/devices/software_graphics.h"
#include "platform/devices/tests/test_keyboards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices/console.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/drawing_listener.h"
#include "platform/devices/program_exit.h"
#include "platform/devices/theme.h"

namespace ondaviva {
namespace {

// Console is built on a keyboard, but the tests here ask for no keys themselves, so one fixed
// event is enough.
struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::character(27)) {}
};

using Pixel = std::pair<int, int>;

class GraphicsTest : public ::testing::Test {
protected:
    GraphicsTest() { graphics.initgraph(9, 2, ""); }

    // Colour 0 counts as unlit, so a pixel painted black is not in the set. Pairs sort by x and
    // then y, which makes begin() the top pixel of the leftmost column and rbegin() the bottom
    // pixel of the rightmost one.
    std::set<Pixel> lit() const {
        std::set<Pixel> out;
        for (int y = 0; y < Surface::kHeight; ++y)
            for (int x = 0; x < Surface::kWidth; ++x)
                if (graphics.surface().at(x, y) != 0) out.insert({x, y});
        return out;
    }
    // Rows of '#' (not colour 0) and '.' for a small window of the surface.
    std::vector<std::string> picture(int x0, int y0, int w, int h) const {
        // The window is not clipped here: callers have to keep it inside the surface.
        std::vector<std::string> rows;
        for (int y = y0; y < y0 + h; ++y) {
            std::string row;
            for (int x = x0; x < x0 + w; ++x) row += graphics.surface().at(x, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // Reopening resets more than the pixels: a fill style of colour 4 set before the call is gone
    // after it, and the next bar comes out in 15.
    void clear() { graphics.initgraph(9, 2, ""); }

    // The order of these members matters: console is built from keys and graphics from console,
    // and destruction runs the other way round.
    NoKeys keys;
    Console console{keys};
    // The second argument is left empty here; the failure tests use it to pass a callback that
    // makes opening fail.
    SoftwareGraphics graphics{console, {}};
};

// Flood fill from one pixel through all eight neighbours; the set is connected when the fill
// reaches as many pixels as it holds. {(0,0), (2,0)} gives 1 against 2 and fails, while an empty
// set counts as connected.
bool eightConnected(const std::set<Pixel>& pixels) {
    if (pixels.empty()) return true;
    std::set<Pixel> seen{*pixels.begin()};
    std::vector<Pixel> todo{*pixels.begin()};
    while (!todo.empty()) {
        // The pair is copied, not referenced, because pop_back() destroys the element.
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Pixel n{x + dx, y + dy};
                // insert().second is true only the first time a pixel is met, so none is queued
                // twice and the loop ends. It also skips the centre pixel, which is already in
                // seen.
                if (pixels.count(n) && seen.insert(n).second) todo.push_back(n);
            }
    }
    return seen.size() == pixels.size();
}

TEST_F(GraphicsTest, OpensClearedWithWhiteThinSolidDefaults) {
    // Fills the surface in a colour other than the default, so that the reopening has both pixels
    // and a fill style to reset.
    graphics.setfillstyle(1, 4);
    graphics.bar(0, 0, 639, 479);
    clear();
    EXPECT_TRUE(graphics.isOpen());
    EXPECT_TRUE(lit().empty());
    graphics.line(10, 10, 20, 10);  // colour 15, one pixel thick
    graphics.bar(30, 30, 31, 31);   // solid fill in 15
    // Both ends are drawn: columns 10 to 20 make 11 pixels and the bar from 30 to 31 makes 2 by 2.
    // The shapes do not overlap, so the counts add up.
    EXPECT_EQ(lit().size(), 11u + 4u);
    EXPECT_EQ(graphics.surface().at(15, 10), 15);
    EXPECT_EQ(graphics.surface().at(30, 31), 15);
}

TEST_F(GraphicsTest, ThinLineIsTheNearestPixelsWithBothEnds) {
    // The slope is 1/3: the heights 0, 0.33, 0.67, 1, 1.33, 1.67 and 2 round to rows 0, 0, 1, 1,
    // 1, 2 and 2.
    graphics.line(0, 0, 6, 2);
    EXPECT_EQ(picture(0, 0, 8, 4), (std::vector<std::string>{
                                       "##......",
                                       "..###...",
                                       ".....##.",
                                       "........",
                                   }));
}

// One pixel per step of the main direction, 8-connected, the same pixels in
// both directions, in every octant.
TEST_F(GraphicsTest, ThinLinesAtManyAnglesAreGapFreeAndSymmetric) {
    const int cx = 320, cy = 240;
    for (int a = 0; a < 360; a += 7) {
        const double r = 100, t = a * std::numbers::pi / 180;
        const int x2 = cx + static_cast<int>(std::lround(r * std::cos(t)));
        // Subtracted because rows grow downwards, so that angles run counter-clockwise on the
        // screen.
        const int y2 = cy - static_cast<int>(std::lround(r * std::sin(t)));
        SCOPED_TRACE("angle " + std::to_string(a));
        clear();
        graphics.line(cx, cy, x2, y2);
        const auto forward = lit();
        // The longer of the two extents plus one for the starting pixel: at angle 0 the line runs
        // from 320 to 420 and has 101 pixels.
        EXPECT_EQ(forward.size(), static_cast<std::size_t>(std::max(std::abs(x2 - cx), std::abs(y2 - cy)) + 1));
        EXPECT_TRUE(forward.count({cx, cy}) && forward.count({x2, y2}));
        EXPECT_TRUE(eightConnected(forward));
        clear();
        graphics.line(x2, y2, cx, cy);
        // Where the true line passes midway between two pixels, both directions have to settle on
        // the same one, or the sets differ.
        EXPECT_EQ(lit(), forward);
    }
}

// A thick line is the thin one widened by one pixel on each side across its
// main direction: every step has exactly three pixels in one run, and runs
// of neighbouring steps touch, so there are no holes.
TEST_F(GraphicsTest, ThickLinesAreThreePixelsWideWithoutHoles) {
    graphics.setlinestyle(0, 0, 3);
    const int cx = 320, cy = 240;
    for (int a = 0; a < 360; a += 11) {
        const double t = a * std::numbers::pi / 180;
        const int x2 = cx + static_cast<int>(std::lround(90 * std::cos(t)));
        const int y2 = cy - static_cast<int>(std::lround(90 * std::sin(t)));
        // The direction with the larger extent is walked step by step; on a tie x is taken.
        const bool xMajor = std::abs(x2 - cx) >= std::abs(y2 - cy);
        SCOPED_TRACE("angle " + std::to_string(a));
        // Wipes with a black bar instead of clear(), so that the line style set before the loop
        // stays in force for the next angle.
        graphics.setfillstyle(0, 0);
        graphics.bar(0, 0, 639, 479);
        graphics.line(cx, cy, x2, y2);
        const int lo = xMajor ? std::min(cx, x2) : std::min(cy, y2);
        const int hi = xMajor ? std::max(cx, x2) : std::max(cy, y2);
        // INT_MIN marks that there is no earlier step to compare with yet.
        int previousFirst = INT_MIN;
        for (int m = lo; m <= hi; ++m) {
            std::vector<int> across;
            for (int n = 0; n < (xMajor ? Surface::kHeight : Surface::kWidth); ++n)
                if (graphics.surface().at(xMajor ? m : n, xMajor ? n : m)) across.push_back(n);
            // This has to be an ASSERT: with fewer than three entries the across[2] below would
            // read past the end.
            ASSERT_EQ(across.size(), 3u) << "at " << m;
            // The positions were gathered in rising order, so three of them spanning 2 must be
            // adjacent, as in 24, 25, 26.
            EXPECT_EQ(across[2] - across[0], 2) << "at " << m;
            if (previousFirst != INT_MIN) {
                // A shift of at most one leaves neighbouring runs of three sharing at least two
                // positions.
                EXPECT_LE(std::abs(across[0] - previousFirst), 1);
            }
            previousFirst = across[0];
        }
    }
}

TEST_F(GraphicsTest, ThickHorizontalAndVerticalLinesCoverExactlyThreeRowsOrColumns) {
    graphics.setlinestyle(0, 0, 3);
    graphics.line(260, 25, 629, 25);
    graphics.line(10, 100, 10, 105);
    // Comparing the exact set also shows that thickness adds nothing beyond the end points:
    // columns stay within 260 to 629 and rows within 100 to 105.
    std::set<Pixel> expected;
    for (int x = 260; x <= 629; ++x)
        for (int y = 24; y <= 26; ++y) expected.insert({x, y});
    for (int y = 100; y <= 105; ++y)
        for (int x = 9; x <= 11; ++x) expected.insert({x, y});
    EXPECT_EQ(lit(), expected);
}

// Far-off and extreme end points are clipped before the walk: only the
// visible part is drawn, exactly where the whole line would pass.
TEST_F(GraphicsTest, LinesWithHugeCoordinatesDrawOnlyTheirVisiblePart) {
    graphics.line(-30000, -30000, 30000, 30000);
    std::set<Pixel> diagonal;
    // The surface is wider than it is high, so the diagonal leaves through the bottom edge at
    // (479, 479).
    for (int i = 0; i < Surface::kHeight; ++i) diagonal.insert({i, i});
    EXPECT_EQ(lit(), diagonal);

    clear();
    // The distance between these ends is 4294967295, which a 32-bit int cannot hold.
    graphics.line(INT_MIN, 7, INT_MAX, 7);
    EXPECT_EQ(lit().size(), static_cast<std::size_t>(Surface::kWidth));

    clear();
    graphics.line(-400, -200, 2000, 1000);  // slope 1/2 through the origin
    const auto pixels = lit();
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(Surface::kWidth));
    // At odd x the true height lies midway between two rows, for example 2.5 at x = 5, so the
    // bound of 0.5 accepts either one.
    for (const auto& [x, y] : pixels) EXPECT_LE(std::abs(y - x / 2.0), 0.5) << x;

    clear();
    graphics.setlinestyle(0, 0, 3);
    for (const auto& [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{
             {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
             {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
             {INT_MIN, 0, INT_MIN, INT_MAX},
             {-30000, 479, 30000, 481},
             {700, -5, 900, 1000}})
        graphics.line(x1, y1, x2, y2);
    // The thick diagonals reach the corners; the nearly flat line runs on
    // row 480 at column 320, so only its upper side shows there.
    EXPECT_TRUE(graphics.surface().at(0, 0) && graphics.surface().at(639, 479));
    // At column 320 the line is at 479 + 2 * 30320 / 60000, about 480.01. Its three rows are 479
    // to 481, and of these only 479 is on the surface.
    EXPECT_TRUE(graphics.surface().at(320, 479));
    EXPECT_FALSE(graphics.surface().at(320, 478));
}

// The lines a listener hears, as the surface drew them.
struct HeardLines : DrawingListener {
    std::vector<std::array<int, 4>> lines;
    void cleared(std::uint8_t) override {}
    void bar(int, int, int, int, std::uint8_t) override {}
    // Only the end points are kept, in the order heard; a dashed line arrives as one call for each
    // dash.
    void line(int x1, int y1, int x2, int y2, std::uint8_t, bool) override { lines.push_back({x1, y1, x2, y2}); }
    void pixel(int, int, std::uint8_t) override {}
    void circle(int, int, int, std::uint8_t, bool) override {}
    void arc(int, int, int, int, int, std::uint8_t, bool) override {}
    void text(int, int, bool, std::string_view, std::uint8_t, const StrokeFont*, int) override {}
    void imageSaved(int, int, int, int, const void*) override {}
    void imagePut(int, int, int, int, const void*, bool, const std::uint8_t*) override {}
};

// Switches the theme for one scope. The destructor puts Theme::Standard back, not the theme that
// was active before, and does so even when a test leaves the scope early.
struct ThemeInUse {
    explicit ThemeInUse(Theme theme) { useTheme(theme); }
    ~ThemeInUse() { useTheme(Theme::Standard); }
};

TEST_F(GraphicsTest, ThePrintThemeDashesTheSecondSinusoidsLinesAlongTheWholeCurve) {
    // Unlike picture(), which takes a width, this takes the last column, and includes it.
    auto row = [&](int y, int x0, int x1) {
        std::string out;
        for (int x = x0; x <= x1; ++x) out += graphics.surface().at(x, y) ? '#' : '.';
        return out;
    };
    {
        ThemeInUse print(Theme::Print);
        HeardLines heard;
        graphics.setDrawingListener(&heard);
        graphics.setcolor(9);
        // A curve in two pieces: the second goes on with the pattern.
        graphics.line(10, 20, 24, 20);
        // Starts at the end of the previous line, so the pattern of 7 drawn and 5 skipped pixels
        // runs on. The dash from 22 to 28 spans the joint at 24 and is therefore heard as two
        // lines, 22 to 24 and 24 to 28.
        graphics.line(24, 20, 40, 20);
        EXPECT_EQ(row(20, 10, 40), "#######.....#######.....#######");
        EXPECT_EQ(heard.lines, (std::vector<std::array<int, 4>>{{10, 20, 16, 20}, {22, 20, 24, 20},
                                                                {24, 20, 28, 20}, {34, 20, 40, 20}}));
        // A line that starts elsewhere starts the pattern again; slanted
        // lines count pixels along their main direction.
        graphics.line(100, 50, 100, 61);
        // The curve left three dashes of 7. The vertical line has 12 pixels, rows 50 to 61, of
        // which the first 7 are drawn and the last 5 skipped.
        EXPECT_EQ(lit().size(), 21u + 7u);
        graphics.line(200, 100, 223, 112);
        // The earlier lines all lie left of column 200, so the test on x singles out the slanted
        // one. Its drawn columns are 200 to 206 and 212 to 218.
        std::set<int> columns;
        for (const auto& [x, y] : lit())
            if (x >= 200) {
                columns.insert(x);
                EXPECT_LE(std::abs((y - 100) - (x - 200) / 2.0), 0.5) << x;
            }
        EXPECT_EQ(columns.size(), 14u);  // 7 + 7 of 24 columns
        // The other colours stay solid, and very long lines cost no more
        // than their visible part.
        graphics.setcolor(14);
        graphics.line(10, 30, 40, 30);
        EXPECT_EQ(row(30, 10, 40), std::string(31, '#'));
        graphics.setcolor(9);
        graphics.line(INT_MIN, 300, INT_MAX, 300);
        EXPECT_GT(row(300, 0, 639).find("#.....#"), 0u);
        // heard is destroyed at the end of this block while graphics lives on, so the listener has
        // to be taken off first.
        graphics.setDrawingListener(nullptr);
    }
    // The standard theme draws every line solid.
    clear();
    graphics.setcolor(9);
    graphics.line(10, 20, 40, 20);
    EXPECT_EQ(row(20, 10, 40), std::string(31, '#'));
}

TEST_F(GraphicsTest, BarFillsInclusiveCornersClippedAtTheEdgesInAnyOrder) {
    graphics.setfillstyle(1, 4);
    for (const auto& [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{
             {277, 285, 640, 605}, {640, 605, 277, 285}, {277, 605, 640, 285}}) {
        clear();
        // Set again for each order of corners, because clear() has just put the default fill back.
        graphics.setfillstyle(1, 4);
        graphics.bar(x1, y1, x2, y2);
        const auto pixels = lit();
        // 363 columns by 195 rows: the right and bottom edges are cut to 639 and 479, and both
        // remaining corners are inclusive.
        EXPECT_EQ(pixels.size(), static_cast<std::size_t>((639 - 277 + 1) * (479 - 285 + 1)));
        EXPECT_EQ(*pixels.begin(), Pixel(277, 285));
        EXPECT_EQ(*pixels.rbegin(), Pixel(639, 479));
        EXPECT_EQ(graphics.surface().at(500, 400), 4);
    }
    clear();
    graphics.setfillstyle(1, 3);
    // These two bars end one column left of the surface and start one row below it. Merely
    // clamping their corners into range would paint column 0 and row 479.
    graphics.bar(-5000, 100, -1, 200);
    graphics.bar(100, 480, 200, INT_MAX);
    EXPECT_TRUE(lit().empty());
    graphics.bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    const auto* p = graphics.surface().data();
    // Counts colour 3 itself and not just lit pixels, so anything left in another colour would
    // show.
    EXPECT_EQ(std::count(p, p + Surface::kWidth * Surface::kHeight, 3), Surface::kWidth * Surface::kHeight);
}

TEST_F(GraphicsTest, EmptyFillPaintsBlackWhateverItsColour) {
    graphics.setfillstyle(1, 14);
    graphics.bar(0, 0, 300, 300);
    // Style 0 erases: the bar replaces the 14 beneath it with 0 and ignores the 14 passed here.
    // Pixel (246, 265), one column past its edge, keeps the old colour.
    graphics.setfillstyle(0, 14);
    graphics.bar(0, 0, 245, 265);
    EXPECT_EQ(graphics.surface().at(0, 0), 0);
    EXPECT_EQ(graphics.surface().at(245, 265), 0);
    EXPECT_EQ(graphics.surface().at(246, 265), 14);
}

TEST_F(GraphicsTest, CircleOfRadiusFiveIsRoundAndGapFree) {
    graphics.setcolor(14);
    graphics.circle(240, 143, 5);
    // The window puts the centre at column 6, row 6. The ring reaches columns and rows 1 and 11,
    // and the blank border shows that nothing spills past the radius.
    EXPECT_EQ(picture(234, 137, 13, 13), (std::vector<std::string>{
                                             ".............",
                                             "....#####....",
                                             "...#.....#...",
                                             "..#.......#..",
                                             ".#.........#.",
                                             ".#.........#.",
                                             ".#.........#.",
                                             ".#.........#.",
                                             ".#.........#.",
                                             "..#.......#..",
                                             "...#.....#...",
                                             "....#####....",
                                             ".............",
                                         }));
}

// Every radius: the ring is symmetric in all eight ways, connected, and each
// pixel lies within a pixel of the true circle.
TEST_F(GraphicsTest, CirclesOfAnyRadiusAreSymmetricConnectedRings) {
    const int cx = 320, cy = 240;
    // Takes each radius up to 20, where rounding shapes the ring most visibly, and then steps of
    // 13: 33, 46 and so on up to 189.
    for (int r = 0; r <= 200; r += (r < 20 ? 1 : 13)) {
        SCOPED_TRACE("radius " + std::to_string(r));
        clear();
        graphics.circle(cx, cy, r);
        const auto ring = lit();
        EXPECT_TRUE(eightConnected(ring));
        for (const auto& [x, y] : ring) {
            const int dx = x - cx, dy = y - cy;
            EXPECT_LT(std::abs(std::hypot(dx, dy) - r), 1.0);
            // Mirrors across both axes and both diagonals. Since the mirrored pixels are ring
            // members that get the same test in turn, all eight images are covered.
            for (const Pixel& mirror : {Pixel{cx - dx, cy + dy}, Pixel{cx + dx, cy - dy},
                                        Pixel{cx + dy, cy + dx}, Pixel{cx - dy, cy - dx}})
                EXPECT_TRUE(ring.count(mirror));
        }
    }
}

TEST_F(GraphicsTest, HugeCirclesDrawOnlyWhatIsVisibleAndReturnQuickly) {
    graphics.circle(320, 240, 30000);  // ring far outside
    graphics.circle(0, 0, INT_MAX);
    // The rightmost point of this ring is at INT_MIN + INT_MAX = -1, one column off the surface.
    graphics.circle(INT_MIN, INT_MAX, INT_MAX);
    graphics.circle(320, 240, -5);
    EXPECT_TRUE(lit().empty());
    // The ring's top is at 30240 - 30000 = 240, so row 240 is lit at the centre column and row 239
    // is not.
    graphics.circle(320, 30240, 30000);  // top of the ring passes row 240
    EXPECT_TRUE(graphics.surface().at(320, 240));
    EXPECT_FALSE(graphics.surface().at(320, 239));
    // No expectation follows, because returning soon is the point: a walk along a ring of this
    // radius would take billions of steps.
    graphics.arc(320, 240, 0, 359, 2000000000);
}

// The rotation arc of the Gauss panel: it runs counter-clockwise as seen on
// screen from 20 to 41 degrees, both end pixels included, nothing beyond.
TEST_F(GraphicsTest, ArcRunsCounterClockwiseWithBothEndsIncluded) {
    const int cx = 120, cy = 373, r = 120;
    // The full circle serves as the reference: the arc must use the same pixels and no others.
    graphics.circle(cx, cy, r);
    const auto ring = lit();
    clear();
    graphics.arc(cx, cy, 20, 41, r);
    const auto arc = lit();
    EXPECT_TRUE(eightConnected(arc));
    auto angle = [&](const Pixel& p) {
        // The row difference is turned round so that angles grow counter-clockwise. The result
        // lies between -180 and 180, and the range tested stays clear of that seam.
        return std::atan2(double(cy - p.second), double(p.first - cx)) * 180 / std::numbers::pi;
    };
    for (const auto& p : arc) {
        EXPECT_TRUE(ring.count(p));
        // Half a degree of slack, since at radius 120 one pixel spans about 0.48 degrees and an
        // end pixel may lie slightly outside the nominal angle.
        EXPECT_GT(angle(p), 19.5);
        EXPECT_LT(angle(p), 41.5);
    }
    for (const auto& p : ring)
        if (angle(p) >= 20 && angle(p) <= 41) {
            EXPECT_TRUE(arc.count(p));
        }
    // The end pixels: at 20 degrees (233, 332), at 41 degrees the arrowhead
    // point (210, 294) of the panel.
    EXPECT_TRUE(arc.count({233, 332}));
    // The loop above misses both end pixels, which is why they are named here: by their centres
    // (233, 332) is at about 19.9 degrees and (210, 294) at about 41.3.
    EXPECT_TRUE(arc.count({210, 294}));
}

TEST_F(GraphicsTest, ArcSpanningFullTurnIsTheCircleAndThickArcsAreThreeWide) {
    graphics.circle(320, 240, 50);
    const auto ring = lit();
    clear();
    // A span of exactly 360 degrees that starts at the top and runs past 360; it must neither
    // collapse to a single point nor leave a gap.
    graphics.arc(320, 240, 90, 450, 50);
    EXPECT_EQ(lit(), ring);
    clear();
    graphics.setlinestyle(0, 0, 3);
    // The thin ring's top row is 240 - 50 = 190, so the thick one covers 189 to 191.
    graphics.arc(320, 240, 80, 100, 50);  // the top of the ring: three rows
    for (int y = 189; y <= 191; ++y) EXPECT_TRUE(graphics.surface().at(320, y)) << y;
    EXPECT_FALSE(graphics.surface().at(320, 188));
    EXPECT_FALSE(graphics.surface().at(320, 192));
}

// The block under the cross cursor: saved with its corners in any order and
// put back unchanged at its top-left corner.
TEST_F(GraphicsTest, ImageBlockRoundTripsWithCornersInAnyOrder) {
    // Scatters uneven colours over the 21 by 21 block, because a plain or symmetric filling would
    // hide a flipped or shifted copy.
    for (int i = 0; i < 21; ++i) {
        graphics.putpixel(257 + i, 150 + (i * 7) % 21, i % 16);
        graphics.putpixel(257 + (i * 3) % 21, 150 + i, 15 - i % 16);
    }
    const auto before = picture(257, 150, 21, 21);
    std::vector<std::uint8_t> original(graphics.surface().data(),
                                       graphics.surface().data() + 640 * 480);
    const unsigned size = graphics.imagesize(257, 150, 277, 170);
    // Only a lower bound of one byte per pixel, which leaves the layout of the block open.
    ASSERT_GE(size, 21u * 21u);
    for (const auto& [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{
             {257, 150, 277, 170}, {277, 170, 257, 150}, {277, 150, 257, 170}, {257, 170, 277, 150}}) {
        EXPECT_EQ(graphics.imagesize(x1, y1, x2, y2), size);
        std::vector<std::uint8_t> block(size);
        graphics.getimage(x1, y1, x2, y2, block.data());
        // Paints over the block and a margin around it, so the old pixels can come back only
        // through putimage.
        graphics.setfillstyle(1, 9);
        graphics.bar(250, 140, 290, 180);
        graphics.putimage(257, 150, block.data(), 0);
        // Four black bars remove the margin above, below, left and right without touching columns
        // 257 to 277 of rows 150 to 170. After that the whole surface must equal the copy taken at
        // the start.
        graphics.setfillstyle(0, 0);
        graphics.bar(250, 140, 290, 149);
        graphics.bar(250, 171, 290, 180);
        graphics.bar(250, 150, 256, 170);
        graphics.bar(278, 150, 290, 170);
        EXPECT_TRUE(std::equal(original.begin(), original.end(), graphics.surface().data()));
    }
}

TEST_F(GraphicsTest, BlocksPartlyOffTheSurfaceStoreBlackAndPutBackClipped) {
    graphics.setfillstyle(1, 12);
    graphics.bar(0, 0, 639, 479);
    // The corners are inclusive, so this is a 10 by 10 block whose first five columns and first
    // five rows lie off the surface.
    std::vector<std::uint8_t> block(graphics.imagesize(-5, -5, 4, 4));
    graphics.getimage(4, 4, -5, -5, block.data());
    graphics.putimage(100, 100, block.data(), 0);
    EXPECT_EQ(graphics.surface().at(104, 104), 0);  // was off the surface
    // Offset 5 in the block was surface pixel (0, 0), the first one that really existed; offset 4
    // was (-1, -1) and was stored as 0.
    EXPECT_EQ(graphics.surface().at(105, 105), 12);
    EXPECT_EQ(graphics.surface().at(109, 109), 12);
    // For x = INT_MAX - 3 the block's right edge lies beyond the range of int, so adding the width
    // to x would overflow.
    for (const auto& [x, y] : std::vector<Pixel>{{635, 475}, {-8, -8}, {INT_MAX, INT_MAX},
                                                 {INT_MIN, INT_MIN}, {INT_MAX - 3, 0}})
        graphics.putimage(x, y, block.data(), 0);
    // At (635, 475) only the block's black top-left 5x5 lands on the surface.
    EXPECT_EQ(graphics.surface().at(635, 475), 0);
    EXPECT_EQ(graphics.surface().at(639, 479), 0);
    EXPECT_EQ(graphics.surface().at(634, 474), 12);
    // This is the block's pixel at offset (8, 8), which was saved from surface pixel (3, 3).
    EXPECT_EQ(graphics.surface().at(0, 0), 12);  // from the copy put at (-8, -8)
}

TEST_F(GraphicsTest, BlocksTooLargeToHoldAreRefused) {
    // A size of 0 is the sign of refusal, so callers have to check for it before they use the size
    // for a buffer.
    EXPECT_EQ(graphics.imagesize(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0u);
    // The fill value reveals any write: the block asked for is a single row but far wider than 16
    // bytes, and getimage must leave the buffer alone.
    std::vector<std::uint8_t> buffer(16, 0xAB);
    graphics.getimage(INT_MIN, 0, INT_MAX, 0, buffer.data());
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(16, 0xAB));
}

TEST_F(GraphicsTest, RevisionGrowsAtEveryDrawingCall) {
    std::uint64_t last = graphics.revision();
    // Moves the mark forward on each use, so an expectation covers only what was called since the
    // one before it.
    auto grew = [&] {
        const bool g = graphics.revision() > last;
        last = graphics.revision();
        return g;
    };
    graphics.bar(0, 0, 1, 1);
    EXPECT_TRUE(grew());
    graphics.line(900, 900, 901, 901);  // off the surface: still a call that changes nothing visible
    EXPECT_TRUE(grew());
    graphics.putpixel(3, 3, 9);
    EXPECT_TRUE(grew());
    graphics.circle(10, 10, 3);
    EXPECT_TRUE(grew());
    graphics.outtextxy(10, 10, "x");
    EXPECT_TRUE(grew());
    graphics.closegraph();
    EXPECT_TRUE(grew());
}

TEST_F(GraphicsTest, ClosegraphHandsTheScreenBackBlank) {
    // Written first so that the cell at (1, 1) holds an 's' before the closing; otherwise a blank
    // there would prove nothing.
    console.write("some text");
    graphics.closegraph();
    EXPECT_FALSE(graphics.isOpen());
    EXPECT_EQ(console.cell(1, 1).ch, ' ');
    graphics.closegraph();  // closing twice is harmless
}

// When the display cannot be opened (and before any initgraph), every
// operation but initgraph and closegraph ends the program with the message.
TEST(GraphicsFailure, EveryOperationEndsTheProgramWithTheMessage) {
    // Each entry makes one call through the Graphics interface, and its index appears in the trace
    // when a check fails. A new operation has to be added here to be covered.
    const std::vector<std::function<void(Graphics&)>> operations = {
        [](Graphics& g) { g.setcolor(1); },
        [](Graphics& g) { g.setlinestyle(0, 0, 3); },
        [](Graphics& g) { g.setfillstyle(1, 3); },
        [](Graphics& g) { g.bar(0, 0, 1, 1); },
        [](Graphics& g) { g.line(0, 0, 1, 1); },
        [](Graphics& g) { g.putpixel(0, 0, 9); },
        [](Graphics& g) { g.circle(5, 5, 5); },
        [](Graphics& g) { g.arc(5, 5, 20, 41, 5); },
        [](Graphics& g) { g.settextstyle(2, 0, 0); },
        [](Graphics& g) { g.outtextxy(0, 0, "x"); },
        [](Graphics& g) { (void)g.textwidth("x"); },
        [](Graphics& g) { (void)g.imagesize(0, 0, 1, 1); },
        [](Graphics& g) {
            std::uint8_t b[64];
            g.getimage(0, 0, 1, 1, b);
        },
        [](Graphics& g) {
            std::uint8_t b[64] = {};
            g.putimage(0, 0, b, 0);
        },
    };
    // Covers both ways of not being open: initgraph never called, and initgraph called while the
    // display refuses.
    for (bool callInitgraph : {false, true}) {
        for (std::size_t i = 0; i < operations.size(); ++i) {
            SCOPED_TRACE("operation " + std::to_string(i));
            NoKeys keys;
            // A fresh console for each operation, so the message lands in row 1 and the cursor
            // checks hold.
            Console console(keys);
            SoftwareGraphics graphics(console, {[] { return false; }, ""});
            if (callInitgraph) graphics.initgraph(9, 2, "");
            // Stands outside the try block on purpose: closing graphics that never opened must not
            // throw ProgramExit.
            graphics.closegraph();
            EXPECT_FALSE(graphics.isOpen());
            try {
                operations[i](graphics);
                // Reached only when the operation returns normally.
                ADD_FAILURE() << "no exit";
            } catch (const ProgramExit& exit) {
                EXPECT_EQ(exit.code, 1);
            }
            const std::string message = "Graphics error: graphics not initialized (use initgraph)";
            std::string row;
            for (int c = 1; c <= static_cast<int>(message.size()); ++c) row += static_cast<char>(console.cell(c, 1).ch);
            EXPECT_EQ(row, message);
            // The cursor at the start of row 2 shows that the message ends its line.
            EXPECT_EQ(console.cursorRow(), 2);
            EXPECT_EQ(console.cursorColumn(), 1);
        }
    }
}

TEST(GraphicsFailure, InitgraphMayBeRetriedOnceTheDisplayOpens) {
    NoKeys keys;
    Console console(keys);
    bool displayReady = false;
    // The callback holds displayReady by reference, so changing the variable changes the answer at
    // the next initgraph. It is declared before graphics and so outlives it.
    SoftwareGraphics graphics(console, {[&] { return displayReady; }, ""});
    graphics.initgraph(9, 2, "");
    EXPECT_FALSE(graphics.isOpen());
    displayReady = true;
    graphics.initgraph(9, 2, "");
    EXPECT_TRUE(graphics.isOpen());
    graphics.line(0, 0, 5, 0);
    // Drawing works after the second attempt with the default colour 15, and the end pixel is
    // included.
    EXPECT_EQ(graphics.surface().at(5, 0), 15);
}

}  // namespace
}  // namespace ondaviva
