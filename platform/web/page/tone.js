// The speaker: a quiet square wave through the browser's audio. Browsers
// let a page sound only after the user acted: the audio is started at the
// first key or tap (unlock()). Without it the beep is silent, its time kept.
const BEEP_VOLUME = 0.08;   // of full scale: a quiet beep
const RAMP_SECONDS = 0.005; // fade in and out, so a tone starts and stops without a click

class Tone {
  constructor() {
    this.audio = null;
    this.failed = false;
    this.playing = null; // { oscillator, gain }
  }
  unlock() {
    if (this.failed) return;
    try {
      if (!this.audio) this.audio = new AudioContext();
      if (this.audio.state === 'suspended') this.audio.resume();
    } catch (e) {
      this.failed = true;
      this.audio = null;
    }
  }
  start(hz) {
    const audio = this.audio;
    if (!audio) return;
    if (this.playing) {
      this.playing.oscillator.frequency.value = hz;
      return;
    }
    const now = audio.currentTime;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    gain.gain.setValueAtTime(0, now);
    gain.gain.linearRampToValueAtTime(BEEP_VOLUME, now + RAMP_SECONDS);
    oscillator.connect(gain);
    gain.connect(audio.destination);
    oscillator.start(now);
    this.playing = { oscillator, gain };
  }
  stop() {
    const audio = this.audio, playing = this.playing;
    if (!playing || !audio) return;
    const now = audio.currentTime;
    const level = playing.gain.gain;
    level.cancelScheduledValues(now);
    level.setValueAtTime(level.value, now);
    level.linearRampToValueAtTime(0, now + RAMP_SECONDS);
    playing.oscillator.stop(now + RAMP_SECONDS);
    this.playing = null;
  }
}
