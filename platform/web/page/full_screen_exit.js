// Leaving the full screen: a control over the picture that shows when the
// pointer moves or the screen is tapped (and goes after a while without),
// for a mouse or a finger; and Esc, held to leave it (the browser hands a
// short press to the page, the program's key, while a held one leaves the
// full screen): a press is sent on only when it is let go in full screen,
// so the Esc that leaves and its repeats never reach the program. A held
// arrow still repeats.
const EXIT_SHOWN_MS = 2500;

class FullScreenExit {
  // sendKey(name): a key press for the program.
  constructor({ document, window, sendKey }) {
    this.document = document;
    this.window = window;
    this.sendKey = sendKey;
    this.picture = document.getElementById('picture');
    this.button = document.getElementById('leave-fullscreen');
    this.timer = 0;
    this.escHeld = false; // an Esc pressed in full screen, not yet let go
  }
  fullScreen() { return this.document.fullscreenElement === this.picture; }
  showButton() {
    if (!this.fullScreen()) return;
    this.button.hidden = false;
    this.window.clearTimeout(this.timer);
    this.timer = this.window.setTimeout(() => { this.button.hidden = true; }, EXIT_SHOWN_MS);
  }
  start() {
    const document = this.document;
    this.button.addEventListener('click', () => {
      if (this.fullScreen()) document.exitFullscreen();
    });
    for (const type of ['pointermove', 'pointerdown'])
      this.picture.addEventListener(type, () => this.showButton());
    document.addEventListener('fullscreenchange', () => {
      this.escHeld = false;
      this.window.clearTimeout(this.timer);
      this.button.hidden = true;
      if (this.fullScreen()) this.showButton();
    });
    // Before the page's own handlers hear it.
    document.addEventListener('keydown', (e) => {
      if (e.key !== 'Escape' || !this.fullScreen()) return;
      if (!e.repeat) this.escHeld = true;
      e.preventDefault();
      e.stopImmediatePropagation();
    }, true);
    document.addEventListener('keyup', (e) => {
      if (e.key !== 'Escape' || !this.escHeld) return;
      this.escHeld = false;
      if (this.fullScreen()) this.sendKey('Escape');
    }, true);
  }
}
