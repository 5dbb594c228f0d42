#pragma once

namespace ondaviva {

// The text screen's cursor blinks while the program waits for a key: shown
// and hidden for this long each, in the window and in the page alike.
inline constexpr int kCursorBlinkMs = 270;

}  // namespace ondaviva
