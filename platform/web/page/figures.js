// The page's figures and samples, in a row "Figure…" shows: "Salva SVG" and
// "Salva PDF" save the screen on show as a vector figure, "Salva CSV" the
// samples of the last graph screen shown, each the same file the runner
// writes for the same keys (the CSV with the decimal comma, suggested in
// the languages that write one, and with a byte order mark when chosen);
// "Colori per la stampa" shows and saves every picture in the colours for
// white paper, and the PNG's enlargement makes Salva PNG's pixels squares
// of 2 to 8 (all kept for the next visits). Every file is named for the
// screen and its sinusoids ("ondaviva_y_10_314.16_30.svg").
const PRINT_THEME_KEY = 'ondaviva.printTheme';
const FIGURES_ROW_KEY = 'ondaviva.figuresShown';
const CSV_COMMA_KEY = 'ondaviva.csvDecimalComma';
const CSV_BOM_KEY = 'ondaviva.csvByteOrderMark';
const PNG_SCALE_KEY = 'ondaviva.pngScale';
const FIGURE_KINDS = {
  svg: { kind: 0, type: 'image/svg+xml', name: 'ondaviva.svg' },
  pdf: { kind: 1, type: 'application/pdf', name: 'ondaviva.pdf' },
  csv: { kind: 2, type: 'text/csv;charset=utf-8', name: 'ondaviva-campioni.csv' },
};

// A file's name with what it shows put before its extension:
// ("ondaviva.svg", "_y_1_2_3") -> "ondaviva_y_1_2_3.svg".
function nameWith(name, suffix) {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? name + suffix : name.slice(0, dot) + suffix + name.slice(dot);
}

// Whether a language writes a decimal comma, from how it writes one half
// (the message "0,5" in its catalogue).
const HALF_MESSAGE = '0,5';
function writesDecimalComma(half) {
  return half.indexOf(',') >= 0;
}

// A remembered enlargement of the PNG: a whole number from 1 to 8, else 1.
function pngScaleOf(value) {
  const n = Number(value);
  return Number.isInteger(n) && n >= 1 && n <= 8 ? n : 1;
}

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
  // theme: the screen's colours (ScreenTheme), which the print colours choose.
  constructor({ document, bridge, settings, texts, fit, notice, theme }) {
    this.document = document;
    this.bridge = bridge;
    this.theme = theme;
    this.settings = settings;
    this.texts = texts;
    this.fit = fit;
    this.notice = notice; // notice(msgid): a message in the page's notice
    texts.want(HALF_MESSAGE);
  }
  // The name of a saved file: in the page's language where it has one,
  // with the sinusoids of the screen on show (samples: of the last graph
  // screen's samples).
  fileName(name, samples) {
    return nameWith(this.texts.text(name), this.bridge.fileSuffix(samples));
  }
  checked(id) {
    const box = this.document.getElementById(id);
    return Boolean(box && box.checked);
  }
  // How many times Salva PNG enlarges the picture.
  pngScale() {
    const select = this.document.getElementById('png-scale');
    return select ? pngScaleOf(select.value) : 1;
  }
  save(what) {
    const k = FIGURE_KINDS[what];
    const csv = what === 'csv';
    const kind = csv ? k.kind + (this.checked('csv-comma') ? 1 : 0) + (this.checked('csv-bom') ? 2 : 0) : k.kind;
    const bytes = this.bridge.figure(kind);
    if (!bytes) {
      this.notice('Non ci sono ancora campioni da salvare: Salva CSV salva quelli dell\'ultimo grafico mostrato.');
      return;
    }
    download(this.document, new Blob([bytes], { type: k.type }), this.fileName(k.name, csv));
  }
  // The decimal comma follows the language until it is chosen by hand.
  suggestDecimalComma() {
    const box = this.document.getElementById('csv-comma');
    if (!box || this.settings.get(CSV_COMMA_KEY) !== null) return;
    box.checked = writesDecimalComma(this.texts.text(HALF_MESSAGE));
  }
  // A box remembered for the next visits.
  keepBox(id, key) {
    const box = this.document.getElementById(id);
    if (!box) return;
    if (this.settings.get(key) !== null) box.checked = this.settings.flag(key);
    box.addEventListener('change', () => this.settings.setFlag(key, box.checked));
  }
  setPrintTheme(on) { this.theme.setPrint(on); }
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
    this.keepBox('csv-comma', CSV_COMMA_KEY);
    this.keepBox('csv-bom', CSV_BOM_KEY);
    this.suggestDecimalComma();
    const scale = this.document.getElementById('png-scale');
    if (scale) {
      scale.value = String(pngScaleOf(this.settings.get(PNG_SCALE_KEY)));
      scale.addEventListener('change', () => this.settings.set(PNG_SCALE_KEY, String(this.pngScale())));
    }
    const themeBox = this.document.getElementById('print-theme');
    if (!themeBox) return;
    this.settings.keepBox(themeBox, PRINT_THEME_KEY, (on) => this.setPrintTheme(on));
    this.setPrintTheme(themeBox.checked);
  }
}
