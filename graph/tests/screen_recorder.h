#pragma once

// A graph screen's surroundings for tests: the graphics, speaker and console
// calls go into one trace in the runner's format, and keys come from a queue
// (an empty queue ends the run, so a test can never hang). The surface
// underneath draws nothing and measures every character 6 pixels wide; or,
// with Underneath::Drawing, it is the graphics every program draws on, with
// the stroked font of the build's font folder, so that a screen's trace is
// the runner's line for line (the golden traces).
#include <deque>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graph/plot_scale.h"
#include "platform/devices/console.h"
#include "platform/devices/graphics.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/platform.h"
#include "platform/devices/program_exit.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/speaker.h"
#include "platform/devices/tests/silent_speaker.h"
#include "platform/devices/tests/test_graphics.h"
#include "platform/trace/trace_log.h"
#include "platform/trace/tracing_console.h"
#include "platform/trace/tracing_graphics.h"
#include "platform/trace/tracing_speaker.h"

namespace ondaviva::testing {

class QueueKeyboard final : public Keyboard {
public:
    std::deque<KeyEvent> keys;
    KeyEvent waitKey() override {
        if (keys.empty()) throw ProgramExit{3};
        KeyEvent k = keys.front();
        keys.pop_front();
        return k;
    }
    bool breakPending() override { return false; }
    void flush() override { keys.clear(); }
};

enum class Underneath { Blank, Drawing };

struct ScreenRecorder {
    explicit ScreenRecorder(Underneath underneath = Underneath::Blank)
        : drawing(underneath == Underneath::Drawing ? std::make_unique<SoftwareGraphics>(
                                                          console, SoftwareGraphics::Options{})
                                                    : nullptr) {}

    std::ostringstream out;
    TraceLog log{out};
    QueueKeyboard keyboard;
    Console console{keyboard};
    BlankGraphics blank;
    std::unique_ptr<SoftwareGraphics> drawing;
    TracingGraphics graphics{drawing ? static_cast<Graphics&>(*drawing) : blank, log};
    SilentSpeaker silent;
    TracingSpeaker speaker{silent, log};
    TracingConsole reads{console, log};
    Platform platform{console, graphics, speaker};

    void typeKeys(std::initializer_list<KeyEvent> keys) {
        keyboard.keys.insert(keyboard.keys.end(), keys);
    }
    // The trace so far, one entry per line; clears it.
    std::vector<std::string> take() {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        out.str("");
        return lines;
    }
};

inline const KeyEvent kLeft = KeyEvent::extended(75), kRight = KeyEvent::extended(77);
inline const KeyEvent kUp = KeyEvent::extended(72), kDown = KeyEvent::extended(80);
inline const KeyEvent kEsc = KeyEvent::character(27);

// Lines of a trace that start with the given name and a blank.
inline std::vector<std::string> callsNamed(const std::vector<std::string>& trace,
                                           const std::string& name) {
    std::vector<std::string> out;
    for (const auto& l : trace)
        if (l == name || l.rfind(name + " ", 0) == 0) out.push_back(l);
    return out;
}

// A scale with the given ranges and N samples evenly over the time range.
inline PlotScale scaleWithRanges(double tLow, double tHigh, double vLow, double vHigh) {
    PlotScale s;
    s.timeLow = tLow;
    s.timeHigh = tHigh;
    s.valueLow = vLow;
    s.valueHigh = vHigh;
    s.timeStep = niceStep(tLow, tHigh);
    s.valueStep = niceStep(vLow, vHigh);
    s.timeZeroX = timeToX(s, 0);
    s.valueZeroY = valueToY(s, 0);
    return s;
}

}  // namespace ondaviva::testing
