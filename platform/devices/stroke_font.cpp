#include "platform/devices/stroke_font.h"

#include "platform/devices/stroke_accents.h"
#include "platform/text/cp437.h"
#include "platform/text/language.h"
#include "platform/text/small_file.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace ondaviva {
namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;  // the sets are a few kilobytes
constexpr int kMaxVertices = 500;               // per glyph record
constexpr int kMaxCoordinate = 32;              // the sets stay within +-16
constexpr std::size_t kAsciiGlyphs = 95;        // ASCII 32..126
constexpr char kOrigin = 'R';                   // a coordinate is its letter minus 'R'

// Letters taken from the Greek set, which keeps the ASCII order: the
// capital omega stands where W does, alpha where a does.
struct GreekLetter {
    char32_t codePoint;
    char ascii;
};
constexpr GreekLetter kGreekLetters[] = {{U'Ω', 'W'}, {U'α', 'a'}};

// Marks of the typographer's, drawn as the ASCII ones.
constexpr struct {
    char32_t codePoint;
    char ascii;
} kAsciiLike[] = {{U'’', '\''}, {U'‘', '\''}, {U'ʼ', '\''}, {U'“', '"'}, {U'”', '"'}, {U'„', '"'}, {U'–', '-'}};

std::vector<std::string_view> splitLines(std::string_view data) {
    std::vector<std::string_view> lines;
    while (!data.empty()) {
        const auto end = data.find('\n');
        std::string_view line = data.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        data.remove_prefix(end + 1);
    }
    return lines;
}

bool parseCount(std::string_view field, int& count) {
    count = 0;
    bool digits = false;
    for (char c : field) {
        if (c == ' ' && !digits) continue;
        if (c < '0' || c > '9') return false;
        count = count * 10 + (c - '0');
        digits = true;
    }
    return digits;
}

bool coordinate(char c, float& v) {
    const int value = c - kOrigin;
    if (value < -kMaxCoordinate || value > kMaxCoordinate) return false;
    v = static_cast<float>(value);
    return true;
}

// One record: 5 columns of glyph number (not used), 3 of vertex count, then
// that many letter pairs; the first pair is the advance box, " R" lifts the pen.
// Read into glyph, every stroke allocated once at its length; with no glyph
// the record is only checked.
bool readRecord(std::string_view pairs, int count, StrokeFont::Glyph* glyph) {
    float left = 0, right = 0;
    if (!coordinate(pairs[0], left) || !coordinate(pairs[1], right) || right < left) return false;
    auto penUp = [&](int i) { return pairs[2 * i] == ' ' && pairs[2 * i + 1] == kOrigin; };
    auto point = [&](int i, StrokeFont::Point& p) {
        return coordinate(pairs[2 * i], p.x) && coordinate(pairs[2 * i + 1], p.y);
    };
    if (!glyph) {
        StrokeFont::Point p{};
        for (int i = 1; i < count; ++i)
            if (!penUp(i) && !point(i, p)) return false;
        return true;
    }
    glyph->left = left;
    glyph->right = right;
    int penUps = 0;
    for (int i = 1; i < count; ++i) penUps += penUp(i);
    glyph->strokes.reserve(static_cast<std::size_t>(penUps) + 1);
    int first = 1;  // the stroke's first pair
    for (int i = 1; i <= count; ++i) {
        if (i < count && !penUp(i)) continue;
        if (i > first) {  // a pen-up right after another draws no stroke
            auto& stroke = glyph->strokes.emplace_back();
            stroke.reserve(static_cast<std::size_t>(i - first));
            for (int k = first; k < i; ++k) {
                StrokeFont::Point p{};
                if (!point(k, p)) return false;
                stroke.push_back(p);
            }
        }
        first = i + 1;
    }
    return true;
}

