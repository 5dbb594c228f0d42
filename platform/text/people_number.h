#pragma once

// Numbers as people read them: plain decimals with the decimal mark of the
// language on show, made from a number's significant digits. The screens'
// exponent form ("-4.33E+00") is read back into its digits, so that a
// number said or written for a person keeps exactly the digits the screen
// shows; a value is rounded as the screens round (halves away from zero).
#include <optional>
#include <string>
#include <string_view>

namespace ondaviva {

// d.ddd... x 10^exponent, with its sign.
struct DecimalNumber {
    bool negative = false;
    std::string digits = "0";  // significant digits, the first 1-9 ("0" for zero)
    int exponent = 0;          // the power of ten of the first digit
    bool operator==(const DecimalNumber&) const = default;
};

// The number of an exponent form such as " 5.000E-01" or "-4.33E+00" (a
// blank, "+" or "-" before the digits; the whole text); nothing for any
// other text.
std::optional<DecimalNumber> readExponentForm(std::string_view text);

// value rounded to significant digits (1 to 17), halves away from zero on
// its exact decimal expansion, as the screens round.
DecimalNumber roundedDecimal(double value, int significant);

// The fewest significant digits that read back as value ("314.16", not the
// 314.15999999999997 of its exact expansion); zero for what is not finite.
DecimalNumber shortestDecimal(double value);

// value times 10^power.
DecimalNumber scaledDecimal(DecimalNumber number, int power);

// The magnitude of number as a plain decimal ("0,5", "1230", "4,33"): the
// fraction's trailing zeros dropped, mark between the whole part and the
// fraction.
std::string plainDecimal(const DecimalNumber& number, std::string_view mark);

// number as a person writes it in the language on show: a minus where it
// is negative, plain decimals with the language's mark ("-4,33", "0,02",
// "314,16"); beyond 16 digits before the mark or 6 zeros after it, with a
// power of ten ("1,5·10^-9").
std::string peopleNumber(const DecimalNumber& number);

// The decimal mark of the language on show ("," in Italian, "." in English).
std::string decimalMark();

}  // namespace ondaviva
