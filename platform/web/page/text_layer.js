// The page's text layer: what the screen says, as text a screen reader
// reads, kept in step with the canvas, and the announcements of what
// changed (a polite live region and, when the user turns it on, the
// browser's voice). The texts come from the program (the console's rows,
// the strings the graph screens drew), which also picks what to announce,
// the same words the window's voice says; this layer places the texts,
// adds its own words and paces the announcements.
const VOICE_KEY = 'ondaviva.voce';
// The parts of a graph screen, as the program numbers them, and what each
// shows, before the strings it draws (the angle panel draws none).
const SCREEN_AREAS = [
  { area: 1, name: 'Grafico nel tempo',
    about: 'Il valore nel tempo, con il cursore a croce sul campione di cui si leggono i valori. Titolo e scale degli assi:' },
  { area: 2, name: 'Pannello dell\'angolo',
    about: 'Il cerchio descritto dalla punta di ogni vettore ruotante, con la punta e la sua proiezione sull\'asse verticale al campione del cursore.' },
  { area: 3, name: 'Piano di Gauss',
    about: 'Il vettore di ogni sinusoide all\'istante zero, al suo argomento iniziale, con gli assi reale e immaginario e il senso di rotazione:' },
  { area: 4, name: 'Valori al cursore',
    about: 'Il tempo e il valore al campione del cursore, i parametri, la formula e il vettore:' },
];
// The heading of the figure's summary, the layer's first part on a graph
// screen (the details at the cursor stay a request of the same name).
const SUMMARY_HEADING = 'Descrizione';
// What the field the keys are typed into says while a graph screen shows
// (its strings stand in the layer, once).
const GRAPH_KEYS = 'Un grafico: freccia destra e freccia sinistra spostano il cursore a croce, Esc abbandona il grafico.';
// How long an announcement stays in the live region once made: long enough
// for every screen reader to take it, and then the region is empty again,
// so that reading the page finds the screen's words once, in the layer.
const ANNOUNCEMENT_KEPT_MS = 4000;
// The program's words before a refusal, and with its reason.
const REFUSED = 'Risposta rifiutata.';
const REFUSED_BECAUSE = 'Risposta rifiutata: %s.';
// The title of "Voce", with a voice for the language on show and without.
const VOICE_TITLE = 'Legge ad alta voce ciò che cambia sullo schermo';
const NO_VOICE_TITLE = 'Il browser non ha una voce per questa lingua';

// Whether two readings have their lines in the same places (only their
// words may differ).
function sameShape(a, b) {
  if (!a || !b || a.graphics !== b.graphics || a.lines.length !== b.lines.length) return false;
  return a.lines.every((x, i) => x.area === b.lines[i].area && x.x === b.lines[i].x && x.y === b.lines[i].y);
}

class TextLayer {
  constructor({ document, window, bridge, settings, texts }) {
    this.document = document;
    this.window = window;
    this.bridge = bridge;
    this.settings = settings;
    this.texts = texts;
    // Read at every screen, or once the browser's voices are known: asked
    // for with the page's texts.
    for (const msgid of [REFUSED, VOICE_TITLE, NO_VOICE_TITLE]) texts.want(msgid);
    this.root = document.documentElement;
    this.layer = document.getElementById('screen-lines');
    this.live = document.getElementById('announce');
    this.voiceButton = document.getElementById('voice');
    this.paragraphs = [];
    this.summary = null; // the paragraph of the figure's summary
    this.previous = null;
    this.count = 0;
    this.emptying = 0; // the timer that empties the live region
    this.voiceOn = false;
    // While quiet: the last announcement held ('' none yet); else null.
    this.quietHeld = null;
    this.pacing = new AnnouncementPacing(
      { now: () => performance.now(), later: (f, ms) => setTimeout(f, ms) },
      (text) => this.say(text),
      (on) => {
        if (on) this.root.dataset.announcementHeld = '1';
        else delete this.root.dataset.announcementHeld;
      });
    // What the field the keys are typed into describes itself with, so that
    // a reader coming back to it with Tab hears where the program is: on the
    // text screen the question's row as it shows (the answer typed so far
    // with it), on a graph screen which keys walk it; then what the field
    // is for (#typing-hint).
    this.typingAbout = document.createElement('p');
    this.typingAbout.id = 'typing-about';
    this.typingAbout.hidden = true;
    this.typingAbout.setAttribute('translate', 'no');
    document.body.appendChild(this.typingAbout);
    const field = document.getElementById('typing');
    if (field) field.setAttribute('aria-describedby', 'typing-about typing-hint');
  }

  // --- announcements ---
  announce(text) {
    if (this.quietHeld !== null) {
      if (text) this.quietHeld = text;
      return;
    }
    this.pacing.announce(text);
  }
  // While quiet (the cursor walking by itself) the announcements wait; the
  // last one is said when it ends.
  quiet(on) {
    if (on) {
      if (this.quietHeld === null) this.quietHeld = '';
      return;
    }
    const last = this.quietHeld;
    this.quietHeld = null;
    if (last) this.pacing.announce(last);
  }
  say(text) {
    this.count++;
    // The same words again are a new announcement: a blank changes them.
    const said = this.live.textContent === text ? text + '\u00a0' : text;
    this.live.textContent = said;
    clearTimeout(this.emptying);
    this.emptying = setTimeout(() => { this.live.textContent = ''; }, ANNOUNCEMENT_KEPT_MS);
    this.root.dataset.announcements = String(this.count);
    this.speak(said);
  }

