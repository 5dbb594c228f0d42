#include "platform/reading/spoken_numbers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/text/language.h"

namespace ondaviva {
namespace {

// Plain decimals for powers of ten from kPlainLow to kPlainHigh; beyond,
// the digits and a power of ten in words.
constexpr int kPlainLow = -4, kPlainHigh = 9;

std::string magnitude(const DecimalNumber& n) {
    if (n.digits == "0" || (n.exponent >= kPlainLow && n.exponent <= kPlainHigh))
        return plainDecimal(n, decimalMark());
    DecimalNumber mantissa = n;
    mantissa.exponent = 0;
    const std::string power = n.exponent < 0 ? std::string(trWithContext("spoken", "meno")) + " " + std::to_string(-n.exponent)
                                             : std::to_string(n.exponent);
    return trf("%s per dieci alla %s", {plainDecimal(mantissa, decimalMark()), power});
}

std::string signed_(const DecimalNumber& n, const std::string& words) {
    return n.negative && n.digits != "0" ? std::string(trWithContext("spoken", "meno")) + " " + words : words;
}

// number followed by its unit, in the form the language gives that count.
std::string withUnit(const std::string& number, const char* one, const char* many) {
    return number + " " + std::string(trPluralWithContext("spoken", one, many, number));
}

struct TimeUnit {
    int power;
    const char* one;
    const char* many;
};
constexpr std::array<TimeUnit, 3> kTimeUnits{{
    {0, "secondo", "secondi"},
    {3, "millisecondo", "millisecondi"},
    {6, "microsecondo", "microsecondi"},
}};

// The line is read character by character as the page starts (its text
// layer reads the title screen at once): the tests for what stands at a
// place are noexcept, as a call that may throw costs the page a trip out of
// its code and back.
bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// The words said for the screen's signs, units and letters stand in the
// catalogues in the context "spoken", apart from the same words on the
// screens.

// The exponent form that begins at text[at] (its first digit), if any:
// d.ddd...E+dd. Its length goes to length.
std::optional<DecimalNumber> exponentFormAt(std::string_view text, std::size_t at, std::size_t& length) {
    std::size_t end = at;
    if (end + 1 >= text.size() || !isDigit(text[end]) || text[end + 1] != '.') return std::nullopt;
    end += 2;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end + 4 > text.size()) return std::nullopt;
    length = end + 4 - at;
    return readExponentForm(text.substr(at, length));
}

bool startsWith(std::string_view text, std::size_t at, std::string_view part) noexcept {
    return at <= text.size() && text.size() - at >= part.size() &&
           std::string_view(text.data() + at, part.size()) == part;
}

// Whether the point at text[at] stands between the digits of a plain
// number, such as a typed answer: digits on both sides, none of them part
// of a name ("y1") or of a longer dotted run ("1.2.3").
bool typedDecimalPointAt(std::string_view text, std::size_t at) noexcept {
    if (at == 0 || !isDigit(text[at - 1]) || at + 1 >= text.size() || !isDigit(text[at + 1])) return false;
    std::size_t start = at;
    while (start > 0 && isDigit(text[start - 1])) --start;
    if (start > 0) {
        const char before = text[start - 1];
        if (before != ' ' && before != '-' && before != '+' && before != ':' && before != '=' && before != '(')
            return false;
    }
    std::size_t end = at + 1;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end == text.size() || (text[end] != '.' && text[end] != 'E' && text[end] != 'e' &&
                                  !(text[end] >= 'A' && text[end] <= 'Z') && !(text[end] >= 'a' && text[end] <= 'z'));
}

// The ASCII characters that begin what spokenLine says otherwise than as it
// is written (beside the digits and what is not ASCII): its signs, units,
// brackets, points and "sin(". Every written form of the tables below
// begins with one of them.
constexpr std::string_view kBeginsMore = "-+.:()[<=*s";
constexpr bool beginsMore(std::string_view written) {
    return !written.empty() && (static_cast<unsigned char>(written[0]) >= 0x80 ||
                                kBeginsMore.find(written[0]) != std::string_view::npos);
}
template <typename Table>
constexpr bool allBeginMore(const Table& table) {
    for (const auto& entry : table)
        if (!beginsMore(entry.written)) return false;
    return true;
}

// A unit written in brackets: the words said after a number ("20
// secondi"), and the phrase said after a caption's name ("t in secondi"),
// a message of its own since a language may inflect the unit there.
struct BracketUnit {
    std::string_view written;
    const char* words;
    const char* phrase;
};

const BracketUnit* bracketUnitAt(std::string_view text, std::size_t at, std::size_t& length) noexcept {
    static constexpr std::array<BracketUnit, 3> units{{
        {"[s]", "secondi", "in secondi"},
        {"[rad/s]", "radianti al secondo", "in radianti al secondo"},
        {"[°]", "gradi", "in gradi"},
    }};
    static_assert(allBeginMore(units));
    for (const BracketUnit& unit : units)
        if (startsWith(text, at, unit.written)) {
            length = unit.written.size();
            return &unit;
        }
    return nullptr;
}

// The screen's signs said as words: the title's arrows, the operators, the
// Greek letters of the readouts ("omega", "alfa" keep a blank after them,
// as the letter they stand for is followed by its index or name).
struct SaidSign {
    std::string_view written;
    const char* words;
    bool blankAfter;
};

const SaidSign* saidSignAt(std::string_view text, std::size_t at) noexcept {
    static constexpr std::array<SaidSign, 8> signs{{
        {"--->", "freccia a destra", false},
        {"<---", "freccia a sinistra", false},
        {"+", "più", false},
        {"=", "uguale", false},
        {"*", "per", false},
        {"(t)", "di t", false},
        {"Ω", "omega", true},
        {"α", "alfa", true},
    }};
    static_assert(allBeginMore(signs));
    for (const SaidSign& sign : signs)
        if (startsWith(text, at, sign.written)) return &sign;
    return nullptr;
}

// The words of a unit written in brackets, or nothing.
const char* bracketUnit(std::string_view text, std::size_t at, std::size_t& length) noexcept {
    const BracketUnit* unit = bracketUnitAt(text, at, length);
    return unit ? unit->words : nullptr;
}

// Builds the spoken line: the words put in stand apart by single blanks;
// the screen's other characters keep their own blanks (runs of them as one).
class Words {
public:
    void add(const std::string& word) {
        if (word.empty()) return;
        if (!out_.empty() && out_.back() != ' ' && out_.back() != '(') out_ += ' ';
        out_ += word;
        pendingSpace_ = false;
        lastWasWord_ = true;
    }
    void character(std::string_view ch) {
        if (ch == " ") {
            pendingSpace_ = !out_.empty();
            return;
        }
        // A comma, a full stop or a closing bracket hangs on what comes before it.
        const bool hangs = ch == "," || ch == "." || ch == ")";
        if (!out_.empty() && out_.back() != ' ' && !hangs && (pendingSpace_ || lastWasWord_)) out_ += ' ';
        out_ += ch;
        pendingSpace_ = false;
        lastWasWord_ = false;
        lastWasNumber_ = false;
    }
    // Whether the words so far end with word.
    bool endsWithWord(std::string_view word) const noexcept {
        if (out_.size() < word.size()) return false;
        if (std::string_view(out_.data() + out_.size() - word.size(), word.size()) != word) return false;
        return out_.size() == word.size() || out_[out_.size() - word.size() - 1] == ' ';
    }
    bool endsWithNumber() const { return lastWasNumber_; }
    void number(const std::string& words) {
        // Two numbers side by side are kept apart by a pause.
        if (lastWasNumber_) out_ += ",";
        add(words);
        lastWasNumber_ = true;
    }
    void notNumber() { lastWasNumber_ = false; }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    bool pendingSpace_ = false;
    bool lastWasWord_ = false;
    bool lastWasNumber_ = false;
};

// Whether the character at text[at] is said as it is, whatever follows:
// ASCII that begins no number, sign, unit or word said otherwise. Most of
// a screen's text is, and the text layer reads the title screen as the
// page starts.
bool saidAsItIs(std::string_view text, std::size_t at) noexcept {
    const char c = text[at];
    return !isDigit(c) && !beginsMore(std::string_view(&c, 1));
}

std::size_t utf8Length(unsigned char lead) noexcept {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

std::string spokenNumber(const DecimalNumber& number) {
    return signed_(number, magnitude(number));
}

std::string spokenNumber(double value, int significant) {
    return spokenNumber(roundedDecimal(value, significant));
}

std::string spokenTime(const DecimalNumber& seconds) {
    const TimeUnit* best = &kTimeUnits[0];
    std::string bestText = magnitude(seconds);
    if (seconds.digits != "0")
        for (const TimeUnit& unit : kTimeUnits) {
            const DecimalNumber scaled = scaledDecimal(seconds, unit.power);
            if (scaled.exponent < kPlainLow || scaled.exponent > kPlainHigh) continue;
            std::string text = magnitude(scaled);
            // A smaller unit only where its number is shorter.
            if (text.size() < bestText.size()) {
                best = &unit;
                bestText = std::move(text);
            }
        }
    return signed_(seconds, withUnit(bestText, best->one, best->many));
}

std::string spokenTime(double seconds, int significant) {
    return spokenTime(roundedDecimal(seconds, significant));
}

std::string spokenDegrees(double degrees, int significant) {
    const DecimalNumber n = roundedDecimal(degrees, significant);
    return signed_(n, withUnit(magnitude(n), "grado", "gradi"));
}

std::string spokenLine(std::string_view text) {
    Words words;
    std::vector<bool> brackets;  // for each open bracket: whether it is not said
    std::size_t at = 0;
    while (at < text.size()) {
        if (saidAsItIs(text, at)) {
            words.character(std::string_view(text.data() + at, 1));
            ++at;
            continue;
        }
        std::size_t length = 0;
        // A number: its sign just before it ("-", "+-"), its unit just after.
        const bool afterDigit = at > 0 && (isDigit(text[at - 1]) || text[at - 1] == '.');
        std::optional<DecimalNumber> number;
        if (!afterDigit && isDigit(text[at])) number = exponentFormAt(text, at, length);
        if (number) {
            std::size_t end = at + length;
            std::string said;
            const std::string_view rest = text.substr(end);
            std::size_t unitLength = 0;
            if (rest.size() > 1 && rest[0] == ' ' && bracketUnit(rest, 1, unitLength) &&
                startsWith(rest, 1, "[s]")) {
                said = spokenTime(*number);
                end += 1 + unitLength;
            } else if (startsWith(rest, 0, "°") || startsWith(rest, 0, " [°]")) {
                said = signed_(*number, withUnit(magnitude(*number), "grado", "gradi"));
                end += startsWith(rest, 0, "°") ? std::string_view("°").size() : std::string_view(" [°]").size();
            } else if (rest.size() > 1 && rest[0] == ' ' && bracketUnit(rest, 1, unitLength)) {
                said = spokenNumber(*number) + " " + trWithContext("spoken", bracketUnit(rest, 1, unitLength));
                end += 1 + unitLength;
            } else {
                said = spokenNumber(*number);
            }
            words.number(said);
            at = end;
            continue;
        }
        const bool numberFollows = at + 1 < text.size() && (isDigit(text[at + 1]) || text[at + 1] == '.');
        if (startsWith(text, at, "+-") && at + 2 < text.size() && isDigit(text[at + 2])) {
            // "+-6.00E+01": plus a negative number is said as minus.
            at += 1;
        } else if (text[at] == '-' && numberFollows) {
            // A minus before a number, the screen's or a typed one, is a word.
            words.notNumber();
            words.add(trWithContext("spoken", "meno"));
            ++at;
        } else if (const SaidSign* sign = saidSignAt(text, at)) {
            words.notNumber();
            words.add(trWithContext("spoken", sign->words));
            if (sign->blankAfter) words.character(" ");
            at += sign->written.size();
        } else if (startsWith(text, at, "sin(")) {
            words.notNumber();
            words.add(trWithContext("spoken", "seno di"));
            brackets.push_back(true);
            at += 4;
        } else if (text[at] == ':' && !words.endsWithNumber() && at + 1 < text.size() &&
                   (text[at + 1] == ' ' || isDigit(text[at + 1])) && at > 0 && isDigit(text[at - 1])) {
            // A scale, "1: 0,5", is said "1 : 0,5".
            words.add(":");
            ++at;
        } else if (text[at] == '.' && typedDecimalPointAt(text, at)) {
            // The point of a typed answer ("314.16") is said as the
            // language's decimal mark, as the screen's numbers are.
            words.character(decimalMark());
            ++at;
        } else if (text[at] == '(') {
            // Brackets around a number (the vector's parts) are not said;
            // those around words stay.
            std::size_t next = text.find_first_not_of(' ', at + 1);
            if (next != std::string_view::npos && (text[next] == '-' || text[next] == '+')) ++next;
            std::size_t l = 0;
            const bool aroundNumber = next != std::string_view::npos && exponentFormAt(text, next, l);
            brackets.push_back(aroundNumber);
            words.character(aroundNumber ? " " : "(");
            ++at;
        } else if (text[at] == ')') {
            const bool dropped = !brackets.empty() && brackets.back();
            if (!brackets.empty()) brackets.pop_back();
            words.character(dropped ? " " : ")");
            ++at;
        } else if (const BracketUnit* unit = bracketUnitAt(text, at, length)) {
            words.notNumber();
            if (words.endsWithWord(trWithContext("spoken", "in")) || words.endsWithWord("in"))
                words.add(trWithContext("spoken", unit->words));
            else
                words.add(trWithContext("spoken", unit->phrase));
            at += length;
        } else if (startsWith(text, at, "ƒ")) {
            words.notNumber();
            words.add("f");
            at += std::string_view("ƒ").size();
        } else {
            const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
            words.character(std::string_view(text.data() + at, n));
            at += n;
        }
    }
    return words.take();
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += between;
        text += part;
    }
    return text;
}

}  // namespace ondaviva
