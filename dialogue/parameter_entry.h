#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialogue/text_relabel.h"

namespace ondaviva {

class Console;
struct ProgramState;

// Told why an answer was refused, in the program's words (Italian, for tr),
// before its question is asked again; the screen itself says nothing.
using RefusalListener = std::function<void(const char* reason)>;

// The entry dialogue: one or two sinusoids, then peak, angular frequency and
// initial argument of each; refused answers are asked again on a cleared row.
// With decimalComma pointing to true, a comma typed in a number is taken as
// its decimal point.
void enterParameters(Console& console, ProgramState& state, const RefusalListener& refused = {},
                     const bool* decimalComma = nullptr);

// The first of a pass's answers the entry would refuse, and why.
struct EntryRefusal {
    int question = 0;  // 0 the choice, 1-3 sinusoid 1's, 4-6 sinusoid 2's, as asked
    const char* reason = "";  // in the program's words (Italian, for tr)
};

// The answers of one pass, one line a question in the order asked (the
// choice, then peak, angular frequency and initial argument of each
// sinusoid), checked as the entry checks them as they are typed, with the
// sample count of state. Nothing when every line given is taken (lines not
// given are not yet typed); then state holds the choice and the sinusoids
// they give.
std::optional<EntryRefusal> checkAnswers(std::span<const std::string> lines, ProgramState& state,
                                         bool decimalComma = false);

// Where the entry's questions stand, for writing them again in another language.
std::vector<PlacedText> entryTexts();

}  // namespace ondaviva
