// The keypad: the keys of the dialogue as buttons on the page (digits,
// point, minus, E, Backspace, Invio, the continue question's two answers,
// the arrows), for a whiteboard or a touch screen with no system keyboard.
// It shows by choice (the Tastierino control, remembered), and by itself on
// a touch screen where a tap on the screen brings up no system keyboard. Its
// keys go to the program as the keyboard's do.
const KEYPAD_KEY = 'ondaviva.keypad';
// How long a system keyboard may take to come up after the tap.
const SYSTEM_KEYBOARD_MS = 800;
const CONTINUE_QUESTION = 'Vuoi continuare ? (S/N) : ';

// The pair of answers the continue question shows in its language, as
// [yes, no]: "(S/N)", "(D/N)", "(P/J)", "(Т/Н)"; S and N where it shows none.
function answerPair(question) {
  const pair = /\(([^\s/()])\/([^\s/()])\)/.exec(question || '');
  return pair ? [pair[1], pair[2]] : ['S', 'N'];
}

class Keypad {
  constructor({ document, window, settings, typing, texts, fit }) {
    this.document = document;
    this.texts = texts;
    this.window = window;
    this.settings = settings;
    this.typing = typing;
    this.fit = fit;
    this.pad = document.getElementById('keypad');
    this.toggle = document.getElementById('keypad-toggle');
    this.canvas = document.getElementById('screen');
    texts.want(CONTINUE_QUESTION);
  }
  shown() { return !this.pad.hidden; }
  show(on, remember) {
    this.pad.hidden = !on;
    this.toggle.setAttribute('aria-pressed', on ? 'true' : 'false');
    if (remember) this.settings.setFlag(KEYPAD_KEY, on);
    this.fit();
  }
  // After a tap on the screen asked for the system keyboard: if the
  // visible part of the page has not shrunk for it, there is none.
  watchForSystemKeyboard() {
    const visual = this.window.visualViewport;
    if (this.shown() || !visual) return;
    const before = visual.height;
    this.window.setTimeout(() => {
      if (!this.shown() && this.document.activeElement === this.document.getElementById('typing') &&
          visual.height > before - 40) this.show(true, false);
    }, SYSTEM_KEYBOARD_MS);
  }
  // The answer keys type, and show, the letters of the language on show.
  showAnswers() {
    const letters = answerPair(this.texts.text(CONTINUE_QUESTION));
    ['yes', 'no'].forEach((answer, i) => {
      const button = this.pad.querySelector(`button[data-answer="${answer}"]`);
      if (!button) return;
      button.dataset.key = letters[i];
      button.textContent = letters[i];
    });
  }
  start() {
    this.showAnswers();
    const keys = this.pad.querySelectorAll('button[data-key]');
    keys.forEach((button, i) => this.typing.wireTouchKey(button, 100 + i, false));
    this.toggle.addEventListener('click', () => this.show(!this.shown(), true));
    this.canvas.addEventListener('pointerup', (e) => {
      if (e.pointerType === 'touch' || e.pointerType === 'pen') this.watchForSystemKeyboard();
    });
    this.show(this.settings.flag(KEYPAD_KEY), false);
  }
}
