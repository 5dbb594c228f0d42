// The beep reaches WebAudio as a square wave of the program's frequency and
// length; without audio it is silent but keeps its time.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

// Records every oscillator the page makes: its type and frequency when
// started, when (page clock) and at what audio time it starts and stops.
function instrumentAudio() {
  window.tones = [];
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    createOscillator() {
      const o = super.createOscillator();
      const record = {};
      window.tones.push(record);
      const start = o.start.bind(o), stop = o.stop.bind(o);
      o.start = (when) => {
        Object.assign(record, { type: o.type, hz: o.frequency.value, startedAt: performance.now(), startTime: when });
        start(when);
      };
      o.stop = (when) => {
        Object.assign(record, { stoppedAt: performance.now(), stopTime: when });
        stop(when);
      };
      return o;
    }
  };
}

test('Up on the graph screen beeps: a 220 Hz square wave for 400 ms', async () => {
  const page = await web.open(browser, { init: instrumentAudio });
  await web.type(page, [...web.WORKED_EXAMPLE, 'ArrowUp']);
  const tones = await page.evaluate(() => window.tones);
  assert.equal(tones.length, 1);
  const [tone] = tones;
  assert.equal(tone.type, 'square');
  assert.equal(tone.hz, 220);
  const wall = tone.stoppedAt - tone.startedAt;
  assert.ok(wall >= 399 && wall < 600, `the tone lasted ${wall} ms`);
  const audio = (tone.stopTime - tone.startTime) * 1000;
  assert.ok(audio >= 399 && audio < 600, `the tone was scheduled for ${audio} ms`);
});

test('without WebAudio the beep is silent and keeps its time', async () => {
  const page = await web.open(browser, {
    init: () => { delete window.AudioContext; delete window.webkitAudioContext; },
  });
  await web.type(page, web.WORKED_EXAMPLE);
  const started = Date.now();
  await web.type(page, ['ArrowUp']);
  const took = Date.now() - started;
  assert.ok(took >= 399, `the beep took ${took} ms`);
  assert.deepEqual(page.errors, []);
});
