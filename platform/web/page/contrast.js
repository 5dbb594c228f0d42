// The colours of the screen and of the page. The screen (and every picture
// saved of it) takes the print colours while "Colori per la stampa" is
// chosen, else the high-contrast colours while "Contrasto alto" is, else
// the program's own. "Contrasto alto" also gives the page's own controls
// and texts their high-contrast style (html[data-contrast]); both choices
// are remembered. Until the user makes the "Contrasto alto" choice either
// way, the system's own asks for it: more contrast, or its forced colours
// (which leave the screen's pixels as they are), followed as they change.
const CONTRAST_KEY = 'ondaviva.contrast';
const SYSTEM_CONTRAST = ['(prefers-contrast: more)', '(forced-colors: active)'];

// The theme the screen shows for the choices made.
function screenThemeOf(print, contrast) {
  return print ? 'print' : contrast ? 'contrast' : 'standard';
}

class ScreenTheme {
  constructor({ bridge, document }) {
    this.bridge = bridge;
    this.root = document.documentElement;
    this.print = false;
    this.contrast = false;
  }
  name() { return screenThemeOf(this.print, this.contrast); }
  show() {
    const name = this.name();
    this.bridge.theme(name);
    this.root.dataset.theme = name;
  }
  setPrint(on) {
    this.print = on;
    this.show();
  }
  setContrast(on) {
    this.contrast = on;
    this.show();
  }
  // work() done with the screen in theme name for a moment (a print),
  // then the theme chosen again.
  during(name, work) {
    const shown = this.name();
    if (name === shown) return work();
    this.bridge.theme(name);
    try {
      return work();
    } finally {
      this.bridge.theme(shown);
    }
  }
}

class HighContrast {
  constructor({ document, settings, theme }) {
    this.document = document;
    this.window = document.defaultView;
    this.settings = settings;
    this.theme = theme;
    this.box = document.getElementById('high-contrast');
  }
  set(on) {
    if (on) this.document.documentElement.dataset.contrast = 'high';
    else delete this.document.documentElement.dataset.contrast;
    this.theme.setContrast(on);
  }
  // Whether the user has made the choice, on this visit or an earlier one.
  chosen() { return this.settings.get(CONTRAST_KEY) !== null; }
  // The box shows what the system asks for, now and as that changes, until
  // the user's own choice.
  followSystem() {
    if (!this.window || !this.window.matchMedia) return;
    const asks = SYSTEM_CONTRAST.map((query) => this.window.matchMedia(query));
    const asked = () => asks.some((query) => query.matches);
    for (const query of asks) {
      query.addEventListener('change', () => {
        if (this.chosen() || asked() === this.box.checked) return;
        this.box.checked = asked();
        this.set(this.box.checked);
      });
    }
    this.box.checked = asked();
  }
  start() {
    if (!this.box) return;
    this.settings.keepBox(this.box, CONTRAST_KEY, (on) => this.set(on));
    if (!this.chosen()) this.followSystem();
    this.set(this.box.checked);
  }
}
