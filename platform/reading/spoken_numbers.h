#pragma once

// The screen's texts as speech should read them, in the language on show:
// the sign of a number as a word ("meno 4,33"), no exponent form (plain
// decimals to the digits the screen shows; a time in milliseconds or
// microseconds where that is shorter), the language's decimal mark, units,
// degrees, operators and the title's arrows as words. A synthesizer reads
// the screen's own strings wrongly ("-4.33E+00" loses its minus, "+-6.00E+01"
// is heard as plus 60); these forms are what the text layer, the
// announcements and the window's voice say unless the screen's own digits
// are chosen.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/people_number.h"

namespace ondaviva {

// "meno 4,33", "0,5", "1,23 per dieci alla meno 7".
std::string spokenNumber(const DecimalNumber& number);
// value rounded to significant digits, then as above.
std::string spokenNumber(double value, int significant);
// A time in seconds: "200 microsecondi", "20 millisecondi", "6,28 secondi".
std::string spokenTime(const DecimalNumber& seconds);
std::string spokenTime(double seconds, int significant);
// "30 gradi", "1 grado".
std::string spokenDegrees(double degrees, int significant);

// A string of the screen (UTF-8) as speech should read it.
std::string spokenLine(std::string_view text);

// The parts that are not empty, one after the other with between them.
std::string joined(const std::vector<std::string>& parts, const char* between);

}  // namespace ondaviva
