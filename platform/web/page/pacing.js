// Announcements at most one every everyMs, the last never dropped: one that
// comes sooner after the one before is held until its time, and a newer one
// meanwhile takes its place. clock: { now(), later(f, ms) }; say(text) is
// told each announcement when its time comes; holding(on) whether one is held.
class AnnouncementPacing {
  constructor(clock, say, holding) {
    this.clock = clock;
    this.say = say;
    this.holding = holding || (() => {});
    this.everyMs = 500;
    this.last = -Infinity;
    this.held = null;
    this.timer = null;
  }
  announce(text) {
    if (!text) return;
    this.held = text;
    if (this.timer !== null) return;
    const wait = this.last + this.everyMs - this.clock.now();
    if (wait > 0) {
      this.timer = this.clock.later(() => this.sayHeld(), Math.ceil(wait));
      this.holding(true);
    } else {
      this.sayHeld();
    }
  }
  sayHeld() {
    if (this.timer !== null) this.holding(false);
    this.timer = null;
    const text = this.held;
    this.held = null;
    if (!text) return;
    this.last = this.clock.now();
    this.say(text);
  }
}
