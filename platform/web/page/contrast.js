// The colours of the screen and of the page. The screen (and every picture
// saved of it) takes the print colours while "Colori per la stampa" is
// chosen, else the high-contrast colours while "Contrasto alto" is, else
// the program's own. "Contrasto alto" also gives the page's own controls
// and texts their high-contrast style (html[data-contrast]); both choices
// are remembered.
const CONTRAST_KEY = 'ondaviva.contrast';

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
    this.settings = settings;
    this.theme = theme;
    this.box = document.getElementById('high-contrast');
  }
  set(on) {
    if (on) this.document.documentElement.dataset.contrast = 'high';
    else delete this.document.documentElement.dataset.contrast;
    this.theme.setContrast(on);
  }
  start() {
    if (!this.box) return;
    this.settings.keepBox(this.box, CONTRAST_KEY, (on) => this.set(on));
    this.set(this.box.checked);
  }
}
