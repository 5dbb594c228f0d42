// The line beside the screen that says why the answer just given was
// refused (in the page's language, as the program gave its reason); it goes
// once the question is answered or the screen changes. The canvas is the
// program's and shows nothing of it.
const REFUSAL_LINE = 'Risposta rifiutata: %s.';

class RefusalLine {
  constructor({ document, texts }) {
    this.texts = texts;
    this.line = document.getElementById('refusal');
    this.row = 0; // the question's row while the line shows
  }
  // Its room is kept when it shows nothing, so that nothing moves when it comes.
  shown() { return this.line.dataset.shown === '1'; }
  screenRead(reading) {
    if (reading.refused && reading.reason) {
      this.texts.show(this.line, REFUSAL_LINE, [reading.reason]);
      this.line.dataset.shown = '1';
      this.row = reading.askedRow;
    } else if (this.shown() && (reading.graphics || reading.askedRow !== this.row)) {
      delete this.line.dataset.shown;
    }
  }
}
