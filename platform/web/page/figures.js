// The page's figures and samples, in a row "Figure…" shows: "Salva SVG" and
// "Salva PDF" save the screen on show as a vector figure, "Salva CSV" the
// samples of the last graph screen shown, each the same file the runner
// writes for the same keys; "Colori per la stampa" shows and saves every
// picture in the colours for white paper (kept for the next visits).
const PRINT_THEME_KEY = 'ondaviva.printTheme';
const FIGURES_ROW_KEY = 'ondaviva.figuresShown';
const FIGURE_KINDS = {
  svg: { kind: 0, type: 'image/svg+xml', name: 'ondaviva.svg' },
  pdf: { kind: 1, type: 'application/pdf', name: 'ondaviva.pdf' },
  csv: { kind: 2, type: 'text/csv;charset=utf-8', name: 'ondaviva-campioni.csv' },
};

// Offers a file to the browser's downloads under the given name.
function download(document, blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

class Figures {
  constructor({ document, bridge, settings, texts, fit, notice }) {
    this.document = document;
    this.bridge = bridge;
    this.settings = settings;
    this.texts = texts;
    this.fit = fit;
    this.notice = notice; // notice(msgid): a message in the page's notice
  }
  save(what) {
    const k = FIGURE_KINDS[what];
    const bytes = this.bridge.figure(k.kind);
    if (!bytes) {
      this.notice('Non ci sono ancora campioni da salvare: Salva CSV salva quelli dell\'ultimo grafico mostrato.');
      return;
    }
    // The file's name in the page's language where it has one.
    download(this.document, new Blob([bytes], { type: k.type }), this.texts.text(k.name));
  }
  setPrintTheme(on) {
    this.bridge.theme(on);
    this.document.documentElement.dataset.theme = on ? 'print' : 'standard';
  }
  // "Figure…" shows and hides the row of the figures' controls; the row
  // stays as it was left for the next visits, so one click saves a figure.
  wireToggle() {
    const toggle = this.document.getElementById('figures');
    const bar = this.document.getElementById('figures-bar');
    if (!toggle || !bar) return;
    const show = (shown) => {
      bar.hidden = !shown;
      toggle.setAttribute('aria-expanded', String(shown));
      this.fit();
    };
    if (this.settings.flag(FIGURES_ROW_KEY)) show(true);
    toggle.addEventListener('click', () => {
      show(bar.hidden);
      this.settings.setFlag(FIGURES_ROW_KEY, !bar.hidden);
    });
  }
  start() {
    this.wireToggle();
    for (const what of Object.keys(FIGURE_KINDS)) {
      const button = this.document.getElementById('save-' + what);
      if (button) button.addEventListener('click', () => this.save(what));
    }
    const themeBox = this.document.getElementById('print-theme');
    if (!themeBox) return;
    themeBox.checked = this.settings.flag(PRINT_THEME_KEY);
    this.setPrintTheme(themeBox.checked);
    themeBox.addEventListener('change', () => {
      this.settings.setFlag(PRINT_THEME_KEY, themeBox.checked);
      this.setPrintTheme(themeBox.checked);
    });
  }
}
