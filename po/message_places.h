#pragma once

#include <functional>
#include <string>
#include <vector>

// Where each text of the screens that the catalogues translate stands, and
// how much room a translation has there: the console columns of its row, or
// the pixels of the stroked font in its panel. The catalogue fit test checks
// every catalogue against it, and the build writes it to po/limits.tsv for
// the translator's check (tools/check-translation.py).
namespace ondaviva {

struct MessagePlace {
    enum class Unit { Columns, Pixels };
    std::string msgid;
    Unit unit;
    int room;
};

// The width of a UTF-8 text in the stroked font of the graph screens'
// captions, in pixels.
using StrokedWidth = std::function<int(const std::string&)>;

// Every placed text, in the order the screens show them. The caption's
// room depends on what stands around it, measured with strokedWidth.
std::vector<MessagePlace> messagePlaces(const StrokedWidth& strokedWidth);

}  // namespace ondaviva
