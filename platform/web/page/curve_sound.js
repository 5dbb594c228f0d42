// "Suono della curva", a choice of the Parametri panel: while the cross
// cursor walks, a short tone whose pitch follows the value at the cursor (a
// sine for the first sinusoid, a triangle for the second), a tick where the
// curve crossed zero and a mark at a peak; "Ascolta il grafico" plays the
// whole window in about two seconds. The notes are the program's (the same
// as the window's), asked for at each wait for a key; they sound through the
// beep's audio. Off unless chosen (remembered): then nothing of it sounds or
// is asked for.
const CURVE_SOUND_KEY = 'ondaviva.curveSound';
const CURVE_VOLUME = 0.08;          // of full scale, as quiet as the beep
const CURVE_RAMP_SECONDS = 0.003;   // fade in and out, so no note clicks
const CURVE_LEAD_SECONDS = 0.01;    // from the call to the first note
// Each voice's wave and level, by the program's numbers of its voices.
const CURVE_TIMBRES = [
  { type: 'sine', level: 1 },       // the first sinusoid
  { type: 'triangle', level: 1 },   // the second
  { type: 'sine', level: 1 },       // the tick at a zero crossing
  { type: 'square', level: 0.6 },   // the mark at a peak, a soft square
];

// The notes as phrases, one oscillator each: the notes of a voice that
// follow one another without a gap (the whole window) are one phrase whose
// pitch steps from note to note, so the tone glides without clicks. Times
// in seconds from the moment the notes are played; a note of no voice, no
// length or no pitch is left out. Pure.
function curvePhrases(notes) {
  const sorted = notes.slice().sort((a, b) => a.startMs - b.startMs);
  const open = new Map(); // voice -> its last phrase
  const phrases = [];
  for (const note of sorted) {
    const timbre = CURVE_TIMBRES[note.voice];
    if (!timbre || !(note.lengthMs > 0) || !(note.hz > 0)) continue;
    const start = note.startMs / 1000, end = (note.startMs + note.lengthMs) / 1000;
    const last = open.get(note.voice);
    if (last && Math.abs(last.end - start) < 1e-6) {
      if (last.steps[last.steps.length - 1].hz !== note.hz) last.steps.push({ at: start, hz: note.hz });
      last.end = end;
      continue;
    }
    const phrase = { voice: note.voice, type: timbre.type, level: timbre.level * CURVE_VOLUME, start, end,
      steps: [{ at: start, hz: note.hz }] };
    phrases.push(phrase);
    open.set(note.voice, phrase);
  }
  return phrases;
}

class CurveSound {
  // audio(): the page's AudioContext (null: none yet, or none at all);
  // unlock(): starts it, from the user's press; notice(msgid): tells the user.
  constructor({ document, bridge, settings, audio, unlock, notice }) {
    this.bridge = bridge;
    this.notice = notice;
    this.settings = settings;
    this.audio = audio;
    this.unlock = unlock;
    this.toggle = document.getElementById('curve-sound');
    this.playButton = document.getElementById('curve-play');
    this.on = false;
    this.place = null;   // { serial, index } of the cursor at the last wait
    this.playing = [];   // [{ oscillator, gain }] still sounding
    this.following = false;
  }

  setOn(on) {
    this.on = on;
    this.settings.setFlag(CURVE_SOUND_KEY, on);
    this.toggle.checked = on;
    this.playButton.hidden = !on;
    this.place = null;
    if (on) {
      this.follow();
      if (this.place) this.play(this.bridge.curveNotes(-1, 0));
    } else {
      this.silence();
    }
  }

  // At each wait for a key: a move since the last one sounds. Asked once
  // the program has suspended, never from within its call.
  waiting() {
    if (!this.on || this.following) return;
    this.following = true;
    Promise.resolve().then(() => {
      this.following = false;
      if (this.on) this.follow();
    });
  }
  follow() {
    const walk = this.bridge.curveWalk();
    this.playButton.disabled = walk.serial === 0;
    if (walk.serial === 0) {
      this.place = null;
      return;
    }
    const before = this.place;
    this.place = walk;
    // A graph screen's first sample is no move.
    if (!before || before.serial !== walk.serial || before.index === walk.index) return;
    this.play(this.bridge.curveNotes(before.index, walk.index));
  }

  playWindow() {
    this.unlock();
    const walk = this.bridge.curveWalk();
    if (walk.serial === 0) return;
    this.place = walk;
    this.play(this.bridge.curveNotes(-1, 0));
  }

  // Plays notes from now on, in place of what is still sounding.
  play(notes) {
    const audio = this.audio();
    if (!audio || !notes.length) return;
    this.silence();
    const t0 = audio.currentTime + CURVE_LEAD_SECONDS;
    for (const phrase of curvePhrases(notes)) {
      const start = t0 + phrase.start, end = t0 + phrase.end;
      const ramp = Math.min(CURVE_RAMP_SECONDS, (phrase.end - phrase.start) / 2);
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = phrase.type;
      oscillator.frequency.value = phrase.steps[0].hz;
      for (const step of phrase.steps) oscillator.frequency.setValueAtTime(step.hz, t0 + step.at);
      gain.gain.setValueAtTime(0, start);
      gain.gain.linearRampToValueAtTime(phrase.level, start + ramp);
      gain.gain.setValueAtTime(phrase.level, end - ramp);
      gain.gain.linearRampToValueAtTime(0, end);
      oscillator.connect(gain);
      gain.connect(audio.destination);
      const sounding = { oscillator, gain };
      this.playing.push(sounding);
      oscillator.onended = () => {
        const at = this.playing.indexOf(sounding);
        if (at >= 0) this.playing.splice(at, 1);
        gain.disconnect();
      };
      oscillator.start(start);
      oscillator.stop(end);
    }
  }
  // What is still sounding fades out at once.
  silence() {
    const audio = this.audio();
    const playing = this.playing;
    this.playing = [];
    if (!audio) return;
    const now = audio.currentTime;
    for (const p of playing) {
      const level = p.gain.gain;
      level.cancelScheduledValues(now);
      level.setValueAtTime(level.value, now);
      level.linearRampToValueAtTime(0, now + CURVE_RAMP_SECONDS);
      try {
        p.oscillator.stop(now + CURVE_RAMP_SECONDS);
      } catch (e) { /* not started yet: it never sounds */ }
    }
  }

  stateChanged(state) {
    if (state === 'waiting') this.waiting();
    else if (state === 'ended') {
      this.silence();
      this.place = null;
      this.playButton.disabled = true;
    }
  }

  start() {
    this.playButton.disabled = true;
    this.toggle.addEventListener('change', () => {
      this.unlock();
      this.setOn(this.toggle.checked);
      // Chosen where the browser has no audio to give: said, not left to silence.
      if (this.on && !this.audio()) this.notice('Questo browser non fa sentire suoni: il suono della curva resta muto.');
    });
    this.playButton.addEventListener('click', () => this.playWindow());
    if (this.settings.flag(CURVE_SOUND_KEY)) this.setOn(true);
  }
}
