#include "platform/figures/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace ondaviva {
namespace {

using Kind = FigureOp::Kind;

std::vector<Kind> kinds(const Drawing& d) {
    std::vector<Kind> out;
    for (const auto& op : d.ops()) out.push_back(op.kind);
    return out;
}

// A block as getimage leaves it: width, height, then the pixels.
std::vector<std::uint8_t> block(int width, int height, std::uint8_t fill) {
    std::vector<std::uint8_t> b(4 + std::size_t(width) * height, fill);
    b[0] = std::uint8_t(width), b[1] = 0, b[2] = std::uint8_t(height), b[3] = 0;
    return b;
}

TEST(Drawing, AnOpaqueBarDropsWhatLiesWhollyUnderItAndKeepsWhatReachesOut) {
    Drawing d;
    d.cleared(0);
    d.line(10, 10, 20, 10, 14, false);   // under the bar
    d.line(10, 12, 60, 12, 9, false);    // reaches out of it
    d.line(10, 14, 20, 14, 9, true);     // thick: one row more each side, still under it
    d.circle(30, 30, 5, 7, false);       // under it
    d.pixel(5, 5, 15);                   // beside it
    d.bar(0, 8, 40, 40, 4);
    EXPECT_EQ(kinds(d), (std::vector{Kind::Line, Kind::Pixel, Kind::Bar}));
    EXPECT_EQ(d.ops()[0].colour, 9);
    // A bar over the whole surface (clipped to it) is a new background.
    d.bar(-5, -5, 700, 500, 3);
    EXPECT_TRUE(d.ops().empty());
    EXPECT_EQ(d.background(), 3);
    d.cleared(0);
    EXPECT_EQ(d.background(), 0);
}

TEST(Drawing, DrawingOffTheSurfaceIsLeftOutAndBoxesAreClipped) {
    Drawing d;
    d.cleared(0);
    d.line(-100, -5, -10, -5, 15, false);
    d.text(700, 10, false, "abc", 15, nullptr, 1);
    EXPECT_TRUE(d.ops().empty());
    d.bar(600, 470, 900, 900, 4);
    ASSERT_EQ(d.ops().size(), 1u);
    EXPECT_EQ(d.ops()[0].box, (FigureBox{600, 470, 639, 479}));
    // Vertical 8x8 text stands left of x and runs up from y + width - 1.
    d.text(100, 50, true, "ab", 15, nullptr, 1);
    EXPECT_EQ(d.ops().back().box, (FigureBox{93, 50, 100, 65}));
}

TEST(Drawing, ABlockPutBackWhereItWasTakenRemovesWhatWasDrawnInsideSince) {
    Drawing d;
    d.cleared(0);
    d.line(0, 100, 639, 100, 14, false);  // the curve, across the cursor's square
    auto saved = block(21, 21, 0);
    d.imageSaved(90, 90, 110, 110, saved.data());
    d.line(91, 100, 109, 100, 15, false);  // the cross
    d.line(100, 91, 100, 109, 15, false);
    std::vector<std::uint8_t> surface(640 * 480, 0);
    d.imagePut(90, 90, 110, 110, saved.data(), true, surface.data());
    ASSERT_EQ(d.ops().size(), 1u);
    EXPECT_EQ(d.ops()[0].colour, 14);
}

TEST(Drawing, ABlockNoRecordedDrawingAccountsForIsKeptAsItsPixels) {
    std::vector<std::uint8_t> surface(640 * 480, 0);
    surface[6 * 640 + 6] = 12;  // the middle of the block put at (5, 5)
    auto saved = block(3, 3, 0);
    struct Case {
        const char* what;
        int putX;
        bool sameContent, copy, reachingOut;
    };
    for (const Case& c : {Case{"put elsewhere", 20, true, true, false},
                          Case{"changed since it was taken", 5, false, true, false},
                          Case{"combined, not copied", 5, true, false, false},
                          Case{"drawing since reaches out of it", 5, true, true, true}}) {
        SCOPED_TRACE(c.what);
        Drawing d;
        d.cleared(0);
        auto b = saved;
        d.imageSaved(5, 5, 7, 7, b.data());
        if (c.reachingOut) d.line(0, 6, 30, 6, 15, false);
        if (!c.sameContent) b[4] = 9;
        d.imagePut(c.putX, 5, c.putX + 2, 7, b.data(), c.copy, surface.data());
        ASSERT_FALSE(d.ops().empty());
        const FigureOp& op = d.ops().back();
        EXPECT_EQ(op.kind, Kind::Pixels);
        EXPECT_EQ(op.box, (FigureBox{c.putX, 5, c.putX + 2, 7}));
        ASSERT_EQ(op.pixels.size(), 9u);
        EXPECT_EQ(op.pixels[4], c.putX == 5 ? 12 : 0);
    }
}

TEST(Drawing, ASavedBlockWhoseDrawingWasCoveredSinceIsNotTakenForTheOldPicture) {
    // A bar inside the square dropped the line under it; putting the block
    // back must bring the line's pixels back, so they are kept as pixels.
    Drawing d;
    d.cleared(0);
    d.line(2, 3, 6, 3, 14, false);
    auto b = block(9, 9, 0);
    d.imageSaved(0, 0, 8, 8, b.data());
    d.bar(1, 1, 7, 7, 4);
    std::vector<std::uint8_t> surface(640 * 480, 0);
    d.imagePut(0, 0, 8, 8, b.data(), true, surface.data());
    EXPECT_EQ(kinds(d), (std::vector{Kind::Pixels}));
}

TEST(Drawing, ACallRepeatedKeepsOnlyTheLaterOneUnlessABlockSavedBetweenMayComeBack) {
    Drawing d;
    d.cleared(0);
    for (int pass = 0; pass < 50; ++pass) {
        d.circle(100, 100, 5, 14, false);  // a tip walked over again and again
        d.line(95, 100, 105, 100, 9, false);
    }
    d.circle(100, 100, 5, 9, false);  // another colour: another picture
    ASSERT_EQ(kinds(d), (std::vector{Kind::Circle, Kind::Line, Kind::Circle}));
    EXPECT_EQ(d.ops()[0].colour, 14);
    EXPECT_EQ(d.ops()[2].colour, 9);

    // The cursor's square saved over the tip, the tip drawn again, the square
    // put back: the tip drawn before the square was saved is still there.
    Drawing c;
    c.cleared(0);
    c.circle(100, 100, 5, 14, false);
    auto saved = block(21, 21, 0);
    c.imageSaved(90, 90, 110, 110, saved.data());
    c.circle(100, 100, 5, 14, false);
    std::vector<std::uint8_t> surface(640 * 480, 0);
    c.imagePut(90, 90, 110, 110, saved.data(), true, surface.data());
    ASSERT_EQ(kinds(c), (std::vector{Kind::Circle}));
}


// The recording's rules as a plain scan of every op for every call, to hold
// the indexed recording to. Bars, lines, pixels, circles, texts in the 8x8
// font and blocks saved and put back: what the indexes decide on.
class PlainDrawing {
public:
    std::vector<FigureOp> ops;

