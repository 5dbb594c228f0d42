#include "platform/devices/stroke_accents.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/text/language.h"
#include "platform/text/utf8.h"

namespace ondaviva {
namespace {

using Glyph = StrokeFont::Glyph;
using Point = StrokeFont::Point;
using Box = InkBox;

enum class Mark {
    Grave, Acute, Circumflex, Diaeresis, Tilde, Ring, Cedilla,
    Breve, DotAbove, CommaBelow, Ogonek, Stroke,
};

struct AccentedLetter {
    char32_t codePoint;
    char base;
    Mark mark;
};

constexpr AccentedLetter kLetters[] = {
    // Italian, English, Spanish, French, German
    {U'Ç', 'C', Mark::Cedilla},    {U'ü', 'u', Mark::Diaeresis},  {U'é', 'e', Mark::Acute},
    {U'â', 'a', Mark::Circumflex}, {U'ä', 'a', Mark::Diaeresis},  {U'à', 'a', Mark::Grave},
    {U'å', 'a', Mark::Ring},       {U'ç', 'c', Mark::Cedilla},    {U'ê', 'e', Mark::Circumflex},
    {U'ë', 'e', Mark::Diaeresis},  {U'è', 'e', Mark::Grave},      {U'ï', 'i', Mark::Diaeresis},
    {U'î', 'i', Mark::Circumflex}, {U'ì', 'i', Mark::Grave},      {U'Ä', 'A', Mark::Diaeresis},
    {U'Å', 'A', Mark::Ring},       {U'É', 'E', Mark::Acute},      {U'ô', 'o', Mark::Circumflex},
    {U'ö', 'o', Mark::Diaeresis},  {U'ò', 'o', Mark::Grave},      {U'û', 'u', Mark::Circumflex},
    {U'ù', 'u', Mark::Grave},      {U'ÿ', 'y', Mark::Diaeresis},  {U'Ö', 'O', Mark::Diaeresis},
    {U'Ü', 'U', Mark::Diaeresis},  {U'á', 'a', Mark::Acute},      {U'í', 'i', Mark::Acute},
    {U'ó', 'o', Mark::Acute},      {U'ú', 'u', Mark::Acute},      {U'ñ', 'n', Mark::Tilde},
    {U'Ñ', 'N', Mark::Tilde},
    // The other capitals of those, Portuguese's and Albanian's
    {U'À', 'A', Mark::Grave},      {U'Á', 'A', Mark::Acute},      {U'Â', 'A', Mark::Circumflex},
    {U'Ã', 'A', Mark::Tilde},      {U'ã', 'a', Mark::Tilde},      {U'È', 'E', Mark::Grave},
    {U'Ê', 'E', Mark::Circumflex}, {U'Ë', 'E', Mark::Diaeresis},  {U'Ì', 'I', Mark::Grave},
    {U'Í', 'I', Mark::Acute},      {U'Î', 'I', Mark::Circumflex}, {U'Ï', 'I', Mark::Diaeresis},
    {U'Ò', 'O', Mark::Grave},      {U'Ó', 'O', Mark::Acute},      {U'Ô', 'O', Mark::Circumflex},
    {U'Õ', 'O', Mark::Tilde},      {U'õ', 'o', Mark::Tilde},      {U'Ù', 'U', Mark::Grave},
    {U'Ú', 'U', Mark::Acute},      {U'Û', 'U', Mark::Circumflex}, {U'Ý', 'Y', Mark::Acute},
    {U'ý', 'y', Mark::Acute},
    // Romanian
    {U'Ă', 'A', Mark::Breve},      {U'ă', 'a', Mark::Breve},      {U'Ș', 'S', Mark::CommaBelow},
    {U'ș', 's', Mark::CommaBelow}, {U'Ț', 'T', Mark::CommaBelow}, {U'ț', 't', Mark::CommaBelow},
    {U'Ş', 'S', Mark::Cedilla},    {U'ş', 's', Mark::Cedilla},    {U'Ţ', 'T', Mark::Cedilla},
    {U'ţ', 't', Mark::Cedilla},
    // Polish
    {U'Ą', 'A', Mark::Ogonek},     {U'ą', 'a', Mark::Ogonek},     {U'Ć', 'C', Mark::Acute},
    {U'ć', 'c', Mark::Acute},      {U'Ę', 'E', Mark::Ogonek},     {U'ę', 'e', Mark::Ogonek},
    {U'Ł', 'L', Mark::Stroke},     {U'ł', 'l', Mark::Stroke},     {U'Ń', 'N', Mark::Acute},
    {U'ń', 'n', Mark::Acute},      {U'Ś', 'S', Mark::Acute},      {U'ś', 's', Mark::Acute},
    {U'Ź', 'Z', Mark::Acute},      {U'ź', 'z', Mark::Acute},      {U'Ż', 'Z', Mark::DotAbove},
    {U'ż', 'z', Mark::DotAbove},
};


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
        case Mark::Breve: {
            // A shallow bowl: half an ellipse as wide as the circumflex.
            std::vector<Point> bowl;
            const float half = height * 0.55f;
            for (int i = 0; i <= 6; ++i) {
                const float t = static_cast<float>(i) / 6 * 3.14159265f;
                bowl.push_back({cx - half * std::cos(t), bottom - height * 0.7f * (1 - std::sin(t))});
            }
            return {bowl};
        }
        case Mark::DotAbove:
            return placed(ascii('.'), 1, 1, cx, bottom);
        case Mark::Cedilla:
        case Mark::CommaBelow:
        case Mark::Ogonek:
        case Mark::Stroke:
            break;
    }
    if (mark == Mark::CommaBelow) {
        // The comma, shrunk, apart from the letter under its middle.
        const Glyph& comma = ascii(',');
        const Box ink = inkOf(comma.strokes);
        constexpr float kShrink = 0.75f, kGap = 1.5f;
        return placed(comma, kShrink, kShrink, cx, StrokeFont::kBaseline + kGap + (ink.y1 - ink.y0) * kShrink);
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
    std::vector<std::vector<Point>> mark;
    if (l.mark == Mark::Ogonek) {
        // A hook from the letter's foot on the right, curling back under it.
        const float x = ink.x1 - (capital ? 1.0f : 1.5f);
        const float y = StrokeFont::kBaseline;
        mark = {{{x, y}, {x - 1.5f, y + 1.5f}, {x - 1.5f, y + 3}, {x - 0.5f, y + 4}, {x + 1, y + 4}}};
    } else if (l.mark == Mark::Stroke) {
        // A bar across the stem, rising to the right, under the x-height.
        const float stem = capital ? ink.x0 : ink.cx();
        mark = {{{stem - 3, -0.5f}, {stem + 3, -5.5f}}};
    } else {
        mark = markStrokes(l.mark, ascii, ink.cx(), capital ? kCapitalMarkBottom : kSmallMarkBottom,
                           capital ? kCapitalMarkHeight : kSmallMarkHeight);
    }
    if (inkOf(mark).empty()) return std::nullopt;
    for (auto& s : mark) out.strokes.push_back(std::move(s));
    const Box all = inkOf(out.strokes);
    out.left = std::min(out.left, all.x0 - 1);
    out.right = std::max(out.right, all.x1 + 1);
    return out;
}

// ß: a stem standing on the baseline, rising to the ascender line where it
// arches over into an upper bowl that closes at the x-height, and a larger
// lower bowl down to the baseline, in the set's stroke (the stroke of its
// l, whose height and side bearings it takes).
std::optional<Glyph> sharpS(const AsciiGlyphs& ascii) {
    const Glyph& l = ascii('l');
    const Box stem = inkOf(l.strokes);
    if (stem.empty()) return std::nullopt;
    const float x = stem.x0, top = stem.y0, base = StrokeFont::kBaseline;
    Glyph out;
    out.strokes = {
        {{x, base}, {x, top + 4}, {x + 0.5f, top + 1.5f}, {x + 2, top}, {x + 4, top}, {x + 6, top + 1},
         {x + 7, top + 2.5f}, {x + 7, top + 4}, {x + 6, top + 5.5f}, {x + 4, top + 6.5f}, {x + 3, top + 7},
         {x + 5, top + 7.5f}, {x + 7, top + 8.5f}, {x + 8.5f, top + 10}, {x + 9, top + 12},
         {x + 9, top + 14}, {x + 8.5f, top + 16}, {x + 7, base - 1}, {x + 5, base}, {x + 3, base}},
    };
    const Box ink = inkOf(out.strokes);
    out.left = l.left;
    out.right = ink.x1 + (l.right - stem.x1);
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

std::string letterNotMade(char32_t letter) {
    std::string shown;
    appendUtf8(shown, letter);
    return trf("the letter %s cannot be made from its glyphs", {shown});
}

Result<ComposedLetters> composeAccentedLetters(const AsciiGlyphs& ascii) {
    ComposedLetters out;
    out.reserve(std::size(kLetters) + 1);
    for (const auto& letter : kLetters) {
        auto glyph = accented(letter, ascii);
        if (!glyph) return Failed{letterNotMade(letter.codePoint)};
        out.emplace_back(letter.codePoint, std::move(*glyph));
    }
    auto ss = sharpS(ascii);
    if (!ss) return Failed{letterNotMade(U'ß')};
    out.emplace_back(U'ß', std::move(*ss));
    return out;
}

namespace {

// The letters of the Cyrillic set, by the ASCII position each stands at.
constexpr struct {
    char position;
    char32_t letter;
} kCyrillicSet[] = {
    {'A', U'А'}, {'B', U'Б'}, {'V', U'В'}, {'G', U'Г'}, {'D', U'Д'}, {'[', U'Е'}, {'H', U'Ж'},
    {'Z', U'З'}, {'I', U'И'}, {'K', U'К'}, {'L', U'Л'}, {'M', U'М'}, {'N', U'Н'}, {'O', U'О'},
    {'P', U'П'}, {'R', U'Р'}, {'S', U'С'}, {'T', U'Т'}, {'Y', U'У'}, {'F', U'Ф'}, {'X', U'Х'},
    {'`', U'Ц'}, {'J', U'Ч'}, {'Q', U'Ш'}, {'W', U'Щ'}, {']', U'Ъ'}, {'$', U'Ы'}, {'_', U'Ь'},
    {'C', U'Э'}, {'U', U'Ю'}, {'^', U'Я'},
    {'a', U'а'}, {'b', U'б'}, {'v', U'в'}, {'g', U'г'}, {'d', U'д'}, {'{', U'е'}, {'h', U'ж'},
    {'z', U'з'}, {'i', U'и'}, {'e', U'й'}, {'k', U'к'}, {'l', U'л'}, {'m', U'м'}, {'n', U'н'},
    {'o', U'о'}, {'p', U'п'}, {'r', U'р'}, {'s', U'с'}, {'t', U'т'}, {'y', U'у'}, {'f', U'ф'},
    {'x', U'х'}, {'%', U'ц'}, {'j', U'ч'}, {'q', U'ш'}, {'w', U'щ'}, {'|', U'ъ'}, {'&', U'ы'},
    {'~', U'ь'}, {'c', U'э'}, {'u', U'ю'}, {'}', U'я'},
};

// The glyph turned about its box's middle column (Э into Є).
Glyph mirrored(const Glyph& g) {
    Glyph out = g;
    for (auto& s : out.strokes)
        for (auto& p : s) p.x = g.left + g.right - p.x;
    return out;
}

// The strokes of the letter that lie wholly left of its ink's middle: the
// left stem of И и with its serifs, an І і.
Glyph leftStem(const Glyph& g) {
    const Box ink = inkOf(g.strokes);
    Glyph out;
    for (const auto& s : g.strokes)
        if (std::all_of(s.begin(), s.end(), [&](const Point& p) { return p.x < ink.cx(); })) out.strokes.push_back(s);
    const Box stem = inkOf(out.strokes);
    out.left = g.left;
    out.right = stem.x1 + (ink.x0 - g.left);
    return out;
}

// Adds marks to glyph, widening its box to hold them.
void addStrokes(Glyph& glyph, std::vector<std::vector<Point>> marks) {
    for (auto& s : marks) glyph.strokes.push_back(std::move(s));
    const Box all = inkOf(glyph.strokes);
    glyph.left = std::min(glyph.left, all.x0 - 1);
    glyph.right = std::max(glyph.right, all.x1 + 1);
}

}  // namespace

Result<ComposedLetters> cyrillicLetters(const AsciiGlyphs& cyrillic) {
    ComposedLetters out;
    for (const auto& l : kCyrillicSet) {
        if (cyrillic(l.position).strokes.empty()) return Failed{letterNotMade(l.letter)};
        out.emplace_back(l.letter, cyrillic(l.position));
    }
    auto of = [&](char position) -> const Glyph& { return cyrillic(position); };
    const Glyph& dot = of('.');
    // The dots of І і Ї ї Ё ё.
    if (inkOf(dot.strokes).empty()) return Failed{letterNotMade(U'ё')};
    auto dots = [&](float cx, float bottom, int count) {
        constexpr float kGap = 2.5f;
        std::vector<std::vector<Point>> marks;
        for (int i = 0; i < count; ++i)
            for (auto& s : placed(dot, 1, 1, count == 1 ? cx : cx + (i ? kGap : -kGap), bottom))
                marks.push_back(std::move(s));
        return marks;
    };
    // Й: И with the breve of й, raised over the cap line and flattened.
    {
        Glyph breve;
        for (const auto& s : of('e').strokes)
            if (std::all_of(s.begin(), s.end(), [](const Point& p) { return p.y < kXHeight; })) breve.strokes.push_back(s);
        if (inkOf(breve.strokes).empty()) return Failed{letterNotMade(U'Й')};
        Glyph letter = of('I');
        addStrokes(letter, placed(breve, 1, 0.75f, inkOf(letter.strokes).cx(), kCapitalMarkBottom));
        out.emplace_back(U'Й', std::move(letter));
    }
    // э: the set has Э in its place too; the small one is Э brought down to
    // the x-height and narrowed. Є є: Э э turned about.
    Glyph smallE = of('C');
    {
        const float shrink = (StrokeFont::kBaseline - kXHeight) / (StrokeFont::kBaseline - StrokeFont::kCapTop);
        const Box ink = inkOf(smallE.strokes);
        for (auto& st : smallE.strokes)
            for (auto& p : st) {
                p.x = ink.x0 + (p.x - ink.x0) * 0.85f;
                p.y = StrokeFont::kBaseline + (p.y - StrokeFont::kBaseline) * shrink;
            }
        smallE.right = smallE.left + (smallE.right - smallE.left) * 0.85f;
    }
    out.emplace_back(U'Є', mirrored(of('C')));
    out.emplace_back(U'є', mirrored(smallE));
    for (auto& [letter, glyph] : out)
        if (letter == U'э') glyph = smallE;
    // Ґ ґ: Г г with an upturn at the right end of the bar.
    for (const auto& [letter, position, bar] : {std::tuple{U'Ґ', 'G', StrokeFont::kCapTop},
                                                std::tuple{U'ґ', 'g', kXHeight}}) {
        Glyph g = of(position);
        const Box ink = inkOf(g.strokes);
        const float x = ink.x1 - 0.5f;
        addStrokes(g, {{{x, bar}, {x, bar - 3.5f}}, {{x - 1, bar}, {x - 1, bar - 3.5f}}});
        out.emplace_back(letter, std::move(g));
    }
    // І і Ї ї: the stem of И и, with the dot of і or two dots.
    const Glyph capitalI = leftStem(of('I')), smallI = leftStem(of('i'));
    const float capitalX = inkOf(capitalI.strokes).cx(), smallX = inkOf(smallI.strokes).cx();
    out.emplace_back(U'І', capitalI);
    Glyph yi = capitalI;
    addStrokes(yi, dots(capitalX, kCapitalMarkBottom, 2));
    out.emplace_back(U'Ї', std::move(yi));
    Glyph i = smallI;
    addStrokes(i, dots(smallX, kSmallMarkBottom + 1, 1));
    out.emplace_back(U'і', std::move(i));
    Glyph smallYi = smallI;
    addStrokes(smallYi, dots(smallX, kSmallMarkBottom + 1, 2));
    out.emplace_back(U'ї', std::move(smallYi));
    // Ё ё: Е е with two dots.
    for (const auto& [letter, position, bottom] : {std::tuple{U'Ё', '[', kCapitalMarkBottom},
                                                   std::tuple{U'ё', '{', kSmallMarkBottom + 1}}) {
        Glyph g = of(position);
        addStrokes(g, dots(inkOf(g.strokes).cx(), bottom, 2));
        out.emplace_back(letter, std::move(g));
    }
    return out;
}

}  // namespace ondaviva