  // --- the voice ---
  voiceFor(lang) {
    const synthesis = this.window.speechSynthesis;
    if (!synthesis) return null;
    const base = lang.split('-')[0].toLowerCase();
    return synthesis.getVoices().find((v) => v.lang && v.lang.toLowerCase().split(/[-_]/)[0] === base) || null;
  }
  language() { return this.root.lang || 'it'; }
  speak(text) {
    if (!this.voiceOn) return;
    const voice = this.voiceFor(this.language());
    if (!voice) return;
    const utterance = new this.window.SpeechSynthesisUtterance(text);
    utterance.voice = voice;
    utterance.lang = voice.lang;
    // The newest words replace what is still being said.
    this.window.speechSynthesis.cancel();
    this.window.speechSynthesis.speak(utterance);
  }
  showVoice() {
    const available = !!this.voiceFor(this.language());
    const button = this.voiceButton;
    // Without a voice the control stays in the Tab order and says why.
    button.setAttribute('aria-disabled', available ? 'false' : 'true');
    button.setAttribute('aria-pressed', this.voiceOn && available ? 'true' : 'false');
    this.texts.showAttribute(button, 'title', available ? VOICE_TITLE : NO_VOICE_TITLE);
  }
  setVoice(on) {
    this.voiceOn = on;
    this.settings.setFlag(VOICE_KEY, on);
    if (!on && this.window.speechSynthesis) this.window.speechSynthesis.cancel();
    this.showVoice();
  }

  // --- the layer ---
  paragraph(text) {
    const p = this.document.createElement('p');
    p.textContent = text;
    return p;
  }
  // The figure's summary in its part of the layer, which stands only while
  // there is one.
  showSummary(text) {
    if (!this.summary) return;
    if (this.summary.textContent !== text) this.summary.textContent = text;
    this.summary.parentNode.hidden = !text;
  }
  // The layer is built anew when the screen's lines moved; when only their
  // words changed (a cursor move, a character typed) just those paragraphs
  // change, so that a reader's place in the layer is kept.
  showLayer(reading, before) {
    if (sameShape(reading, before)) {
      reading.lines.forEach((line, i) => {
        if (line.text !== before.lines[i].text) this.paragraphs[i].textContent = line.text;
      });
      if (reading.graphics) this.showSummary(reading.summary || '');
      return;
    }
    this.paragraphs = reading.lines.map((line) => this.paragraph(line.text));
    this.summary = null;
    let parts = this.paragraphs;
    if (reading.graphics) {
      // Every part of the screen in reading order, each with its strings,
      // named by its heading only: a name of its own would stand for its
      // words where the layer describes the canvas.
      const sections = new Map();
      for (const part of SCREEN_AREAS) {
        const section = this.document.createElement('section');
        section.appendChild(this.texts.element('h2', part.name));
        const about = this.texts.element('p', part.about);
        about.className = 'about';
        section.appendChild(about);
        sections.set(part.area, section);
      }
      parts = Array.from(sections.values());
      reading.lines.forEach((line, i) => {
        (sections.get(line.area) || parts[parts.length - 1]).appendChild(this.paragraphs[i]);
      });
      // First what the figure shows, in short, as a sighted student sees it at a glance.
      const summary = this.document.createElement('section');
      summary.appendChild(this.texts.element('h2', SUMMARY_HEADING));
      this.summary = this.paragraph('');
      this.summary.className = 'summary';
      summary.appendChild(this.summary);
      parts.unshift(summary);
      this.showSummary(reading.summary || '');
    }
    this.layer.replaceChildren(...parts);
    this.root.dataset.screenText = reading.graphics ? 'graph' : 'text';
  }
  showNow(reading) {
    if (reading.graphics) {
      if (this.typingAbout.dataset.msg !== GRAPH_KEYS) this.texts.show(this.typingAbout, GRAPH_KEYS);
      return;
    }
    let now = '';
    for (const line of reading.lines) if (line.y === reading.askedRow) now = line.text.trim();
    delete this.typingAbout.dataset.msg;
    if (this.typingAbout.textContent !== now) this.typingAbout.textContent = now;
  }
  // The program's reading of its screen, with what to announce and how
  // often announcements may come.
  screenRead(reading, announcement, everyMs) {
    if (everyMs > 0) this.pacing.everyMs = everyMs;
    this.showLayer(reading, this.previous);
    this.showNow(reading);
    // A refusal: the page's words for it (with why) first, then the question again.
    const refused = reading.reason ? this.texts.format(REFUSED_BECAUSE, [reading.reason]) : this.texts.text(REFUSED);
    this.announce(reading.refused ? (refused + ' ' + announcement).trim() : announcement);
    this.previous = reading;
  }
  // A fresh run: the layer is built anew.
  restarted() { this.previous = null; }

  start() {
    const window = this.window;
    this.voiceOn = this.settings.flag(VOICE_KEY);
    this.voiceButton.addEventListener('click', () => {
      if (this.voiceFor(this.language())) this.setVoice(!this.voiceOn);
    });
    const synthesis = window.speechSynthesis;
    if (synthesis && 'onvoiceschanged' in synthesis) synthesis.addEventListener('voiceschanged', () => this.showVoice());
    if (synthesis) {
      // Asking for the browser's voices takes a while: the control shows
      // the choice kept and learns whether there is a voice once the first
      // screen is up.
      this.voiceButton.setAttribute('aria-pressed', this.voiceOn ? 'true' : 'false');
      setTimeout(() => this.showVoice(), 0);
    } else {
      this.showVoice();
    }
    // Without motion the text cursor stays lit instead of blinking.
    const still = window.matchMedia('(prefers-reduced-motion: reduce)');
    const apply = () => this.bridge.steadyCursor(still.matches);
    still.addEventListener('change', apply);
    apply();
  }
}