    void cleared() { ops.clear(), saved_.clear(); }
    void bar(int x1, int y1, int x2, int y2, std::uint8_t colour) {
        FigureOp op = opOf(Kind::Bar, colour);
        op.box = boxOf(x1, y1, x2, y2, 0);
        if (op.box.empty()) return;
        op.x1 = op.box.left, op.y1 = op.box.top, op.x2 = op.box.right, op.y2 = op.box.bottom;
        cover(op.box);
        if (op.box == FigureBox{0, 0, 639, 479}) {
            ops.clear();
            return;
        }
        add(std::move(op));
    }
    void line(int x1, int y1, int x2, int y2, std::uint8_t colour, bool thick) {
        FigureOp op = opOf(Kind::Line, colour, x1, y1, x2, y2);
        op.thick = thick;
        op.box = boxOf(x1, y1, x2, y2, thick ? 1 : 0);
        add(std::move(op));
    }
    void pixel(int x, int y, std::uint8_t colour) {
        FigureOp op = opOf(Kind::Pixel, colour, x, y);
        op.box = boxOf(x, y, x, y, 0);
        add(std::move(op));
    }
    void circle(int x, int y, int radius, std::uint8_t colour) {
        FigureOp op = opOf(Kind::Circle, colour, x, y, radius);
        op.box = boxOf(x - radius - 1, y - radius - 1, x + radius + 1, y + radius + 1, 0);
        add(std::move(op));
    }
    void text(int x, int y, const std::string& text, std::uint8_t colour) {
        FigureOp op = opOf(Kind::Text, colour, x, y);
        op.text = text;
        op.box = boxOf(x, y, x + 8 * int(text.size()) - 1, y + 7, 0);
        add(std::move(op));
    }
    void reinkText(std::uint8_t from, std::uint8_t to) {
        for (auto& op : ops)
            if (op.kind == Kind::Text && op.colour == from) op.colour = to;
    }
    void imageSaved(int left, int top, int right, int bottom, const std::vector<std::uint8_t>& block) {
        std::erase_if(saved_, [&](const Saved& s) { return s.block == block.data(); });
        if (saved_.size() == 8) saved_.erase(saved_.begin());
        saved_.push_back({block.data(), {left, top, right, bottom}, block, seq_, false});
    }
    void imagePut(int left, int top, int right, int bottom, const std::vector<std::uint8_t>& block,
                  bool copy, const std::uint8_t* pixels) {
        const FigureBox box = boxOf(left, top, right, bottom, 0);
        if (box.empty()) return;
        const auto s = std::find_if(saved_.begin(), saved_.end(), [&](const Saved& s) {
            return s.block == block.data() && s.box == FigureBox{left, top, right, bottom} && !s.coveredSince &&
                   s.content == block;
        });
        if (copy && s != saved_.end()) {
            const auto since = s->seq;
            if (std::none_of(ops.begin(), ops.end(), [&](const FigureOp& op) {
                    return op.seq > since && op.box.meets(box) && !op.box.within(box);
                })) {
                std::erase_if(ops, [&](const FigureOp& op) { return op.seq > since && op.box.within(box); });
                return;
            }
        }
        FigureOp op = opOf(Kind::Pixels, 0);
        op.box = box;
        for (int y = box.top; y <= box.bottom; ++y)
            op.pixels.insert(op.pixels.end(), pixels + y * 640 + box.left, pixels + y * 640 + box.right + 1);
        cover(box);
        add(std::move(op));
    }

private:
    struct Saved {
        const void* block;
        FigureBox box;
        std::vector<std::uint8_t> content;
        std::uint64_t seq;
        bool coveredSince;
    };
    std::vector<Saved> saved_;
    std::uint64_t seq_ = 0;

