// The page: the canvas, its controls, the keys, the tone and the runs of
// the program, put together. createPage is the page's one entry point: the
// bridge to the compiled module (bridge.js), the document, and the storage
// that keeps the user's choices (null: none).
const END_MESSAGES = {
  255: 'Il programma è stato interrotto. Per usarlo di nuovo premi «Ricomincia».',
  1: 'Il programma si è fermato: lo schermo grafico non si è potuto aprire. Per usarlo di nuovo premi «Ricomincia».',
};
const ENDED_MESSAGE = 'Il programma è terminato. Per usarlo di nuovo premi «Ricomincia».';

class Page {
  constructor({ bridge, document, storage, window }) {
    this.bridge = bridge;
    this.document = document;
    this.window = window;
    this.root = document.documentElement;
    this.settings = new Settings(storage);
    this.texts = new PageTexts(document, (msgids) => msgids);
    this.language = new Language({ bridge, document, settings: this.settings, texts: this.texts,
      location: window.location, history: window.history, navigator: window.navigator });
    this.screen = new Screen({ document, window, settings: this.settings, bridge });
    this.screen.refused = () => this.links.say('Lo schermo intero non è disponibile qui: una pagina che ' +
      'incorpora ondaviva deve permetterlo (allow="fullscreen").');
    const fit = () => this.screen.fit();
    // Opening a row of controls or a message leaves the picture and every
    // control where they are: it comes after them (web/shell.html) and the
    // page is not laid out again for it.
    const unmoved = () => {};
    this.tone = new Tone();
    this.waits = new Waits(document, window, (state) => this.setState(state));
    this.links = new Links({ document, window, bridge, texts: this.texts, fit: unmoved, settings: this.settings });
    this.screenTheme = new ScreenTheme({ bridge, document });
    this.highContrast = new HighContrast({ document, settings: this.settings, theme: this.screenTheme });
    this.figures = new Figures({ document, bridge, settings: this.settings, texts: this.texts, fit: unmoved,
      notice: (msgid) => this.notify(msgid), theme: this.screenTheme });
    // The CSV's decimal comma as the language on show writes its numbers.
    this.language.changed = () => {
      this.figures.suggestDecimalComma();
      this.keypad.showAnswers();
    };
    this.textLayer = new TextLayer({ document, window, bridge, settings: this.settings, texts: this.texts });
    this.reading = new Reading({ document, bridge, settings: this.settings, texts: this.texts,
      announce: (text) => this.textLayer.announce(text) });
    this.refusalLine = new RefusalLine({ document, texts: this.texts });
    this.panel = new Panel({ document, bridge, settings: this.settings, texts: this.texts, fit: unmoved });
    this.decimalComma = new DecimalComma({ document, bridge, settings: this.settings, panel: this.panel });
    this.animation = new Animation({ document, window, bridge, settings: this.settings,
      quiet: (on) => this.textLayer.quiet(on) });
    this.curveSound = new CurveSound({ document, bridge, settings: this.settings,
      audio: () => this.tone.audio, unlock: () => this.tone.unlock(), notice: (msgid) => this.notify(msgid) });
    this.print = new Print({ document, window, bridge, theme: this.screenTheme });
    this.focusRing = new FocusRing({ document, window });
    this.typing = new Typing({ document, window, fit,
      sendKey: (name, ctrl, alt, source, repeat) => this.sendKey(name, ctrl, alt, source, repeat),
      sendText: (text) => { if (!this.hasEnded()) bridge.text(text); },
      unlock: () => this.tone.unlock(),
      pointerWalked: () => this.screen.pointerWalked() });
    this.fullScreenExit = new FullScreenExit({ document, window,
      sendKey: (name) => this.sendKey(name, false, false, 0, false) });
    this.keypad = new Keypad({ document, window, settings: this.settings, typing: this.typing, texts: this.texts,
      fit: unmoved });
    this.notice = document.getElementById('notice');
    this.endPanel = document.getElementById('end');
    this.endText = document.getElementById('end-text');
    this.interrupt = document.getElementById('interrupt');
    // The module stopped on an error of its own: nothing can run in it any
    // more, so starting again means loading the page again.
    this.broken = false;
    // { script } while the run on show is being ended to start again with
    // the script of a new link.
    this.restarting = null;
    bridge.listen(this);
    bridge.ready.then(() => this.start());
  }

  // --- the state, for embedding pages and tests ---
  setState(state) {
    this.root.dataset.state = state;
    this.interrupt.disabled = state === 'ended';
    this.links.stateChanged(state);
    this.panel.stateChanged(state);
    this.animation.stateChanged(state);
    this.curveSound.stateChanged(state);
    this.focusRing.stateChanged(state);
  }
  hasEnded() { return this.root.dataset.state === 'ended'; }

