// "Virgola decimale": numbers as students write them, a comma typed in a
// number taken as its decimal point, in the dialogue and in "Parametri"
// alike. Off unless chosen; the choice is remembered. In shell.html:
// input#decimal-comma.
const DECIMAL_COMMA_KEY = 'ondaviva.decimalComma';

class DecimalComma {
  constructor({ document, bridge, settings, panel }) {
    this.box = document.getElementById('decimal-comma');
    this.bridge = bridge;
    this.settings = settings;
    this.panel = panel;
  }

  // The module and the panel told; the panel's answers checked again, as a
  // comma in them is now taken or refused.
  use(on) {
    this.bridge.decimalComma(on);
    this.panel.useDecimalComma(on);
  }

  start() {
    if (!this.box) return;
    this.settings.keepBox(this.box, DECIMAL_COMMA_KEY, (on) => this.use(on));
    this.use(this.box.checked);
  }
}