    static FigureOp opOf(Kind kind, std::uint8_t colour, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0) {
        FigureOp op;
        op.kind = kind, op.colour = colour, op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
        return op;
    }
    static FigureBox boxOf(int x1, int y1, int x2, int y2, int grow) {
        return {std::max(std::min(x1, x2) - grow, 0), std::max(std::min(y1, y2) - grow, 0),
                std::min(std::max(x1, x2) + grow, 639), std::min(std::max(y1, y2) + grow, 479)};
    }
    static bool same(const FigureOp& a, const FigureOp& b) {
        return a.kind == b.kind && a.kind != Kind::Pixels && a.colour == b.colour && a.thick == b.thick &&
               a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.text == b.text;
    }
    void add(FigureOp op) {
        if (op.box.empty()) return;
        op.seq = ++seq_;
        std::erase_if(ops, [&](const FigureOp& earlier) {
            return same(earlier, op) && std::none_of(saved_.begin(), saved_.end(), [&](const Saved& s) {
                       return s.seq >= earlier.seq && s.box.meets(op.box);
                   });
        });
        ops.push_back(std::move(op));
    }
    void cover(const FigureBox& box) {
        if (std::erase_if(ops, [&](const FigureOp& op) { return op.box.within(box); }) > 0)
            for (auto& s : saved_)
                if (s.box.meets(box)) s.coveredSince = true;
    }
};

void expectSameOps(const Drawing& d, const PlainDrawing& plain, int call) {
    const auto& ops = d.ops();
    ASSERT_EQ(ops.size(), plain.ops.size()) << "after call " << call;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const FigureOp &a = ops[i], &b = plain.ops[i];
        ASSERT_TRUE(a.seq == b.seq && a.kind == b.kind && a.colour == b.colour && a.thick == b.thick &&
                    a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.text == b.text &&
                    a.box == b.box && a.pixels == b.pixels)
            << "op " << i << " (seq " << b.seq << ") after call " << call;
    }
}

