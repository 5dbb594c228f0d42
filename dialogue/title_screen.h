#pragma once

#include <vector>

#include "dialogue/text_relabel.h"

namespace ondaviva {

class Console;

// Header bar on row 1, title and description in the body window (rows 2-25),
// which is left active, white on blue, cursor at body row 11.
void showTitleScreen(Console& console);

// Where the title screen's texts stand, for writing them again in another
// language.
std::vector<PlacedText> titleScreenTexts();

}  // namespace ondaviva
