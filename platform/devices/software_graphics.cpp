#include "platform/devices/software_graphics.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <tuple>
#include <cmath>
#include <utility>

#include "platform/devices/console.h"
#include "platform/devices/drawing_listener.h"
#include "platform/devices/program_exit.h"
#include "platform/devices/raster.h"
#include "platform/devices/stroke_font.h"
#include "platform/devices/text_raster.h"
#include "platform/devices/theme.h"
#include "platform/text/cp437.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

constexpr const char* kNotInitialized = "Graphics error: graphics not initialized (use initgraph)";

constexpr int kBitmapFont = 0;
constexpr int kStrokeFont = 2;
constexpr int kMaxTextSize = 10;
constexpr int kThickLine = 3;
constexpr int kEmptyFill = 0;

// Image blocks: a header with width and height, then one colour number per
// pixel, row by row. A block side is limited so that its size stays far
// inside the unsigned range; imagesize gives 0 for larger blocks and
// getimage and putimage leave them alone.
struct BlockHeader {
    std::uint16_t width;
    std::uint16_t height;
};
constexpr std::int64_t kMaxBlockSide = 4096;

enum PutMode { kCopy = 0, kXor = 1, kOr = 2, kAnd = 3, kNot = 4 };

__extension__ using DashWide = __int128;

std::uint8_t colourNumber(int colour) { return static_cast<std::uint8_t>(colour & 0x0F); }

// Block corners in order; false when the block is too large to hold.
bool blockExtent(int x1, int y1, int x2, int y2, int& left, int& top, std::int64_t& width,
                 std::int64_t& height) {
    left = std::min(x1, x2);
    top = std::min(y1, y2);
    width = std::int64_t(std::max(x1, x2)) - left + 1;
    height = std::int64_t(std::max(y1, y2)) - top + 1;
    return width <= kMaxBlockSide && height <= kMaxBlockSide;
}

// One row of an image block. The cross cursor's blocks are 21 pixels wide:
// rows that short copy faster as overlapping words than through the library.
void copyRow(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
    if (n < 8 || n > 64) {
        std::memcpy(to, from, n);
        return;
    }
    std::uint64_t word = 0;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(&word, from + i, 8);
        std::memcpy(to + i, &word, 8);
    }
    std::memcpy(&word, from + n - 8, 8);
    std::memcpy(to + n - 8, &word, 8);
}

}  // namespace

struct SoftwareGraphics::State {
    std::uint8_t colour = 15;
    Thickness thickness = Thickness::Thin;
    int fillPattern = 1;
    std::uint8_t fillColour = 15;
    int font = kBitmapFont;
    bool vertical = false;
    int size = 1;

    // The stroked font is read at the first selection and kept, also when
    // it could not be read (text then uses the 8x8 font at size 1).
    bool fontTried = false;
    std::optional<StrokeFont> strokeFont;
    std::optional<StrokeText> strokeText;
    int textMagnification = 0;
    std::uint32_t textCodePage = 0;  // the code page strokeText is laid out for

    // The stroked text laid out again when the magnification or the
    // screen's code page (the language) changed since.
    void layOutStrokeText(int magnification) {
        if (!strokeFont) return;
        const std::uint32_t page = screenCodePage().id();
        if (strokeText && textMagnification == magnification && textCodePage == page) return;
        strokeText.emplace(strokeFont->layout(magnification));
        textMagnification = magnification;
        textCodePage = page;
    }

    // Where the last dashed line ended and the dash pattern's place at its
    // last pixel: a dashed line that starts there (the next piece of a
    // curve) goes on with the pattern.
    bool dashing = false;
    int dashX = 0, dashY = 0, dashPlace = 0;
    std::uint8_t dashColour = 0;

    void resetStyles() {
        dashing = false;
        colour = 15;
        thickness = Thickness::Thin;
        fillPattern = 1;
        fillColour = 15;
        font = kBitmapFont;
        vertical = false;
        size = 1;
    }
    bool strokedText() const { return font == kStrokeFont && strokeText.has_value(); }
    // The stroked font's own size is magnification 1; the fallback stays at 1.
    int bitmapMagnification() const { return font == kStrokeFont ? 1 : std::max(size, 1); }
};

SoftwareGraphics::SoftwareGraphics(Console& console, Options options)
    : console_(console), options_(std::move(options)), state_(std::make_unique<State>()) {}