// The records of one .jhf set, each checked whole; the glyphs of the records
// keep(n) asks for are read, the others left empty. A malformed record is
// refused, naming the line it starts on.
template <class Keep>
Result<std::vector<StrokeFont::Glyph>> readSet(std::string_view data, Keep keep) {
    const auto lines = splitLines(data);
    std::vector<StrokeFont::Glyph> glyphs;
    glyphs.reserve(lines.size());
    std::string joined;  // a record that goes on in the following lines
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(" \t") == std::string_view::npos) continue;
        const std::size_t start = i;
        auto malformed = [start] {
            return Failed{trf("line %s is no well-formed record", {std::to_string(start + 1)})};
        };
        if (lines[i].size() < 8) return malformed();
        int count = 0;
        if (!parseCount(lines[i].substr(5, 3), count) || count < 1 || count > kMaxVertices) return malformed();
        std::string_view pairs = lines[i].substr(8);
        const auto need = static_cast<std::size_t>(2 * count);
        if (pairs.size() < need && i + 1 < lines.size()) {
            joined.assign(pairs);
            while (joined.size() < need && i + 1 < lines.size()) joined += lines[++i];
            pairs = joined;
        }
        if (pairs.size() < need) return malformed();
        if (pairs.find_first_not_of(' ', need) != std::string_view::npos) return malformed();
        auto& glyph = glyphs.emplace_back();
        if (!readRecord(pairs, count, keep(glyphs.size() - 1) ? &glyph : nullptr)) return malformed();
    }
    return glyphs;
}

// ° : the o, shrunk and raised so its top meets the cap line.
std::optional<StrokeFont::Glyph> composeDegree(const StrokeFont::Glyph& o) {
    constexpr float kShrink = 0.6f;
    constexpr float kBearing = 2;
    const InkBox ink = inkOf(o.strokes);
    if (ink.empty()) return std::nullopt;
    const float cx = ink.cx();
    StrokeFont::Glyph ring;
    for (const auto& s : o.strokes) {
        auto& out = ring.strokes.emplace_back();
        for (const auto& p : s)
            out.push_back({(p.x - cx) * kShrink, (p.y - ink.y0) * kShrink + StrokeFont::kCapTop});
    }
    const float half = (ink.x1 - ink.x0) * kShrink / 2;
    ring.left = -half - kBearing;
    ring.right = half + kBearing;
    return ring;
}

// ƒ : the f with its stem carried below the baseline into a hook, the top
// hook turned half a turn, so that the lowest point meets the descender line.
std::optional<StrokeFont::Glyph> composeFunctionF(const StrokeFont::Glyph& f) {
    StrokeFont::Glyph out = f;
    // The stem stroke is the one that reaches lowest, at one of its ends.
    auto stem = std::max_element(out.strokes.begin(), out.strokes.end(), [](auto& a, auto& b) {
        auto low = [](auto& s) { return std::max(s.front().y, s.back().y); };
        return low(a) < low(b);
    });
    if (stem == out.strokes.end() || stem->size() < 3) return std::nullopt;
    auto& pts = *stem;
    if (pts.front().y > pts.back().y) std::reverse(pts.begin(), pts.end());
    const StrokeFont::Point bottom = pts.back();
    pts.pop_back();
    const StrokeFont::Point top = pts.back();  // where the hook meets the stem
    const StrokeFont::Point tip = pts.front();
    if (bottom.y <= top.y) return std::nullopt;
    // End of the carried stem q: the turned tip lands on the descender line.
    const float qy = std::max(bottom.y, StrokeFont::kDescent - top.y + tip.y);
    const float qx = bottom.x + (qy - bottom.y) * (bottom.x - top.x) / (bottom.y - top.y);
    const std::size_t hook = pts.size() - 1;  // hook points before the stem top
    pts.push_back({qx, qy});
    for (std::size_t i = hook; i-- > 0;)
        pts.push_back({top.x + qx - pts[i].x, top.y + qy - pts[i].y});  // half turn about (top+q)/2
    // A slight slant sets it apart from a plain f; the box grows to hold it.
    constexpr float kSlant = 0.2f;
    const float middle = (StrokeFont::kCapTop + StrokeFont::kBaseline) / 2;
    for (auto& s : out.strokes)
        for (auto& p : s) p.x += kSlant * (middle - p.y);
    const InkBox ink = inkOf(out.strokes);
    out.left = std::min(out.left, ink.x0);
    out.right = std::max(out.right, ink.x1 + 1);
    return out;
}

