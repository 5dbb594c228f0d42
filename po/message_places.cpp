#include "po/message_places.h"

#include <algorithm>

#include "dialogue/parameter_entry.h"
#include "dialogue/title_screen.h"
#include "model/numeric_text.h"

namespace ondaviva {

std::vector<MessagePlace> messagePlaces(const StrokedWidth& strokedWidth) {
    using Unit = MessagePlace::Unit;
    std::vector<MessagePlace> out;
    // The text screen's texts where the dialogue writes them: the header's
    // department as wide as the Italian (it ends in column 79), the title
    // paragraph's lines up to column 79 (column 80 stays unwritten), the
    // questions leaving 20 of the row's 80 columns for the typed answer.
    constexpr int kLastColumn = 79, kColumns = 80, kAnswerRoom = 20;
    for (const PlacedText& t : titleScreenTexts())
        out.push_back({t.msgid, Unit::Columns, t.endsAtColumn ? 19 : kLastColumn - t.column + 1});
    for (const PlacedText& t : entryTexts())
        out.push_back({t.msgid, Unit::Columns, kColumns + 1 - t.column - kAnswerRoom});
    out.push_back({"Vuoi continuare ? (S/N) : ", Unit::Columns, kColumns + 1 - 2 - kAnswerRoom});  // from column 2
    out.push_back({"Graphics error: graphics not initialized (use initgraph)", Unit::Columns, 79});
    // Over the time panel, in either theme.
    out.push_back({"y1(gialla) , y2(blue)", Unit::Pixels, 369});
    out.push_back({"y1(rossa) , y2(blu tratteggiata)", Unit::Pixels, 369});
    // Between an axis label and its step, in either caption: the room left
    // by the widest step the exponent form of width 10 writes.
    const std::string step = formatReal(-1.0e-3, 10) + ")";
    out.push_back({", (scala 1:", Unit::Pixels,
                   std::min(369 - strokedWidth("t [s]" + step),     // under the time panel
                            235 - strokedWidth("y1,y2" + step))});  // upright beside it
    out.push_back({"reale", Unit::Pixels, 46});  // from x = 230 to the readout panel
    out.push_back({"immag", Unit::Pixels, 46});  // beside the axis
    out.push_back({"Rappresentazione istantanea :", Unit::Pixels, 359});  // from x = 280
    out.push_back({"Rappres. vettoriale sul piano di Gauss :", Unit::Pixels, 359});
    return out;
}

}  // namespace ondaviva