SoftwareGraphics::~SoftwareGraphics() = default;

void SoftwareGraphics::requireOpen() {
    if (open_) return;
    console_.writeln(trCp437(kNotInitialized));
    throw ProgramExit{1};
}

void SoftwareGraphics::initgraph(int, int, std::string_view) {
    open_ = options_.openDisplay ? options_.openDisplay() : false;
    failed_ = !open_;
    if (!open_) return;
    // The screen is drawn over at once: the pages of a surface nothing has
    // touched yet are mapped in one go.
    if (revision_ == 0) surface_.prefault();
    surface_.clear(0);
    if (listener_) listener_->cleared(0);
    state_->resetStyles();
    ++revision_;
}

void SoftwareGraphics::closegraph() {
    if (!open_) return;
    open_ = false;
    ++revision_;
    console_.blankScreen();
}

void SoftwareGraphics::setcolor(int colour) {
    requireOpen();
    state_->colour = colourNumber(colour);
}

void SoftwareGraphics::setlinestyle(int, unsigned, int thickness) {
    requireOpen();
    // Only solid lines: the pattern has no effect, thickness 3 is thick.
    state_->thickness = thickness == kThickLine ? Thickness::Thick : Thickness::Thin;
}

void SoftwareGraphics::setfillstyle(int pattern, int colour) {
    requireOpen();
    state_->fillPattern = pattern;
    state_->fillColour = colourNumber(colour);
}

void SoftwareGraphics::bar(int x1, int y1, int x2, int y2) {
    requireOpen();
    // The empty fill paints the background; every other pattern is solid.
    const std::uint8_t colour = state_->fillPattern == kEmptyFill ? 0 : state_->fillColour;
    fillBar(surface_, x1, y1, x2, y2, colour);
    if (listener_) listener_->bar(x1, y1, x2, y2, colour);
    ++revision_;
}

void SoftwareGraphics::line(int x1, int y1, int x2, int y2) {
    requireOpen();
    const std::uint8_t colour = state_->colour;
    const bool thick = state_->thickness == Thickness::Thick;
    if (colour != dashedLineColour(currentTheme())) {
        drawLine(surface_, x1, y1, x2, y2, colour, state_->thickness);
        if (listener_) listener_->line(x1, y1, x2, y2, colour, thick);
        ++revision_;
        return;
    }
    // Dashed: the pixels along the main direction, counted from (x1, y1),
    // are on for kDashOn and off for kDashOff; each dash is a line of its
    // own, between the points of the line at its first and last pixel.
    State& st = *state_;
    const std::int64_t dx = std::int64_t(x2) - x1, dy = std::int64_t(y2) - y1;
    const std::int64_t steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    const bool goesOn = st.dashing && st.dashColour == colour && st.dashX == x1 && st.dashY == y1;
    const std::int64_t start = goesOn ? st.dashPlace : 0;
    constexpr std::int64_t kPeriod = kDashOn + kDashOff;
    auto at = [&](std::int64_t k, std::int64_t d, int from) {
        if (steps == 0) return from;
        // The nearest whole coordinate, halves away from zero.
        const DashWide twice = DashWide(2) * k * d;
        const DashWide q = (twice + (twice < 0 ? -steps : steps)) / (2 * DashWide(steps));
        return static_cast<int>(from + static_cast<std::int64_t>(q));
    };
    // Only the pixels near the surface are walked, however long the line.
    std::int64_t first = 0, lastStep = steps;
    for (const auto& [from, d, size] : {std::tuple{x1, dx, Surface::kWidth}, std::tuple{y1, dy, Surface::kHeight}}) {
        const double low = -4.0 - from, high = size + 4.0 - from;
        if (d == 0) {
            if (low > 0 || high < 0) lastStep = -1;
            continue;
        }
        const double a = low * double(steps) / double(d), b = high * double(steps) / double(d);
        first = std::max(first, static_cast<std::int64_t>(std::max(0.0, std::floor(std::min(a, b)))));
        lastStep = std::min(lastStep, static_cast<std::int64_t>(std::min(double(steps), std::ceil(std::max(a, b)))));
    }
    std::int64_t k = first;
    while (k <= lastStep) {
        const std::int64_t place = (start + k) % kPeriod;
        if (place >= kDashOn) {  // in a gap: to the next dash
            k += kPeriod - place;
            continue;
        }
        const std::int64_t last = std::min(lastStep, k + (kDashOn - 1 - place));
        const int ax = at(k, dx, x1), ay = at(k, dy, y1), bx = at(last, dx, x1), by = at(last, dy, y1);
        drawLine(surface_, ax, ay, bx, by, colour, st.thickness);
        if (listener_) listener_->line(ax, ay, bx, by, colour, thick);
        k = last + 1;
    }
    st.dashing = true;
    st.dashColour = colour;
    st.dashX = x2;
    st.dashY = y2;
    st.dashPlace = static_cast<int>((start + steps) % kPeriod);
    ++revision_;
}