int roundHalfUp(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

}  // namespace

Result<std::vector<StrokeFont::Glyph>> StrokeFont::parseSet(std::string_view data) {
    return readSet(data, [](std::size_t) { return true; });
}

Result<StrokeFont> StrokeFont::load(const std::filesystem::path& folder) {
    std::string data[3];
    const char* files[3] = {kLatinFile, kGreekFile, kCyrillicFile};
    for (int i = 0; i < 3; ++i) {
        Result<std::string> read = readSmallFile(folder / files[i], kMaxFileBytes);
        if (!read) return Failed{read.reason()};
        data[i] = std::move(*read);
    }
    Result<StrokeFont> font = fromSets(data[0], data[1], data[2]);
    if (!font) return Failed{folder.string() + ": " + font.reason()};
    return font;
}

Result<StrokeFont> StrokeFont::fromSets(std::string_view latinSet, std::string_view greekSet,
                                        std::string_view cyrillicSet) {
    auto notASet = [](const char* file, const std::string& why) {
        return Failed{trf("%s is not a set of the stroked font (%s)", {file, why})};
    };
    // Every record of the sets is checked, but only the glyphs the font
    // holds are read: ASCII from the Latin set, two letters of the Greek,
    // the letters and the full stop of the Cyrillic.
    auto asciiIndex = [](char c) { return static_cast<std::size_t>(c - ' '); };
    auto greekLetter = [&](std::size_t n) {
        for (const auto& letter : kGreekLetters)
            if (n == asciiIndex(letter.ascii)) return true;
        return false;
    };
    auto cyrillicGlyph = [&](std::size_t n) {
        return n >= asciiIndex('A') || n == asciiIndex('.') || n == asciiIndex('$') || n == asciiIndex('%') ||
               n == asciiIndex('&');
    };
    Result<std::vector<Glyph>> sets[3] = {
        readSet(latinSet, [](std::size_t n) { return n < kAsciiGlyphs; }),
        readSet(greekSet, greekLetter),
        readSet(cyrillicSet, cyrillicGlyph),
    };
    const char* files[3] = {kLatinFile, kGreekFile, kCyrillicFile};
    for (int i = 0; i < 3; ++i) {
        if (!sets[i]) return notASet(files[i], sets[i].reason());
        if (sets[i]->size() < kAsciiGlyphs)
            return notASet(files[i], trf("it holds %s glyphs, fewer than 95", {std::to_string(sets[i]->size())}));
    }
    auto& latin = *sets[0];
    auto& greek = *sets[1];
    auto& cyrillicGlyphs = *sets[2];
    auto ascii = [&](char c) -> Glyph& { return latin[asciiIndex(c)]; };

    StrokeFont font;
    auto accented = composeAccentedLetters([&](char c) -> const Glyph& { return ascii(c); });
    auto cyrillic = cyrillicLetters([&](char c) -> const Glyph& { return cyrillicGlyphs[asciiIndex(c)]; });
    if (!accented) return notASet(kLatinFile, accented.reason());
    if (!cyrillic) return notASet(kCyrillicFile, cyrillic.reason());
    font.glyphs_.reserve(kAsciiGlyphs + std::size(kGreekLetters) + std::size(kAsciiLike) + 2 +
                         accented->size() + cyrillic->size());
    auto add = [&font](char32_t codePoint, Glyph&& glyph) {
        font.glyphs_.push_back(std::move(glyph));
        font.byCodePoint_.emplace_back(codePoint, static_cast<std::uint32_t>(font.glyphs_.size() - 1));
    };
    // The composed glyphs first: the sets' glyphs are then moved, not copied.
    auto degree = composeDegree(ascii('o'));
    auto functionF = composeFunctionF(ascii('f'));
    if (!degree) return notASet(kLatinFile, letterNotMade(U'°'));
    if (!functionF) return notASet(kLatinFile, letterNotMade(U'ƒ'));
    add(U'°', std::move(*degree));
    add(U'ƒ', std::move(*functionF));
    for (auto& [codePoint, glyph] : *accented) add(codePoint, std::move(glyph));
    for (auto& [codePoint, glyph] : *cyrillic) add(codePoint, std::move(glyph));
    for (const auto& like : kAsciiLike) add(like.codePoint, Glyph(ascii(like.ascii)));
    for (const auto& letter : kGreekLetters)
        add(letter.codePoint, std::move(greek[asciiIndex(letter.ascii)]));
    for (std::size_t i = 0; i < kAsciiGlyphs; ++i) add(static_cast<char32_t>(' ' + i), std::move(latin[i]));
    std::sort(font.byCodePoint_.begin(), font.byCodePoint_.end());
    return font;
}

