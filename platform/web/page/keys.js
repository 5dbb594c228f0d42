// Which key presses go to the program. The keys stay the browser's unless
// the screen has the focus (the canvas, or the field the system keyboard
// types into); and even then shortcuts with Ctrl, Alt or Meta (but
// Ctrl+Pause, Ctrl+Break), Tab and the browser's function keys. AltGr,
// which types characters, is no shortcut. The program then says which of
// the rest it takes.
const BROWSER_KEYS = new Set(['Tab', 'F5', 'F6', 'F11', 'F12']);

// e: the keydown event; screenFocused: the screen has the focus. Returns
// the key for the program ({ name, breakKey }), or null.
function programKey(e, screenFocused) {
  if (e.isComposing || !screenFocused || BROWSER_KEYS.has(e.key)) return null;
  const breakKey = e.ctrlKey && (e.key === 'Pause' || e.key === 'Cancel');
  const altGr = e.getModifierState('AltGraph') && e.key.length === 1;
  if (!breakKey && !altGr && (e.ctrlKey || e.altKey || e.metaKey)) return null;
  return { name: e.key, breakKey };
}

// Numbers for the physical keys (KeyboardEvent.code), so that the program
// tells a key held down from another pressed: 0 for none.
class KeySources {
  constructor() {
    this.numbers = new Map();
  }
  of(code) {
    if (!code) return 0;
    if (!this.numbers.has(code)) this.numbers.set(code, this.numbers.size + 1);
    return this.numbers.get(code);
  }
}
