#pragma once

// Hands a reading of the screen to the page's text layer
// (platform/web/page/text_layer.js), which shows it to screen readers and
// announces what changed; on a graph screen the figure's summary stands
// there too.
#include "platform/reading/announcement.h"
#include "platform/reading/screen_text.h"

namespace ondaviva::page {

void screenText(const ScreenReading& reading, const Announcement& announcement,
                const std::string& summary);

}  // namespace ondaviva::page
