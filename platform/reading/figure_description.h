#pragma once

// What a sighted student sees of a graph screen at a glance, in words: the
// figure's description (a short summary, then its details) and the
// response to each move of the cross cursor, in the language on show,
// computed from what the screen shows (its sinusoids and samples) and where
// the cursor stands. The page and the window's voice say the same words.
#include <string>

#include "platform/devices/shown_samples.h"

namespace ondaviva {

// alpha1 - alpha2 in degrees brought into (-180, 180]: positive when y1 leads.
double phaseDifference(double alpha1, double alpha2);
// "y1 in anticipo su y2 di 90 gradi", "y1 e y2 in fase", ...
std::string phaseRelation(double difference);

struct FigureDescription {
    std::string summary;  // said when the screen opens
    std::string details;  // said after the summary on request
};

// The description of the screen showing shown, its cursor on sample cursor.
FigureDescription describeFigure(const ShownSamples& shown, int cursor);

// How the cursor reached its sample.
enum class CursorMove { Left, Right, Other };
enum class ResponseLevel { Brief, Full };

// The time and the values at sample index, to the digits the screen shows.
std::string cursorValues(const ShownSamples& shown, int index);
// What the move from sample before to sample after passed: rising or
// falling, a peak or a zero crossing on the way, the start or the end of the
// graph where a move was refused there (the program beeps).
std::string moveDetails(const ShownSamples& shown, int before, int after, CursorMove move);
// The response to a move: the values, and at the full level its details.
std::string moveResponse(const ShownSamples& shown, int before, int after, CursorMove move,
                         ResponseLevel level);

}  // namespace ondaviva
