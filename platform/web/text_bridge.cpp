#include "platform/web/text_bridge.h"

#include <emscripten.h>

// The page's bridge (platform/web/page/bridge.js) installs
// Module.ondavivaText and reads the strings; a page without it takes no
// reading.
EM_JS(void, ondaviva_text_begin,
      (int graphics, int cursorColumn, int cursorRow, int askedColumn, int askedRow, int refused), {
    if (Module.ondavivaText)
        Module.ondavivaText.begin(graphics, cursorColumn, cursorRow, askedColumn, askedRow, refused);
});
EM_JS(void, ondaviva_text_line, (int area, int x, int y, const char* text), {
    if (Module.ondavivaText) Module.ondavivaText.line(area, x, y, text);
});
EM_JS(void, ondaviva_text_end, (const char* announcement, int everyMs, const char* reason, const char* summary), {
    if (Module.ondavivaText) Module.ondavivaText.end(announcement, everyMs, reason, summary);
});

namespace ondaviva::page {

void screenText(const ScreenReading& reading, const Announcement& announcement,
                const std::string& summary) {
    ondaviva_text_begin(reading.graphics ? 1 : 0, reading.cursorColumn, reading.cursorRow,
                        reading.askedColumn, reading.askedRow, reading.refused ? 1 : 0);
    for (const ScreenReading::Line& line : reading.lines)
        ondaviva_text_line(line.area, line.x, line.y, line.text.c_str());
    // The refusal's own words are the page's, in the page's language; its
    // reason (empty: none known) comes apart, for the page to show too.
    ondaviva_text_end(announcement.text.c_str(), static_cast<int>(AnnouncementPacer::kEveryMs),
                      announcement.reason.c_str(), summary.c_str());
}

}  // namespace ondaviva::page
