#pragma once

// Without a window nobody sees the text screen, but the last words of a run
// (the graphics error, the "^C" of Ctrl-Break) must still reach the user. A
// mark remembers the screen at the moment the run could not go on; what the
// program wrote after it is then read back from the cells.
#include <array>
#include <string>
#include <vector>

#include "platform/console.h"

namespace ondaviva {

class ScreenMark {
public:
    void set(const Console& console);
    bool isSet() const { return set_; }
    // The text written at and after the mark, CP437, one entry per screen
    // row from the mark's row to the cursor's row, trailing blanks removed
    // (so after a final line end the last entry is empty).
    std::vector<std::string> linesWrittenSince(const Console& console) const;

private:
    int scrolledBy(const Console& console) const;

    bool set_ = false;
    std::array<Console::Cell, Console::kColumns * Console::kRows> cells_{};
    Console::Window window_{};
    int column_ = 1;
    int row_ = 1;
};

}  // namespace ondaviva
