#include "platform/web/page_bridge.h"

#include <emscripten.h>

// The page's bridge (platform/web/page/bridge.js) installs
// Module.ondavivaPage before the program starts; every call goes to it, the
// strings as pointers the bridge reads.
EM_JS(void, ondaviva_page_present, (const void* pixels, int x, int y, int w, int h), {
    Module.ondavivaPage.present(pixels, x, y, w, h);
});
EM_ASYNC_JS(void, ondaviva_page_wait, (int ms, int forKey), {
    await Module.ondavivaPage.wait(ms, forKey !== 0);
});
EM_ASYNC_JS(void, ondaviva_page_frame, (), { await Module.ondavivaPage.frame(); });
EM_JS(void, ondaviva_page_wake, (int forKey), { Module.ondavivaPage.wake(forKey !== 0); });
EM_JS(void, ondaviva_page_tone_start, (int hz), { Module.ondavivaPage.toneStart(hz); });
EM_JS(void, ondaviva_page_tone_stop, (), { Module.ondavivaPage.toneStop(); });
EM_JS(void, ondaviva_page_ended, (int code), { Module.ondavivaPage.ended(code); });
EM_JS(void, ondaviva_page_script_refused, (const char* message), {
    Module.ondavivaPage.scriptRefused(message);
});

namespace ondaviva::page {

void present(const std::uint32_t* pixels, int x, int y, int width, int height) {
    ondaviva_page_present(pixels, x, y, width, height);
}
void wait(int ms, bool forKey) {
    ondaviva_page_wait(ms, forKey ? 1 : 0);
}
void frame() {
    ondaviva_page_frame();
}
void wake(bool forKey) {
    ondaviva_page_wake(forKey ? 1 : 0);
}
double now() {
    return emscripten_get_now();
}
void toneStart(int hz) {
    ondaviva_page_tone_start(hz);
}
void toneStop() {
    ondaviva_page_tone_stop();
}
void ended(int code) {
    ondaviva_page_ended(code);
}
void scriptRefused(const char* message) {
    ondaviva_page_script_refused(message);
}

}  // namespace ondaviva::page