const StrokeFont::Glyph* StrokeFont::glyphOf(char32_t codePoint) const {
    const auto it = std::lower_bound(byCodePoint_.begin(), byCodePoint_.end(), codePoint,
                                     [](const auto& entry, char32_t u) { return entry.first < u; });
    return it != byCodePoint_.end() && it->first == codePoint ? &glyphs_[it->second] : nullptr;
}

std::vector<char32_t> StrokeFont::codePoints() const {
    std::vector<char32_t> out;
    out.reserve(byCodePoint_.size());
    for (const auto& [u, index] : byCodePoint_) out.push_back(u);
    return out;
}

int StrokeFont::advance(char32_t codePoint, int magnification) const {
    const float scale = kPixelsPerUnit * static_cast<float>(std::max(magnification, 1));
    auto px = [scale](float units) { return roundHalfUp(units * scale); };
    const Glyph* g = glyphOf(codePoint);
    if (g == nullptr) g = glyphOf(U' ');
    if (g == nullptr) return px(kDescent - kCapTop) / 2;
    return px(g->right - g->left);
}

const StrokeFont::Glyph* StrokeFont::glyph(std::uint8_t code) const {
    return code < 0x20 ? nullptr : glyphOf(screenCodePage().toUnicode(code));
}

StrokeFont::Layout StrokeFont::layout(int magnification) const {
    const float scale = kPixelsPerUnit * static_cast<float>(std::max(magnification, 1));
    auto px = [scale](float units) { return roundHalfUp(units * scale); };
    Layout out;
    out.codePage = screenCodePage().id();
    out.rise = -px(kRise - kCapTop);
    out.depth = px(kDescent - kCapTop);
    std::size_t points = 0;  // a stroke has at most as many segments as points
    for (const auto& g : glyphs_)
        for (const auto& stroke : g.strokes) points += stroke.size();
    out.segments.reserve(points);
    const Glyph* blank = glyph(' ');
    const int blankAdvance = blank ? px(blank->right - blank->left) : out.depth / 2;
    for (int code = 0; code < 256; ++code) {
        out.first[code] = static_cast<std::uint32_t>(out.segments.size());
        const Glyph* g = glyph(static_cast<std::uint8_t>(code));
        if (!g) {
            out.advance[code] = blankAdvance;
            continue;
        }
        out.advance[code] = px(g->right - g->left);
        // Points that round to the same pixel as the one before add nothing;
        // a stroke that shrinks to one pixel stays as a dot.
        for (const auto& stroke : g->strokes) {
            const std::size_t before = out.segments.size();
            bool started = false;
            std::int16_t u = 0, v = 0;  // the pixel of the point before
            for (const auto& p : stroke) {
                const auto pu = static_cast<std::int16_t>(px(p.x - g->left));
                const auto pv = static_cast<std::int16_t>(px(p.y - kCapTop));
                if (started && pu == u && pv == v) continue;
                if (started) out.segments.push_back({u, v, pu, pv});
                started = true;
                u = pu;
                v = pv;
            }
            if (started && out.segments.size() == before) out.segments.push_back({u, v, u, v});
        }
    }
    out.first[256] = static_cast<std::uint32_t>(out.segments.size());
    return out;
}

}  // namespace ondaviva