void SoftwareGraphics::putpixel(int x, int y, int colour) {
    requireOpen();
    surface_.set(x, y, colourNumber(colour));
    if (listener_) listener_->pixel(x, y, colourNumber(colour));
    ++revision_;
}

void SoftwareGraphics::circle(int x, int y, int radius) {
    requireOpen();
    drawCircle(surface_, x, y, radius, state_->colour, state_->thickness);
    if (listener_) listener_->circle(x, y, radius, state_->colour, state_->thickness == Thickness::Thick);
    ++revision_;
}

void SoftwareGraphics::arc(int x, int y, int startAngle, int endAngle, int radius) {
    requireOpen();
    drawArc(surface_, x, y, startAngle, endAngle, radius, state_->colour, state_->thickness);
    if (listener_)
        listener_->arc(x, y, startAngle, endAngle, radius, state_->colour,
                       state_->thickness == Thickness::Thick);
    ++revision_;
}

void SoftwareGraphics::settextstyle(int font, int direction, int size) {
    requireOpen();
    State& s = *state_;
    s.font = font == kStrokeFont ? kStrokeFont : kBitmapFont;
    s.vertical = direction == 1;
    s.size = std::clamp(size, 0, kMaxTextSize);
    if (s.font != kStrokeFont) return;
    if (!s.fontTried) {
        s.fontTried = true;
        const std::string folder =
            options_.fontDirectory.empty() ? ONDAVIVA_HERSHEY_DIR : options_.fontDirectory;
        Result<StrokeFont> font = latinFontSet_.empty()
                                      ? StrokeFont::load(folder)
                                      : StrokeFont::fromSets(latinFontSet_, greekFontSet_, cyrillicFontSet_);
        // Without it, every text is the 8x8 font's, and nothing is said.
        if (font) s.strokeFont = std::move(*font);
    }
    s.layOutStrokeText(std::max(s.size, 1));
}

void SoftwareGraphics::outtextxy(int x, int y, std::string_view text) {
    requireOpen();
    if (state_->strokedText()) state_->layOutStrokeText(state_->textMagnification);
    const State& s = *state_;
    const TextPlacement at{x, y, s.vertical};
    // Text in the background colour stands on a panel: the theme may ink it.
    const std::uint8_t colour = textInk(currentTheme(), s.colour);
    if (s.strokedText())
        s.strokeText->draw(surface_, at, text, colour);
    else
        drawBitmapText(surface_, s.bitmapMagnification(), at, text, colour);
    if (listener_)
        listener_->text(x, y, s.vertical, text, colour, s.strokedText() ? &*s.strokeFont : nullptr,
                        s.strokedText() ? s.textMagnification : s.bitmapMagnification());
    ++revision_;
}

void SoftwareGraphics::redrawText(int x, int y, bool vertical, std::string_view text, std::uint8_t colour,
                                  const StrokeFont* font, int magnification) {
    const TextPlacement at{x, y, vertical};
    if (font)
        StrokeText(font->layout(magnification)).draw(surface_, at, text, colour);
    else
        drawBitmapText(surface_, magnification, at, text, colour);
    ++revision_;
}

int SoftwareGraphics::textwidth(std::string_view text) {
    requireOpen();
    if (state_->strokedText()) state_->layOutStrokeText(state_->textMagnification);
    const State& s = *state_;
    return s.strokedText() ? s.strokeText->width(text)
                           : bitmapTextWidth(s.bitmapMagnification(), text);
}

unsigned SoftwareGraphics::imagesize(int x1, int y1, int x2, int y2) {
    requireOpen();
    int left = 0, top = 0;
    std::int64_t width = 0, height = 0;
    if (!blockExtent(x1, y1, x2, y2, left, top, width, height)) return 0;
    return static_cast<unsigned>(sizeof(BlockHeader) + width * height);
}

