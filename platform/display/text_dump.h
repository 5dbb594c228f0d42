#pragma once

#include <string>

namespace ondaviva {

class Console;

// The text screen as text: 25 rows of the 80 cells' characters (CP437
// decoded to UTF-8), a row "--", 25 rows of 160 hex digits (per cell the
// background digit, then the foreground digit), then "cursor X Y" (screen
// column and row, from 1) and "window X1 Y1 X2 Y2". Every row ends in '\n'.
std::string textDump(const Console& console);

}  // namespace ondaviva