// Random calls crowded into a corner of the surface (so that calls repeat,
// bars cover and blocks come back over many tiles), some reaching off it:
// the recording keeps exactly the ops, in the order, that a plain scan of
// every op keeps.
TEST(Drawing, KeepsWhatAPlainScanOfEveryOpKeepsOverRandomCalls) {
    std::vector<std::uint8_t> surface(640 * 480);
    std::mt19937 random(20261226);
    for (auto& p : surface) p = std::uint8_t(random() % 16);
    for (int run = 0; run < 6; ++run) {
        Drawing d;
        PlainDrawing plain;
        d.cleared(0);
        plain.cleared();
        std::vector<std::vector<std::uint8_t>> blocks{block(9, 9, 0), block(17, 5, 0), block(33, 33, 0)};
        // Mostly a few places 8 apart, so that calls repeat; at times anywhere in -12..99.
        const auto at = [&] { return random() % 4 == 0 ? int(random() % 112) - 12 : int(random() % 10) * 8 - 8; };
        std::vector<std::pair<int, int>> savedAt(blocks.size(), {0, 0});
        const auto colour = [&] { return std::uint8_t(random() % 3 + 1); };
        for (int call = 0; call < 4000; ++call) {
            const int x = at(), y = at();
            if (random() % 500 == 0) {  // a new background
                d.bar(0, 0, 639, 479, 0), plain.bar(0, 0, 639, 479, 0);
                continue;
            }
            switch (random() % 100) {
            case 1: case 2: case 3: case 4: case 5: {
                const int x2 = x + int(random() % 40), y2 = y + int(random() % 40);
                const auto c = colour();
                d.bar(x, y, x2, y2, c), plain.bar(x, y, x2, y2, c);
                break;
            }
            case 6: case 7: case 8: case 9: case 10: case 11: case 12: {
                const std::size_t k = random() % blocks.size();
                auto& b = blocks[k];
                if (random() % 4 == 0) b[4 + random() % (b.size() - 4)] ^= 1;  // the block changed
                const int w = b[0], h = b[2];
                savedAt[k] = {x, y};
                d.imageSaved(x, y, x + w - 1, y + h - 1, b.data());
                plain.imageSaved(x, y, x + w - 1, y + h - 1, b);
                break;
            }
            case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: {
                const std::size_t k = random() % blocks.size();
                const auto& b = blocks[k];
                const bool copy = random() % 8 != 0;
                const int w = b[0], h = b[2];
                // Mostly where it was taken, as the cross cursor puts its square back.
                const auto [px, py] = random() % 5 == 0 ? std::pair{x, y} : savedAt[k];
                d.imagePut(px, py, px + w - 1, py + h - 1, b.data(), copy, surface.data());
                plain.imagePut(px, py, px + w - 1, py + h - 1, b, copy, surface.data());
                break;
            }
            case 21: case 22: case 24: case 25: case 26: case 27: {
                const std::string t(random() % 2 + 1, 'a');
                const auto c = colour();
                const int tx = int(random() % 6) * 8, ty = int(random() % 6) * 8;
                d.text(tx, ty, false, t, c, nullptr, 1), plain.text(tx, ty, t, c);
                break;
            }
            case 23:
                d.reinkText(1, 2), plain.reinkText(1, 2);
                break;
            default: {
                const auto c = colour();
                switch (random() % 3) {
                case 0: {
                    const int x2 = x + int(random() % 3) * 16, y2 = y + int(random() % 3) * 8;
                    const bool thick = random() % 2;
                    d.line(x, y, x2, y2, c, thick), plain.line(x, y, x2, y2, c, thick);
                    break;
                }
                case 1:
                    d.pixel(x, y, c), plain.pixel(x, y, c);
                    break;
                default: {
                    const int r = int(random() % 3) * 3;
                    d.circle(x, y, r, c, false), plain.circle(x, y, r, c);
                }
                }
            }
            }
            // Looking compacts the recording: some runs look seldom.
            if (random() % (run % 2 ? 1000 : 40) == 0) expectSameOps(d, plain, call);
            if (::testing::Test::HasFatalFailure()) return;
        }
        expectSameOps(d, plain, 4000);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace ondaviva
