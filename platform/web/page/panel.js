// "Parametri": the answers of a pass as fields and sliders beside the
// screen. A change is checked as the entry checks a typed answer and, when
// taken, typed into the program as that pass (the graph screen left with
// Esc and the pass started again with S), the cursor walked back to its
// sample: the program draws the new figure itself. A refused value is told
// beside its field and the screen stays as it is.
//
// In shell.html: #panel (the fieldset of the choice and one fieldset per
// sinusoid, #panel-s2 the second's), each value an input[data-answer=N]
// (N: the question, 1-6) with a range input[data-slider=N] beside it and
// a p[data-refusal=N] under it; #panel-toggle shows or hides the panel.
const PANEL_KEY = 'ondaviva.panel';

// The answer lines of a pass: the choice, then each sinusoid's three values
// as the fields hold them. Pure.
function passLines(choice, values) {
  const lines = [String(choice)];
  const count = choice === 2 ? 6 : 3;
  for (let i = 1; i <= count; i++) lines.push(String(values[i] === undefined ? '' : values[i]).trim());
  return lines;
}

// The number a field holds (NaN for none), its comma the decimal point when
// decimalComma. Pure.
function fieldNumber(text, decimalComma) {
  const typed = String(text).trim();
  if (typed === '') return NaN;
  return Number(decimalComma ? typed.replace(/,/g, '.') : typed);
}

// The frequency an angular frequency in rad/s stands for, as the panel
// shows it beside the field ('' when the text is no positive number). Pure.
function hertzOf(text, decimalComma) {
  const omega = fieldNumber(text, decimalComma);
  if (!isFinite(omega) || omega <= 0) return '';
  const hz = omega / (2 * Math.PI);
  return hz >= 1e5 || hz < 1e-3 ? hz.toExponential(3) : String(Math.round(hz * 1000) / 1000);
}

// Two numbers the same but for the last digits of their reading. Pure.
function sameNumber(a, b) {
  return a === b || Math.abs(a - b) <= 1e-12 * Math.max(Math.abs(a), Math.abs(b));
}

// The sinusoids a pass's lines give: [{ peak, omega, alpha }]. Pure.
function sinusoidsOf(lines, decimalComma) {
  const sinusoids = [];
  const count = lines[0] === '2' ? 2 : 1;
  for (let k = 0; k < count; k++) {
    const [peak, omega, alpha] = [1, 2, 3].map((i) => fieldNumber(lines[3 * k + i] || '', decimalComma));
    sinusoids.push({ peak, omega, alpha });
  }
  return sinusoids;
}
function sameSinusoids(a, b) {
  return a.length === b.length && a.every((s, k) =>
    sameNumber(s.peak, b[k].peak) && sameNumber(s.omega, b[k].omega) && sameNumber(s.alpha, b[k].alpha));
}

// What the fields and the choice become for the sinusoids of a graph
// screen ([{ peak, omega, alpha }]): { choice, values: { question: text } }
// with only the fields whose number differs from the one shown, so that a
// field keeps the way it writes an equal number ("3,5", "314.160"). Pure.
function answersShown(sinusoids, values, decimalComma) {
  const changed = {};
  sinusoids.slice(0, 2).forEach((s, k) => {
    [s.peak, s.omega, s.alpha].forEach((number, i) => {
      const n = String(3 * k + i + 1);
      if (sameNumber(fieldNumber(values[n] === undefined ? '' : values[n], decimalComma), number)) return;
      const text = String(number);
      changed[n] = decimalComma ? text.replace('.', ',') : text;
    });
  });
  return { choice: sinusoids.length === 2 ? 2 : 1, values: changed };
}

class Panel {
  constructor({ document, bridge, settings, texts, fit }) {
    this.document = document;
    this.bridge = bridge;
    this.settings = settings;
    this.texts = texts;
    this.fit = fit;
    this.element = document.getElementById('panel');
    this.toggle = document.getElementById('panel-toggle');
    this.second = document.getElementById('panel-s2');
    this.status = document.getElementById('panel-status');
    this.fields = {};
    this.sliders = {};
    this.refusals = {};
    for (const field of this.element.querySelectorAll('[data-answer]')) this.fields[field.dataset.answer] = field;
    for (const slider of this.element.querySelectorAll('[data-slider]')) this.sliders[slider.dataset.slider] = slider;
    for (const line of this.element.querySelectorAll('[data-refusal]')) this.refusals[line.dataset.refusal] = line;
    // A pass waiting for the program to be ready for it (lines), if any.
    this.pending = null;
    // The sinusoids of the last pass the panel typed, and of the graph
    // screen it last looked at.
    this.typed = [];
    this.followed = [];
    // A comma typed in a field is its decimal point ("Virgola decimale").
    this.decimalComma = false;
  }

  choice() {
    const two = this.element.querySelector('input[name="panel-choice"][value="2"]');
    return two && two.checked ? 2 : 1;
  }
  values() {
    const values = {};
    for (const n of Object.keys(this.fields)) values[n] = this.fields[n].value;
    return values;
  }

