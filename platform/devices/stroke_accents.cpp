#include "platform/devices/stroke_accents.h"

#include <algorithm>

namespace ondaviva {
namespace {

using Glyph = StrokeFont::Glyph;
using Point = StrokeFont::Point;
using Box = InkBox;

enum class Mark { Grave, Acute, Circumflex, Diaeresis, Tilde, Ring, Cedilla };

struct AccentedLetter {
    std::uint8_t code;
    char base;
    Mark mark;
};

constexpr AccentedLetter kLetters[] = {
    {128, 'C', Mark::Cedilla},    {129, 'u', Mark::Diaeresis},  {130, 'e', Mark::Acute},
    {131, 'a', Mark::Circumflex}, {132, 'a', Mark::Diaeresis},  {133, 'a', Mark::Grave},
    {134, 'a', Mark::Ring},       {135, 'c', Mark::Cedilla},    {136, 'e', Mark::Circumflex},
    {137, 'e', Mark::Diaeresis},  {138, 'e', Mark::Grave},      {139, 'i', Mark::Diaeresis},
    {140, 'i', Mark::Circumflex}, {141, 'i', Mark::Grave},      {142, 'A', Mark::Diaeresis},
    {143, 'A', Mark::Ring},       {144, 'E', Mark::Acute},      {147, 'o', Mark::Circumflex},
    {148, 'o', Mark::Diaeresis},  {149, 'o', Mark::Grave},      {150, 'u', Mark::Circumflex},
    {151, 'u', Mark::Grave},      {152, 'y', Mark::Diaeresis},  {153, 'O', Mark::Diaeresis},
    {154, 'U', Mark::Diaeresis},  {160, 'a', Mark::Acute},      {161, 'i', Mark::Acute},
    {162, 'o', Mark::Acute},      {163, 'u', Mark::Acute},      {164, 'n', Mark::Tilde},
    {165, 'N', Mark::Tilde},
};
constexpr std::uint8_t kSharpS = 225;

// Where marks stand, in font units (y downward): above the x-height (-5)
// for small letters, in the rows above the cap line (-12, brackets reach
// -16) for capitals, under the baseline (9) for the cedilla.
constexpr float kXHeight = -5;
constexpr float kSmallMarkBottom = -9;
constexpr float kSmallMarkHeight = 6;
constexpr float kCapitalMarkBottom = -13;
constexpr float kCapitalMarkHeight = 3;

// The strokes of source scaled by (sx, sy) about its ink's centre, then
// moved so that the ink's centre column is cx and its bottom row is bottom.
std::vector<std::vector<Point>> placed(const Glyph& source, float sx, float sy, float cx,
                                       float bottom) {
    const Box ink = inkOf(source.strokes);
    std::vector<std::vector<Point>> out;
    for (const auto& s : source.strokes) {
        auto& stroke = out.emplace_back();
        for (const auto& p : s)
            stroke.push_back({cx + (p.x - ink.cx()) * sx, bottom + (p.y - ink.y1) * sy});
    }
    return out;
}

// A mark's strokes, height units high with its bottom at bottom, centred on cx.
std::vector<std::vector<Point>> markStrokes(Mark mark, const AsciiGlyphs& ascii, float cx,
                                            float bottom, float height) {
    auto scaledTo = [&](const Glyph& g, float h, float widthFactor = 1) {
        const Box ink = inkOf(g.strokes);
        const float s = h / std::max(ink.y1 - ink.y0, 1.0f);
        return placed(g, s * widthFactor, s, cx, bottom);
    };
    switch (mark) {
        case Mark::Grave:
            return scaledTo(ascii('\\'), height);
        case Mark::Acute:
            return scaledTo(ascii('/'), height, 1.4f);  // the slash leans less than \ does
        case Mark::Circumflex: {
            // The two halves of the acute and grave, meeting at the top.
            const float half = height * 0.55f;
            return {{{cx - half, bottom}, {cx, bottom - height * 0.8f}, {cx + half, bottom}}};
        }
        case Mark::Diaeresis: {
            const float gap = 2.5f;
            auto out = placed(ascii('.'), 1, 1, cx - gap, bottom);
            for (auto& s : placed(ascii('.'), 1, 1, cx + gap, bottom)) out.push_back(std::move(s));
            return out;
        }
        case Mark::Tilde:
            return scaledTo(ascii('~'), height * 0.5f, 1.2f);
        case Mark::Ring:
            return scaledTo(ascii('o'), height * 0.75f);
        case Mark::Cedilla:
            break;
    }
    // The cedilla: the comma, its top on the baseline under the letter.
    const Glyph& comma = ascii(',');
    const Box ink = inkOf(comma.strokes);
    return placed(comma, 1, 1, cx, StrokeFont::kBaseline + (ink.y1 - ink.y0));
}

// The letter without the strokes that lie wholly above the x-height: the
// dot of an i, which a mark replaces.
Glyph withoutDot(const Glyph& letter) {
    Glyph out = letter;
    std::erase_if(out.strokes, [](const auto& s) {
        return std::all_of(s.begin(), s.end(), [](const Point& p) { return p.y < kXHeight; });
    });
    return out;
}

std::optional<Glyph> accented(const AccentedLetter& l, const AsciiGlyphs& ascii) {
    const bool capital = l.base >= 'A' && l.base <= 'Z';
    Glyph out = l.base == 'i' ? withoutDot(ascii('i')) : ascii(l.base);
    const Box ink = inkOf(out.strokes);
    if (ink.empty()) return std::nullopt;
    auto mark = markStrokes(l.mark, ascii, ink.cx(), capital ? kCapitalMarkBottom : kSmallMarkBottom,
                            capital ? kCapitalMarkHeight : kSmallMarkHeight);
    if (inkOf(mark).empty()) return std::nullopt;
    for (auto& s : mark) out.strokes.push_back(std::move(s));
    const Box all = inkOf(out.strokes);
    out.left = std::min(out.left, all.x0 - 1);
    out.right = std::max(out.right, all.x1 + 1);
    return out;
}

// ß: the B narrowed to a small letter's width, its stem carried below the
// baseline as a long s's is.
std::optional<Glyph> sharpS(const AsciiGlyphs& ascii) {
    constexpr float kNarrow = 0.8f;
    constexpr float kStemDrop = 3;
    Glyph out = ascii('B');
    const Box ink = inkOf(out.strokes);
    if (ink.empty()) return std::nullopt;
    for (auto& s : out.strokes) {
        for (auto& p : s) p.x = ink.x0 + (p.x - ink.x0) * kNarrow;
        // The stem: a stroke that stays on the left edge from top to bottom.
        const bool stem = std::all_of(s.begin(), s.end(), [&](const Point& p) { return p.x == ink.x0; });
        if (stem)
            for (auto& p : s)
                if (p.y == ink.y1) p.y += kStemDrop;
    }
    out.right = out.left + (out.right - out.left) * kNarrow + 1;
    return out;
}

}  // namespace

InkBox inkOf(const std::vector<std::vector<StrokeFont::Point>>& strokes) {
    InkBox b;
    for (const auto& s : strokes)
        for (const auto& p : s) {
            b.x0 = std::min(b.x0, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x);
            b.y1 = std::max(b.y1, p.y);
        }
    return b;
}

std::optional<std::vector<std::pair<std::uint8_t, StrokeFont::Glyph>>> composeAccentedLetters(
    const AsciiGlyphs& ascii) {
    std::vector<std::pair<std::uint8_t, Glyph>> out;
    out.reserve(std::size(kLetters) + 1);
    for (const auto& letter : kLetters) {
        auto glyph = accented(letter, ascii);
        if (!glyph) return std::nullopt;
        out.emplace_back(letter.code, std::move(*glyph));
    }
    auto ss = sharpS(ascii);
    if (!ss) return std::nullopt;
    out.emplace_back(kSharpS, std::move(*ss));
    return out;
}

}  // namespace ondaviva
