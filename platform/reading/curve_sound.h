#pragma once

// The curve heard: short tones whose pitch follows the value at the cursor
// (one timbre for each sinusoid), a tick where the curve crossed zero and a
// mark at a peak, for a move of the cross cursor or for the whole window
// played in about two seconds. Pure: the window's audio and the page's
// WebAudio play the notes as they are given here.
#include <vector>

#include "platform/devices/shown_samples.h"

namespace ondaviva {

struct CurveNote {
    enum class Voice { First, Second, Tick, Mark };
    Voice voice = Voice::First;
    double startMs = 0;  // from the moment the notes are handed over
    double lengthMs = 0;
    double hz = 0;
    bool operator==(const CurveNote&) const = default;
};

// The pitches span two octaves, the lowest value of the screen's range at
// the bottom, the highest at the top.
inline constexpr double kLowestHz = 220, kHighestHz = 880;
inline constexpr double kToneMs = 120;         // one move's tone
inline constexpr double kWholeWindowMs = 2000;  // the whole window played
inline constexpr double kTickHz = 2000, kTickMs = 8;
inline constexpr double kMarkHz = 1320, kMarkMs = 40;

// The pitch of value on a screen whose values run from -range to range.
double curvePitch(double value, double range);

// The notes of a move from sample before to sample after: the tone of the
// sample reached, a tick when the move crossed zero and a mark when it
// reached or went past a peak.
std::vector<CurveNote> moveNotes(const ShownSamples& shown, int before, int after);
// Every sample of the window in turn, in about kWholeWindowMs.
std::vector<CurveNote> windowNotes(const ShownSamples& shown);

}  // namespace ondaviva
