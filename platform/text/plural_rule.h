#pragma once

// Which of a message's plural forms a count takes: the rule a catalogue's
// header gives ("Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ?
// 0 : ...);"), the C expression of n that msgfmt checks.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/result.h"

namespace ondaviva {

class PluralRule {
public:
    // The rule of a Plural-Forms field, or why it is none: no nplurals from
    // 1 to 6, no plural expression, or one that does not parse (an unknown
    // name or operator, unbalanced brackets, something left after it,
    // brackets nested too deep).
    static Result<PluralRule> parse(std::string_view pluralForms);
    // The rule of a catalogue that gives none: one form for 1, another for
    // every other number.
    static PluralRule oneAndOther() { return PluralRule(2, "n != 1"); }

    int forms() const { return forms_; }
    // The form of count n, from 0 to forms() - 1 (a rule that says more, or
    // divides by zero, gives the last form, or 0).
    int formOf(std::uint64_t n) const;

private:
    PluralRule(int forms, std::string expression) : forms_(forms), expression_(std::move(expression)) {}
    int forms_;
    std::string expression_;
};

}  // namespace ondaviva
