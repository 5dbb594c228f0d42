#pragma once

#include <span>

namespace ondaviva {

class Console;

// A text of the dialogue where it stands on the text screen: from column of
// screen row (both from 1), or ending in column when endsAtColumn.
struct PlacedText {
    int screenRow;
    int column;
    const char* msgid;
    bool endsAtColumn = false;
};

// Writes each of texts that the screen shows (in any language used so far)
// again at its place, in the language now in use. What follows a text on
// its row (a typed answer, the cursor of one being typed) moves with the
// text's end; the console's window, cursor and colours stay as they were.
void relabelTextScreen(Console& console, std::span<const PlacedText> texts);

}  // namespace ondaviva
