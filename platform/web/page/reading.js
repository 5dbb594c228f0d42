// How the screen is read to a listener, and the figure described on
// request: "Descrizione" announces what the graph screen on show shows (a
// short summary, then the details); "Risposte brevi" has a move of the
// cross cursor answered with the values alone; "Cifre dello schermo" gives
// the layer, the announcements and the voice the screen's own strings,
// exact, for a braille display, instead of numbers as speech reads them.
// "Descrizione" stands beside the program's keys; the two choices, off until
// made and then remembered, are in the Parametri panel.
const SCREEN_DIGITS_KEY = 'ondaviva.cifreDelloSchermo';
const BRIEF_RESPONSES_KEY = 'ondaviva.risposteBrevi';
const NOTHING_TO_DESCRIBE = 'Nessun grafico sullo schermo da descrivere.';

class Reading {
  // announce(text): said as the screen's news is.
  constructor({ document, bridge, settings, texts, announce }) {
    this.bridge = bridge;
    this.settings = settings;
    this.texts = texts;
    this.announce = announce;
    this.describeButton = document.getElementById('describe');
    this.screenDigits = document.getElementById('screen-digits');
    this.briefResponses = document.getElementById('brief-responses');
  }

  // The choices as the boxes show them, to the program.
  apply() {
    this.bridge.reading(this.screenDigits.checked, this.briefResponses.checked);
  }
  describe() {
    const description = this.bridge.describe();
    this.announce(description || this.texts.text(NOTHING_TO_DESCRIBE));
  }

  // Before the first run, so that it reads the screen as chosen.
  start() {
    this.settings.keepBox(this.screenDigits, SCREEN_DIGITS_KEY, () => this.apply());
    this.settings.keepBox(this.briefResponses, BRIEF_RESPONSES_KEY, () => this.apply());
    this.apply();
    this.describeButton.addEventListener('click', () => this.describe());
  }
}