  // --- what the module asks of the page ---
  present(image, x, y, w, h) { this.screen.present(image, x, y, w, h); }
  wait(ms, forKey) { return this.waits.wait(ms, forKey); }
  frame() { return this.waits.frame(); }
  wake(forKey) { this.waits.wake(forKey); }
  toneStart(hz) { this.tone.start(hz); }
  toneStop() { this.tone.stop(); }
  screenRead(reading, announcement, everyMs) {
    this.textLayer.screenRead(reading, announcement, everyMs);
    this.refusalLine.screenRead(reading);
  }
  ended(code) {
    this.root.dataset.exitCode = String(code);
    if (this.restarting !== null) {
      // Ended to start again with the script of a new link.
      const script = this.restarting.script;
      setTimeout(() => this.runFromLink(script), 0);
      return;
    }
    this.showEnd(END_MESSAGES[code] || ENDED_MESSAGE);
  }
  aborted(what) {
    this.broken = true;
    delete this.root.dataset.starting; // an end before the first screen is shown too
    this.language.markPage(); // before the start: the page's own texts
    // A browser without WebAssembly: the notice already says why nothing runs.
    if (typeof this.window.WebAssembly !== 'object') {
      this.setState('ended');
      return;
    }
    this.showEnd('Il programma si è interrotto per un errore interno (%s).', [what]);
  }
  scriptRefused(message) {
    this.notify('Lo script dei tasti del link non è valido (%s): il programma parte senza.', [message]);
  }

  showEnd(msgid, args) {
    this.texts.show(this.endText, msgid, args);
    this.endPanel.hidden = false;
    this.setState('ended');
    this.screen.fit();
    // The end of the run is news too.
    this.textLayer.announce(this.endText.textContent);
  }
  notify(msgid, args) {
    this.texts.show(this.notice, msgid, args);
    this.notice.hidden = false;
  }

  // --- keys ---
  sendKey(name, ctrl, alt, source, repeat) {
    if (this.hasEnded()) return false;
    return this.bridge.key(name, ctrl, alt, source, repeat);
  }
  breakRun() {
    if (!this.hasEnded()) this.sendKey('Pause', true, false, 0, false);
  }

  // --- runs ---
  run(script) {
    this.restarting = null;
    this.endPanel.hidden = true;
    delete this.root.dataset.exitCode;
    this.setState('running');
    this.bridge.run(script);
  }
  // A run with the key script of a link (null: a link whose
  // percent-encoding is broken, refused).
  runFromLink(script) {
    this.notice.hidden = true;
    if (script === null) {
      this.scriptRefused(this.texts.text('la codifica percentuale del link non è valida'));
      script = '';
    }
    this.run(script);
  }
  // A new link in the same tab: the run on show ends (as by Ctrl-Break) and
  // the program starts again with the link's script.
  restart(script) {
    if (this.broken) {
      this.window.location.reload();
      return;
    }
    if (this.hasEnded()) {
      this.runFromLink(script);
      return;
    }
    if (this.root.dataset.state === 'loading') return; // the first run reads the address itself
    this.restarting = { script };
    this.breakRun();
  }

  // The runner's snapshot of this moment, enlarged as the figures' row
  // says (each pixel a square, as the runner's --png-scale makes it).
  savePng() {
    const shot = this.bridge.snapshot();
    if (!shot) return;
    const scale = this.figures.pngScale();
    const canvas = this.document.createElement('canvas');
    canvas.width = shot.width;
    canvas.height = shot.height;
    canvas.getContext('2d').putImageData(new ImageData(shot.rgba, shot.width, shot.height), 0, 0);
    let saved = canvas;
    if (scale > 1) {
      saved = this.document.createElement('canvas');
      saved.width = shot.width * scale;
      saved.height = shot.height * scale;
      const context = saved.getContext('2d');
      context.imageSmoothingEnabled = false;
      context.drawImage(canvas, 0, 0, saved.width, saved.height);
    }
    const name = this.figures.fileName('ondaviva.png', false);
    saved.toBlob((blob) => download(this.document, blob, name), 'image/png');
  }

  // Once the module is ready: the controls wired, the language put in use,
  // and the first run.
  start() {
    const document = this.document, canvas = this.screen.canvas;
    // The page was laid out while the module was made ready, not yet shown
    // (web/shell.html): its room is taken before anything changes, then
    // every part writes what it shows, in the page's language, and the
    // page is measured again once, to fit the picture, when all are there.
    this.screen.measureRoom();
    delete this.root.dataset.starting;
    this.screen.holdFits();
    this.textLayer.start();
    this.reading.start();
    this.language.prepare();
    this.typing.start();
    document.getElementById('save').addEventListener('click', () => this.savePng());
    document.getElementById('fullscreen').addEventListener('click', () => this.screen.toggleFullscreen());
    this.interrupt.addEventListener('click', () => this.breakRun());
    document.getElementById('restart').addEventListener('click', () => {
      if (this.broken) {
        this.window.location.reload();
        return;
      }
      this.notice.hidden = true;
      this.textLayer.restarted();
      this.run('');
      canvas.focus({ preventScroll: true });
    });
    // A canvas whose pixels the browser dropped (memory pressure) gets
    // them all back.
    canvas.addEventListener('contextrestored', () => this.bridge.repaint());
    this.screen.start(() => this.hasEnded());
    this.links.start((script) => this.restart(script));
    this.figures.start();
    this.highContrast.start();
    this.keypad.start();
    this.fullScreenExit.start();
    this.panel.start();
    this.decimalComma.start();
    this.animation.start();
    this.print.start();
    this.curveSound.start();
    keepOffline(this.window);
    this.screen.releaseFits();
    canvas.focus({ preventScroll: true });
    this.runFromLink(this.links.scriptOfAddress());
    // A language the page does not have, asked for in the address: said
    // once, at the start, in the language the page speaks instead.
    if (this.language.unknownAsked !== null)
      this.notify("L'indirizzo chiede la lingua %s, che ondaviva non parla.", [this.language.unknownAsked]);
  }
}

function createPage({ bridge, document, storage }) {
  return new Page({ bridge, document, storage, window: document.defaultView });
}
