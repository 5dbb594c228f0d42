// The program's waits: for a key or a delay (suspending the program until
// the page's handlers wake it or the time is up), and for a frame.
class Waits {
  // state(name): the page's state changes (waiting while the program waits
  // for a key, running once woken).
  constructor(document, window, state) {
    this.document = document;
    this.window = window;
    this.state = state;
    this.pending = null; // { resolve, forKey, timer }
    this.turns = null;
  }
  wait(ms, forKey) {
    return new Promise((resolve) => {
      this.pending = { resolve, forKey, timer: 0 };
      if (ms >= 0) this.pending.timer = setTimeout(() => this.finish(), ms);
      if (forKey) this.state('waiting');
    });
  }
  finish() {
    const p = this.pending;
    if (!p) return;
    this.pending = null;
    clearTimeout(p.timer);
    p.resolve();
  }
  // Called while an event handler delivers a key (forKey) or Ctrl-Break: the
  // state turns to running in that same handler.
  wake(forKey) {
    if (!this.pending || (forKey && !this.pending.forKey)) return;
    this.state('running');
    this.finish();
  }
  // A moment for the browser to show the picture: after its next frame (or
  // 100 ms, should no frame come). A hidden page shows nothing and has its
  // timers held back: it gets only a turn for its other events.
  frame() {
    return new Promise((resolve) => {
      if (this.document.hidden) {
        if (!this.turns) this.turns = new MessageChannel();
        this.turns.port1.onmessage = () => resolve();
        this.turns.port2.postMessage(0);
        return;
      }
      const timer = setTimeout(resolve, 100);
      this.window.requestAnimationFrame(() => setTimeout(() => { clearTimeout(timer); resolve(); }, 0));
    });
  }
}
