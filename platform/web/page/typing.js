// The keys typed or tapped on the page, handed to the program: the
// keyboard while the screen has the focus, the system's on-screen keyboard
// (it types into the hidden field #typing) and the on-screen keys.
const REPEAT_DELAY_MS = 400, REPEAT_EVERY_MS = 50; // a held on-screen key repeats

class Typing {
  // sendKey(name, ctrl, alt, source, repeat): true when the program took
  // it; sendText(text); unlock(): the user acted (the tone may sound);
  // fit(): the layout changed; pointerWalked(): the last press on the
  // canvas walked the cursor.
  constructor({ document, window, sendKey, sendText, unlock, fit, pointerWalked }) {
    this.document = document;
    this.window = window;
    this.sendKey = sendKey;
    this.sendText = sendText;
    this.unlock = unlock;
    this.fit = fit;
    this.pointerWalked = pointerWalked;
    this.canvas = document.getElementById('screen');
    this.field = document.getElementById('typing');
    this.hint = document.getElementById('tap-hint');
    this.sources = new KeySources();
  }
  screenFocused() {
    const focused = this.document.activeElement;
    return focused === this.canvas || focused === this.field;
  }
  onKeyDown(e) {
    this.unlock();
    const key = programKey(e, this.screenFocused());
    if (key && this.sendKey(key.name, key.breakKey, false, this.sources.of(e.code), e.repeat)) e.preventDefault();
  }
  // What the system keyboard types goes to the program (a composed word
  // once it is complete), and the field is emptied again. Enter and
  // Backspace there are the program's keys.
  onBeforeInput(e) {
    if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      this.sendKey('Enter', false, false, 0, false);
      e.preventDefault();
    } else if (e.inputType === 'deleteContentBackward' && !this.field.value) {
      this.sendKey('Backspace', false, false, 0, false);
      e.preventDefault();
    }
  }
  takeTyped() {
    const text = this.field.value;
    this.field.value = '';
    if (text) this.sendText(text);
  }
  // On a touch screen the page says how to bring up the system keyboard.
  touchScreen() {
    if (!this.hint.hidden) return;
    this.hint.hidden = false;
    this.fit();
  }
  touchScreenKnown() { return !this.hint.hidden; }
  showKeyboard() { this.field.focus({ preventScroll: true }); }
  focusScreen() { this.canvas.focus({ preventScroll: true }); }

  // An on-screen key: its press goes to the program (repeating while held,
  // with data-repeat); a tap also brings up the system keyboard, unless
  // the key belongs to a keypad that stands for it (bringsKeyboard false).
  // Its data-key is read at each press, so that a key can follow the
  // language on show (the keypad's answers).
  wireTouchKey(button, index, bringsKeyboard = true) {
    const source = 1000 + index;
    let timer = 0;
    const release = () => { clearTimeout(timer); timer = 0; };
    const repeat = () => {
      this.sendKey(button.dataset.key, false, false, source, true);
      timer = setTimeout(repeat, REPEAT_EVERY_MS);
    };
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      this.unlock();
      release();
      this.sendKey(button.dataset.key, false, false, source, false);
      if (button.dataset.repeat) timer = setTimeout(repeat, REPEAT_DELAY_MS);
      if (e.pointerType === 'touch' || e.pointerType === 'pen') this.touchScreen();
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(type, release);
    button.addEventListener('click', (e) => {
      // Enter or Space on the focused key: its own press.
      if (e.detail === 0) {
        this.sendKey(button.dataset.key, false, false, source, false);
        return;
      }
      // A tap brings up the system keyboard, after the press, which would
      // otherwise take the focus back.
      if (bringsKeyboard && this.touchScreenKnown()) this.showKeyboard();
    });
  }

  start() {
    const document = this.document, field = this.field, canvas = this.canvas;
    document.addEventListener('keydown', (e) => this.onKeyDown(e));
    field.addEventListener('beforeinput', (e) => this.onBeforeInput(e));
    field.addEventListener('input', (e) => { if (!e.isComposing) this.takeTyped(); });
    field.addEventListener('compositionend', () => this.takeTyped());
    for (const type of ['focus', 'blur']) {
      field.addEventListener(type, () => {
        document.getElementById('stage').classList.toggle('typing', type === 'focus');
        this.fit();
      });
    }
    canvas.addEventListener('pointerdown', (e) => {
      this.unlock();
      if (e.pointerType === 'touch' || e.pointerType === 'pen') this.touchScreen();
    });
    // A tap brings up the system keyboard for the typed answers (after the
    // press, which would otherwise take the focus back); a click gives the
    // screen the keyboard's focus.
    canvas.addEventListener('click', () => {
      if (this.touchScreenKnown() && !this.pointerWalked()) this.showKeyboard();
      else this.focusScreen();
    });
    document.querySelectorAll('#touch-keys button').forEach((button, i) => this.wireTouchKey(button, i));
    if (this.window.matchMedia('(pointer: coarse)').matches) this.touchScreen();
    // A mouse click on a control does its job and leaves the keyboard's
    // focus where it was (on the screen); Tab still reaches every control.
    document.addEventListener('mousedown', (e) => {
      const target = e.target;
      if (target.closest && target.closest('button, label, summary')) e.preventDefault();
      else if (target === document.body || target === document.documentElement ||
               target.id === 'stage' || target.id === 'controls') this.focusScreen();
    });
  }
}
