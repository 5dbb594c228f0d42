#include "platform/text/plural_rule.h"

#include <cctype>
#include <optional>

#include "platform/text/language.h"

namespace ondaviva {
namespace {

// Reads and works out the expression for one n at a time. Every operand is
// worked out (no short cut), so one pass also checks the whole expression.
class Evaluation {
public:
    Evaluation(std::string_view text, std::uint64_t n) : text_(text), n_(n) {}

    std::optional<std::uint64_t> run() {
        const std::uint64_t value = conditional();
        skipBlanks();
        if (failed_ || at_ != text_.size()) return std::nullopt;
        return value;
    }
    bool dividedByZero() const { return dividedByZero_; }

private:
    // Deeper brackets than any rule needs are refused, so a damaged header
    // cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    void skipBlanks() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    bool take(std::string_view op) {
        skipBlanks();
        if (text_.substr(at_, op.size()) != op) return false;
        // "<" is not the start of "<=", nor "=" of "==" nor "!" of "!=".
        if (op.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
            (op == "<" || op == ">" || op == "!"))
            return false;
        if (op.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == op[0] && (op == "&" || op == "|"))
            return false;
        at_ += op.size();
        return true;
    }

    std::uint64_t conditional() {
        if (++depth_ > kMaxDepth) {
            failed_ = true;
            return 0;
        }
        const std::uint64_t test = logicalOr();
        std::uint64_t value = test;
        if (take("?")) {
            const std::uint64_t yes = conditional();
            if (!take(":")) failed_ = true;
            const std::uint64_t no = conditional();
            value = test != 0 ? yes : no;
        }
        --depth_;
        return value;
    }
    std::uint64_t logicalOr() {
        std::uint64_t value = logicalAnd();
        while (take("||")) {
            const std::uint64_t right = logicalAnd();
            value = (value != 0 || right != 0) ? 1 : 0;
        }
        return value;
    }
    std::uint64_t logicalAnd() {
        std::uint64_t value = equality();
        while (take("&&")) {
            const std::uint64_t right = equality();
            value = (value != 0 && right != 0) ? 1 : 0;
        }
        return value;
    }
    std::uint64_t equality() {
        std::uint64_t value = relation();
        for (;;) {
            if (take("==")) value = value == relation() ? 1 : 0;
            else if (take("!=")) value = value != relation() ? 1 : 0;
            else return value;
        }
    }
    std::uint64_t relation() {
        std::uint64_t value = sum();
        for (;;) {
            if (take("<=")) value = value <= sum() ? 1 : 0;
            else if (take(">=")) value = value >= sum() ? 1 : 0;
            else if (take("<")) value = value < sum() ? 1 : 0;
            else if (take(">")) value = value > sum() ? 1 : 0;
            else return value;
        }
    }
    std::uint64_t sum() {
        std::uint64_t value = product();
        for (;;) {
            if (take("+")) value += product();
            else if (take("-")) value -= product();
            else return value;
        }
    }
    std::uint64_t product() {
        std::uint64_t value = unary();
        for (;;) {
            const bool times = take("*");
            const bool divide = !times && take("/");
            const bool modulo = !times && !divide && take("%");
            if (!times && !divide && !modulo) return value;
            const std::uint64_t right = unary();
            if (times) {
                value *= right;
            } else if (right == 0) {
                dividedByZero_ = true;
                value = 0;
            } else {
                value = divide ? value / right : value % right;
            }
        }
    }
    std::uint64_t unary() {
        if (take("!")) {
            if (++depth_ > kMaxDepth) {
                failed_ = true;
                return 0;
            }
            const std::uint64_t value = unary() == 0 ? 1 : 0;
            --depth_;
            return value;
        }
        return primary();
    }
    std::uint64_t primary() {
        skipBlanks();
        if (take("(")) {
            const std::uint64_t value = conditional();
            if (!take(")")) failed_ = true;
            return value;
        }
        if (at_ < text_.size() && text_[at_] == 'n') {
            ++at_;
            return n_;
        }
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            std::uint64_t value = 0;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
                if (value > 1'000'000'000'000ULL) failed_ = true;  // no rule counts so far
                value = value * 10 + static_cast<std::uint64_t>(text_[at_] - '0');
                ++at_;
            }
            return value;
        }
        failed_ = true;
        return 0;
    }

    std::string_view text_;
    std::uint64_t n_;
    std::size_t at_ = 0;
    int depth_ = 0;
    bool failed_ = false;
    bool dividedByZero_ = false;
};

// The value after "name=" in a header field of "name=value;" parts.
std::optional<std::string_view> partOf(std::string_view field, std::string_view name) {
    std::size_t at = 0;
    while (at < field.size()) {
        std::size_t end = field.find(';', at);
        if (end == std::string_view::npos) end = field.size();
        std::string_view part = field.substr(at, end - at);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        if (part.size() > name.size() && part.substr(0, name.size()) == name && part[name.size()] == '=')
            return part.substr(name.size() + 1);
        at = end + 1;
    }
    return std::nullopt;
}

}  // namespace

Result<PluralRule> PluralRule::parse(std::string_view pluralForms) {
    const auto count = partOf(pluralForms, "nplurals");
    if (!count || count->size() != 1 || (*count)[0] < '1' || (*count)[0] > '6')
        return Failed{std::string(tr("its Plural-Forms header gives no number of forms from 1 to 6"))};
    const auto expression = partOf(pluralForms, "plural");
    if (!expression) return Failed{std::string(tr("its Plural-Forms header gives no plural expression"))};
    if (!Evaluation(*expression, 0).run()) {
        // A damaged header may hold anything: the reason shows its start.
        constexpr std::size_t kShown = 48;
        std::string shown(expression->substr(0, kShown));
        if (expression->size() > kShown) {
            while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
            if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
            shown += "...";
        }
        return Failed{trf("its plural expression %s cannot be read", {shown})};
    }
    return PluralRule((*count)[0] - '0', std::string(*expression));
}

int PluralRule::formOf(std::uint64_t n) const {
    Evaluation evaluation(expression_, n);
    const std::optional<std::uint64_t> form = evaluation.run();
    if (!form || evaluation.dividedByZero()) return 0;
    return *form < static_cast<std::uint64_t>(forms_) ? static_cast<int>(*form) : forms_ - 1;
}

}  // namespace ondaviva
