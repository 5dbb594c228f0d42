// "Anima": the cross cursor walks by itself, as so many Right and Left
// presses handed to the program at its waits, one sample a step, back and
// forth between the ends of the time window (turning before either end, so
// the program never beeps there). While it plays the announcements wait;
// where it stops is announced once. The control again, any key or a press
// on the screen stops it, and that key does not reach the program.
const ANIMATION_SPEED_KEY = 'ondaviva.animationSeconds';
// How long one walk across the window takes, in seconds: the choices.
const WALK_SECONDS = [4, 8, 16];
const DEFAULT_WALK_SECONDS = 8;

// The time between steps for a walk of `samples` samples across in
// `seconds`. Pure.
function stepInterval(seconds, samples) {
  return Math.max(10, seconds * 1000 / Math.max(1, samples - 1));
}

class Animation {
  // quiet(on): the announcements wait (on) or say where the walk stopped.
  constructor({ document, window, bridge, settings, quiet }) {
    this.document = document;
    this.window = window;
    this.bridge = bridge;
    this.settings = settings;
    this.quiet = quiet;
    this.button = document.getElementById('animate');
    this.speed = document.getElementById('animate-speed');
    this.canvas = document.getElementById('screen');
    this.timer = 0;
    this.direction = 1;
    this.playing = false;
    this.waiting = false; // the program waits for a key
  }

  seconds() {
    const chosen = Number(this.speed ? this.speed.value : DEFAULT_WALK_SECONDS);
    return WALK_SECONDS.indexOf(chosen) >= 0 ? chosen : DEFAULT_WALK_SECONDS;
  }

  play() {
    const walk = this.bridge.walkStep(0);
    if (walk.count < 2) return; // no graph screen on show
    this.playing = true;
    this.button.setAttribute('aria-pressed', 'true');
    this.quiet(true);
    this.schedule(walk.count);
  }
  stop() {
    if (!this.playing) return;
    this.playing = false;
    if (this.timer) this.window.clearTimeout(this.timer);
    this.timer = 0;
    this.button.setAttribute('aria-pressed', 'false');
    this.quiet(false);
  }
  schedule(count) {
    this.timer = this.window.setTimeout(() => this.step(), stepInterval(this.seconds(), count));
  }
  // One step at the program's wait; a step due while the program still
  // draws the last one waits for it.
  step() {
    this.timer = 0;
    if (!this.playing) return;
    if (!this.waiting) {
      this.timer = this.window.setTimeout(() => this.step(), 5);
      return;
    }
    const walk = this.bridge.walkStep(this.direction);
    if (walk.direction === 0) {
      this.stop(); // the graph screen is gone
      return;
    }
    this.direction = walk.direction;
    this.schedule(walk.count);
  }

  stateChanged(state) {
    this.waiting = state === 'waiting';
    if (state === 'ended') this.stop();
  }

  start() {
    if (this.speed) {
      const kept = Number(this.settings.get(ANIMATION_SPEED_KEY));
      this.speed.value = String(WALK_SECONDS.indexOf(kept) >= 0 ? kept : DEFAULT_WALK_SECONDS);
      this.speed.addEventListener('change', () => this.settings.set(ANIMATION_SPEED_KEY, this.speed.value));
    }
    this.button.addEventListener('click', () => {
      if (this.playing) this.stop();
      else this.play();
    });
    // Any key stops it and goes no further (heard before the page's own
    // handlers); a press on the screen too.
    this.document.addEventListener('keydown', (e) => {
      if (!this.playing) return;
      if (e.target === this.button && (e.key === 'Enter' || e.key === ' ')) return; // the control's own press
      this.stop();
      e.preventDefault();
      e.stopImmediatePropagation();
    }, true);
    this.canvas.addEventListener('pointerdown', (e) => {
      if (!this.playing) return;
      this.stop();
      e.preventDefault();
      e.stopImmediatePropagation();
    }, true);
  }
}