void SoftwareGraphics::getimage(int x1, int y1, int x2, int y2, void* buffer) {
    requireOpen();
    int left = 0, top = 0;
    std::int64_t width = 0, height = 0;
    if (!buffer || !blockExtent(x1, y1, x2, y2, left, top, width, height)) return;
    auto* out = static_cast<std::uint8_t*>(buffer);
    const BlockHeader header{static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
    std::memcpy(out, &header, sizeof header);
    out += sizeof header;
    // Pixels off the surface are stored as 0; the rest are copied row by row.
    if (left < 0 || top < 0 || left + width > Surface::kWidth || top + height > Surface::kHeight)
        std::fill(out, out + width * height, std::uint8_t{0});
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t xEnd = std::min<std::int64_t>(left + width, Surface::kWidth);
    for (std::int64_t row = 0; row < height; ++row) {
        const std::int64_t y = top + row;
        if (y < 0 || y >= Surface::kHeight || x0 >= xEnd) continue;
        copyRow(out + row * width + (x0 - left), surface_.data() + y * Surface::kWidth + x0,
                static_cast<std::size_t>(xEnd - x0));
    }
    if (listener_)
        listener_->imageSaved(left, top, static_cast<int>(left + width - 1),
                              static_cast<int>(top + height - 1), buffer);
}

void SoftwareGraphics::imagePut(int x, int y, int width, int height, const void* buffer, bool copy) {
    const auto right = std::clamp<std::int64_t>(std::int64_t(x) + width - 1, INT_MIN, INT_MAX);
    const auto bottom = std::clamp<std::int64_t>(std::int64_t(y) + height - 1, INT_MIN, INT_MAX);
    listener_->imagePut(x, y, static_cast<int>(right), static_cast<int>(bottom), buffer, copy,
                        surface_.data());
}

void SoftwareGraphics::putimage(int x, int y, const void* buffer, int mode) {
    requireOpen();
    if (!buffer) return;
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    BlockHeader header{};
    std::memcpy(&header, in, sizeof header);
    in += sizeof header;
    if (header.width == 0 || header.height == 0 || header.width > kMaxBlockSide ||
        header.height > kMaxBlockSide)
        return;
    // Every mode but XOR, OR, AND and NOT copies; a copy goes row by row,
    // over the columns of the block that lie on the surface.
    const bool copy = mode < kXor || mode > kNot;
    const int colFirst = static_cast<int>(std::clamp<std::int64_t>(-std::int64_t(x), 0, header.width));
    const int colEnd = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t(Surface::kWidth) - x, 0, header.width));
    const int rowFirst =
        static_cast<int>(std::clamp<std::int64_t>(-std::int64_t(y), 0, header.height));
    const int rowEnd = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t(Surface::kHeight) - y, 0, header.height));
    if (copy) {
        if (colFirst < colEnd && rowFirst < rowEnd) {
            const int left = x + colFirst, top = y + rowFirst;
            std::uint8_t* to = surface_.writeBox(left, top, x + colEnd - 1, y + rowEnd - 1) +
                               std::size_t(top) * Surface::kWidth + left;
            for (int row = rowFirst; row < rowEnd; ++row, to += Surface::kWidth)
                copyRow(to, in + row * header.width + colFirst, std::size_t(colEnd - colFirst));
        }
        if (listener_) imagePut(x, y, header.width, header.height, buffer, true);
        ++revision_;
        return;
    }
    for (int row = rowFirst; row < rowEnd; ++row) {
        const std::int64_t py = std::int64_t(y) + row;
        for (int col = 0; col < header.width; ++col) {
            const std::int64_t px = std::int64_t(x) + col;
            if (px < 0 || px >= Surface::kWidth) continue;
            const int sx = static_cast<int>(px), sy = static_cast<int>(py);
            const std::uint8_t src = in[row * header.width + col];
            const std::uint8_t dst = surface_.at(sx, sy);
            std::uint8_t value = src;
            switch (mode) {
                case kXor: value = dst ^ src; break;
                case kOr: value = dst | src; break;
                case kAnd: value = dst & src; break;
                default: value = colourNumber(~src); break;  // kNot
            }
            surface_.set(sx, sy, value);
        }
    }
    if (listener_) imagePut(x, y, header.width, header.height, buffer, false);
    ++revision_;
}

}  // namespace ondaviva