  // --- showing ---
  setOpen(open) {
    this.element.hidden = !open;
    this.toggle.setAttribute('aria-expanded', open ? 'true' : 'false');
    this.settings.setFlag(PANEL_KEY, open);
    this.fit();
  }
  showHertz() {
    for (const n of ['2', '5']) {
      const shown = this.document.getElementById('panel-hz' + n);
      if (!shown) continue;
      // A quantity, the same in every language.
      const hz = hertzOf(this.fields[n].value, this.decimalComma);
      shown.textContent = hz ? '= ' + hz + ' Hz' : '';
    }
  }
  showRefusal(question, reason) {
    for (const n of Object.keys(this.refusals)) {
      const refused = String(question) === n;
      this.texts.show(this.refusals[n], refused ? reason : '');
      this.fields[n].setAttribute('aria-invalid', refused ? 'true' : 'false');
    }
  }
  say(msgid) {
    if (msgid) this.texts.show(this.status, msgid);
    else this.texts.show(this.status, '');
  }

  // --- a change ---
  changed() {
    this.second.hidden = this.choice() !== 2;
    this.showHertz();
    const lines = passLines(this.choice(), this.values());
    const check = this.bridge.checkAnswers(lines.join('\n'));
    if (check.question >= 0) {
      this.showRefusal(check.question, check.reason);
      this.pending = null;
      return;
    }
    this.showRefusal(-1, '');
    this.pending = lines;
    this.typePending();
  }
  // Types the pending pass when the program can take it: at its wait for a
  // key on a graph screen, at the continue question or at the first
  // question with nothing typed.
  typePending() {
    if (!this.pending) return;
    const got = this.bridge.typePass(this.pending.join('\n'), true);
    if (got === 0) {
      this.typed = sinusoidsOf(this.pending, this.decimalComma);
      this.pending = null;
      this.say('');
    } else if (got === 1 || got === 2) {
      // In the middle of an answer or of the dialogue (or no run): the
      // panel does not type over it.
      this.pending = null;
      this.say('Completa prima la risposta sullo schermo: poi il pannello cambia il grafico.');
    }
    // 3: a pass is still being typed; the next wait takes this one.
  }
  // A graph screen of answers typed in the dialogue (or by a link's keys),
  // not the panel's own pass: the fields, sliders and choice show them. A
  // field changed since the panel's pass (refused, say) is left alone while
  // the screen is that pass's.
  followScreen() {
    const sinusoids = this.bridge.shownSinusoids();
    if (!sinusoids.length || sameSinusoids(sinusoids, this.followed)) return;
    this.followed = sinusoids;
    if (sameSinusoids(sinusoids, this.typed)) return;
    const shown = answersShown(sinusoids, this.values(), this.decimalComma);
    for (const radio of this.element.querySelectorAll('input[name="panel-choice"]'))
      radio.checked = radio.value === String(shown.choice);
    this.second.hidden = shown.choice !== 2;
    for (const n of Object.keys(shown.values)) {
      if (!this.fields[n]) continue;
      this.fields[n].value = shown.values[n];
      if (this.sliders[n]) this.sliders[n].value = String(fieldNumber(shown.values[n], this.decimalComma));
    }
    this.showRefusal(-1, '');
    this.showHertz();
  }
  // The page's state: at each wait, a pass held back is typed, or else the
  // fields follow the screen (once the others have heard of the wait).
  stateChanged(state) {
    if (state !== 'waiting') return;
    Promise.resolve().then(() => {
      if (this.pending) this.typePending();
      else this.followScreen();
    });
  }

  // The decimal comma chosen or not: answers with a comma are checked again
  // (and, taken, drawn) while the panel is open.
  useDecimalComma(on) {
    this.decimalComma = on;
    const hasComma = Object.keys(this.fields).some((n) => this.fields[n].value.includes(','));
    if (!this.element.hidden && hasComma) this.changed();
    else this.showHertz();
  }

  start() {
    this.toggle.addEventListener('click', () => this.setOpen(this.element.hidden));
    for (const n of Object.keys(this.fields)) {
      const field = this.fields[n], slider = this.sliders[n];
      field.addEventListener('input', () => {
        const value = fieldNumber(field.value, this.decimalComma);
        if (slider && isFinite(value)) slider.value = String(value);
        this.changed();
      });
      if (slider) {
        slider.addEventListener('input', () => {
          field.value = slider.value;
          this.changed();
        });
      }
    }
    for (const radio of this.element.querySelectorAll('input[name="panel-choice"]'))
      radio.addEventListener('change', () => this.changed());
    this.second.hidden = this.choice() !== 2;
    this.showHertz();
    this.element.hidden = !this.settings.flag(PANEL_KEY);
    this.toggle.setAttribute('aria-expanded', this.element.hidden ? 'false' : 'true');
  }
}
