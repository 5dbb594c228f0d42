#pragma once

// Positions, colours and drawing settings of the graph screens, in one place.
// Pixel coordinates of the 640x480 surface, corners inclusive.
namespace ondaviva::layout {

// Colour numbers.
inline constexpr int kBlack = 0, kRed = 4, kCyan = 3, kMagenta = 5, kLightGrey = 7;
inline constexpr int kLightBlue = 9, kLightRed = 12, kYellow = 14, kWhite = 15;

// Drawing settings as the graphics services take them.
inline constexpr int kVgaDriver = 9, kVgaHighMode = 2;
inline constexpr int kSolidLine = 0, kThinLine = 1, kThickLine = 3;
inline constexpr int kEmptyFill = 0, kSolidFill = 1;
inline constexpr int kSmallFont = 2, kHorizontal = 0, kVertical = 1, kFontSize = 0;

// Time panel and its pixel spans.
inline constexpr int kTimeLeft = 260, kTimeTop = 25, kTimeRight = 629, kTimeBottom = 260;
inline constexpr double kTimeSpanX = 369, kTimeSpanY = -235;

// Captions of the time panel.
inline constexpr double kCaptionCentreX = 444.5;  // middle of columns 260 and 629
inline constexpr double kCaptionCentreY = 142.5;  // middle of rows 25 and 260
inline constexpr int kTitleRow = 13, kTimeCaptionRow = 270, kValueCaptionColumn = 258;
inline constexpr const char* kScaleOpen = ", (scala 1:";  // label, this, step, close
inline constexpr const char* kScaleClose = ")";
inline constexpr int kStepWidth = 10;        // exponent form of the scale steps
inline constexpr unsigned kTextLimit = 255;  // longest caption the screen keeps

// Angle panel (cleared area and drawing columns) and Gauss panel.
inline constexpr int kAngleClearRight = 245, kAngleClearBottom = 265;
inline constexpr int kPlaneRight = 240;
inline constexpr double kPlaneSpanX = 240;
inline constexpr int kGaussTop = 267, kGaussBottom = 479;
inline constexpr double kGaussSpanY = -212;
inline constexpr int kTipRadius = 5;

// Gauss plane decorations.
inline constexpr int kArrowBack = 5, kArrowSide = 3;  // axis arrowheads
inline constexpr int kArcStart = 20, kArcEnd = 41;    // degrees, counter-clockwise
inline constexpr double kArcArrowFraction = 0.75;
inline constexpr int kArcArrowDx = 10, kArcArrowDy = 5, kArcArrowDown = 10;
inline constexpr int kRealLabelColumn = 230, kRealLabelRise = 10, kImagLabelShift = 5;
inline constexpr int kOmegaLabelDx = 15, kOmegaLabelDy = 5;
inline constexpr double kVectorShrink = 1.2;  // drawn vector = peak / 1.2

// Readout panel: the red bar reaches past the surface and is clipped there.
inline constexpr int kReadoutLeft = 277, kReadoutTop = 285, kReadoutRight = 640;
inline constexpr int kReadoutBottom = 605, kReadoutColumn = 280;
inline constexpr int kReadoutWidth = 9;  // exponent form of the readouts
inline constexpr double kEffectiveDivisor = 1.414;

// Cross cursor: a 21x21 saved square around a cross of 19 pixels each way.
inline constexpr int kCursorHalf = 10, kCursorArm = 9;

// Keys as readkey gives them, and the beep.
inline constexpr int kKeyEsc = 27, kKeyUp = 72, kKeyLeft = 75, kKeyRight = 77, kKeyDown = 80;
inline constexpr int kBeepHz = 220, kBeepMs = 400, kMovePauseMs = 1;

// Degrees to radians on the panels (3.142, not pi), in the order alpha*3.142/180.
inline double panelRadians(double degrees) {
    return degrees * 3.142 / 180;
}

}  // namespace ondaviva::layout
