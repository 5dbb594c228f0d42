// "Suono della curva": what the page plays, recorded as it leaves for the
// loudspeakers, against the samples the runner writes for the same screen:
// the pitch follows the value (two octaves from 220 Hz, the lowest value at
// the bottom), the whole window lasts about two seconds with a tick at each
// zero crossing and a mark at each peak, a move sounds its sample; with the
// choice off nothing of it sounds.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./page');

const HEADLESS = process.env.ONDAVIVA_HEADLESS || path.join(__dirname, '../../build/ondaviva-headless');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

// Put in before the page runs: everything that reaches the page's audio
// output also reaches a recorder, block after block as the audio renders them;
// every oscillator made is counted, and how long each was set to sound (ms).
function recordAudio() {
  const capture = { rate: 0, blocks: [], oscillators: 0, lengths: [] };
  window.capture = capture;
  const connect = AudioNode.prototype.connect;
  const taps = new WeakMap();
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const context = target.context;
      let tap = taps.get(context);
      if (!tap) {
        tap = context.createScriptProcessor(4096, 1, 1);
        tap.onaudioprocess = (e) => {
          capture.rate = e.inputBuffer.sampleRate;
          capture.blocks.push({ data: Array.from(e.inputBuffer.getChannelData(0)) });
        };
        connect.call(tap, context.destination);
        taps.set(context, tap);
      }
      connect.call(this, tap);
    }
    return result;
  };
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    capture.oscillators += 1;
    const oscillator = create.call(this);
    const start = oscillator.start, stop = oscillator.stop;
    let from = null;
    oscillator.start = function (when) { from = when; return start.call(this, when); };
    oscillator.stop = function (when) {
      if (from !== null) capture.lengths.push(Math.round((when - from) * 1000));
      from = null;
      return stop.call(this, when);
    };
    return oscillator;
  };
}

// The recording from now on, for ms: { rate, samples }.
async function record(page, ms, act) {
  await page.evaluate(() => { window.capture.blocks = []; });
  await act();
  await page.waitForTimeout(ms);
  const got = await page.evaluate(() => window.capture);
  const samples = [];
  for (const b of got.blocks) samples.push(...b.data);
  return { rate: got.rate, samples };
}

// The runner's samples of the screen the keys lead to: { t, y: [rows] }.
function runnerSamples(keys) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-web-curve-'));
  try {
    fs.writeFileSync(path.join(dir, 'keys'), web.scriptOf(keys));
    const csv = path.join(dir, 'samples.csv');
    try {
      execFileSync(HEADLESS, ['--keys', path.join(dir, 'keys'), '--csv', csv], { stdio: 'pipe' });
    } catch (e) {
      if (e.status !== 3) throw e; // 3: the script ended at the graph screen's wait, as meant
    }
    const rows = fs.readFileSync(csv, 'utf8').trim().split('\n').slice(1).map((line) => line.split(',').map(Number));
    return { t: rows.map((r) => r[1]), y: rows[0].slice(2).map((_, k) => rows.map((r) => r[2 + k])) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The pitch of a value on a screen whose values run from -range to range.
const pitchOf = (v, range) => 220 * Math.pow(4, (v + range) / (2 * range));

// The sound's frequency between rising zero crossings: [{ at (s), hz }].
function periods({ rate, samples }) {
  const found = [];
  let last = null;
  for (let i = 1; i < samples.length; i++) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      const at = (i - 1 + samples[i - 1] / (samples[i - 1] - samples[i])) / rate;
      if (last !== null) found.push({ at: (last + at) / 2, hz: 1 / (at - last) });
      last = at;
    }
  }
  return found;
}

// How strong the sound is at hz around each time (ms windows, step ms): [{ at, level }].
function strength({ rate, samples }, hz, windowMs, stepMs) {
  const n = Math.round(rate * windowMs / 1000), step = Math.round(rate * stepMs / 1000);
  const out = [];
  for (let s = 0; s + n <= samples.length; s += step) {
    let re = 0, im = 0;
    for (let i = 0; i < n; i++) {
      const w = 0.5 - 0.5 * Math.cos(2 * Math.PI * i / (n - 1));
      const phase = 2 * Math.PI * hz * i / rate;
      re += w * samples[s + i] * Math.cos(phase);
      im += w * samples[s + i] * Math.sin(phase);
    }
    out.push({ at: (s + n / 2) / rate, level: 4 * Math.hypot(re, im) / n });
  }
  return out;
}
// Where a sound at hz begins (s), each a burst apart from the last.
function bursts(recording, hz, windowMs, threshold) {
  const starts = [];
  let inside = false;
  for (const { at, level } of strength(recording, hz, windowMs, 1)) {
    if (level > threshold && !inside) starts.push(at);
    inside = level > threshold;
  }
  return starts;
}

function audible({ rate, samples }) {
  const loud = [];
  samples.forEach((v, i) => { if (Math.abs(v) > 1e-3) loud.push(i); });
  return loud.length ? { from: loud[0] / rate, to: loud[loud.length - 1] / rate } : null;
}

test('the whole window: about two seconds, its pitch following the samples, a tick at each zero crossing, a mark at each peak', async () => {
  const page = await web.open(browser, { init: recordAudio });
  await web.type(page, web.WORKED_EXAMPLE);
  assert.equal(await page.isHidden('#curve-play'), true, 'the whole window waits for the choice');
  const { t, y: [y] } = runnerSamples(web.WORKED_EXAMPLE);
  const range = Math.max(...y.map(Math.abs));
  const each = 2 / t.length; // seconds a sample sounds

  // Turning the choice on plays the window once; so does "Ascolta il grafico".
  await page.click('#panel-toggle');
  await record(page, 2600, () => page.check('#curve-sound'));
  const heard = await record(page, 2600, () => page.click('#curve-play'));
  const span = audible(heard);
  assert.ok(span, 'the window sounds');
  const length = span.to - span.from;
  assert.ok(Math.abs(length - 2) < 0.06, `the window lasted ${length} s`);

  // Where the curve crossed zero and where it peaked, from the samples.
  const crossings = [], peaks = [];
  for (let i = 1; i < y.length; i++) {
    if ((y[i - 1] > 0) !== (y[i] > 0)) crossings.push(i);
    if (i + 1 < y.length && Math.abs(y[i]) >= Math.abs(y[i - 1]) && Math.abs(y[i]) >= Math.abs(y[i + 1])) peaks.push(i);
  }
  assert.ok(crossings.length >= 3 && peaks.length >= 3, 'the worked example goes round twice');
  const ticks = bursts(heard, 2000, 4, 0.02).map((s) => s - span.from);
  const marks = bursts(heard, 1320, 16, 0.02).map((s) => s - span.from);
  const near = (found, wanted) => found.length === wanted.length &&
    found.every((s, k) => Math.abs(s - wanted[k] * each) < 0.015);
  assert.ok(near(ticks, crossings), `ticks at ${ticks} s, zero crossings at samples ${crossings}`);
  assert.ok(near(marks, peaks), `marks at ${marks} s, peaks at samples ${peaks}`);

  // The tone's pitch, away from the ticks and marks, is the value's.
  const busy = (s) => crossings.some((i) => s > i * each - 0.003 && s < i * each + 0.012) ||
    peaks.some((i) => s > i * each - 0.003 && s < i * each + 0.045);
  let compared = 0;
  for (const { at, hz } of periods(heard)) {
    const s = at - span.from;
    if (s < 0.005 || s > 1.995 || busy(s)) continue;
    const i = Math.min(y.length - 1, Math.floor(s / each));
    const j = Math.min(y.length - 1, i + 1), h = Math.max(0, i - 1);
    const wanted = [h, i, j].map((k) => pitchOf(y[k], range));
    const low = Math.min(...wanted) * 0.97, high = Math.max(...wanted) * 1.03;
    assert.ok(hz >= low && hz <= high, `at ${s.toFixed(3)} s (sample ${i}, y ${y[i]}) ${hz} Hz, wanted ${wanted}`);
    compared += 1;
  }
  assert.ok(compared > 500, `only ${compared} periods compared`);
  assert.deepEqual(page.errors, []);
});

test('a move sounds the sample reached, one timbre for each sinusoid; the choice is remembered', async () => {
  const page = await web.open(browser, { init: recordAudio });
  await page.click('#panel-toggle');
  await page.check('#curve-sound');
  await page.focus('#screen');
  await web.type(page, web.TWO_SINUSOIDS);
  const { y } = runnerSamples(web.TWO_SINUSOIDS);
  const range = Math.max(...y.flat().map(Math.abs));
  const steps = 60;
  for (let i = 0; i < steps - 1; i++) await web.type(page, ['ArrowRight']);
  await page.waitForTimeout(300);
  const heard = await record(page, 400, () => web.type(page, ['ArrowRight']));
  const span = audible(heard);
  assert.ok(span && Math.abs(span.to - span.from - 0.12) < 0.02, `the move's tone: ${JSON.stringify(span)}`);
  // Both pitches are there, each the strongest near its own value.
  for (const k of [0, 1]) {
    const hz = pitchOf(y[k][steps], range);
    const level = (f) => Math.max(...strength(heard, f, 60, 5).map((s) => s.level));
    assert.ok(level(hz) > 0.03, `sinusoid ${k + 1}'s ${hz} Hz is heard`);
    assert.ok(level(hz) > 3 * level(hz * 1.12), `sinusoid ${k + 1}'s pitch is ${hz} Hz`);
  }
  // The second's triangle has odd harmonics; the first's sine none.
  const harmonic = (k) => Math.max(...strength(heard, 3 * pitchOf(y[k][steps], range), 60, 5).map((s) => s.level));
  assert.ok(harmonic(1) > 0.002 && harmonic(0) < harmonic(1) / 3, `harmonics ${harmonic(0)} ${harmonic(1)}`);

  await page.reload();
  await web.waitFor(page, 'waiting');
  assert.equal(await page.isChecked('#curve-sound'), true);
  assert.equal(await page.isVisible('#curve-play'), true);
  assert.equal(await page.isDisabled('#curve-play'), true, 'no graph on show to play');
  await page.uncheck('#curve-sound');
  assert.equal(await page.isHidden('#curve-play'), true);
});

test('a jump of the cursor sounds the sample it reaches once, with a mark or a tick for what it went past', async () => {
  const page = await web.open(browser, { init: recordAudio });
  await page.click('#panel-toggle');
  await page.check('#curve-sound');
  await web.type(page, web.WORKED_EXAMPLE);
  const columns = web.sampleColumns(web.WORKED_EXAMPLE);
  const { y: [y] } = runnerSamples(web.WORKED_EXAMPLE);
  const range = Math.max(...y.map(Math.abs));
  await page.waitForTimeout(2600); // the window played as the choice was made
  // Sample 20 lies past the maximum, sample 60 past the next zero crossing.
  for (const [sample, extra] of [[20, 'mark'], [60, 'tick']]) {
    await page.evaluate(() => { window.capture.lengths = []; });
    const p = await web.pointAt(page, columns[sample], 100);
    const heard = await record(page, 400, async () => {
      await page.mouse.click(p.x, p.y);
      await web.type(page, []);
    });
    // One tone of a move (no burst of them), and the mark's 40 ms or the tick's 8.
    assert.deepEqual(await page.evaluate(() => window.capture.lengths.sort((a, b) => b - a)),
      [120, extra === 'mark' ? 40 : 8], `the tone and the ${extra}`);
    const level = (f) => Math.max(...strength(heard, f, 60, 5).map((s) => s.level));
    const reached = pitchOf(y[sample], range);
    assert.ok(level(reached) > 3 * level(reached * 1.12), `the tone of sample ${sample}, ${reached} Hz`);
  }
  assert.deepEqual(page.errors, []);
});

test('with the choice off the walk sounds nothing new, and the beep is unchanged', async () => {
  const page = await web.open(browser, { init: recordAudio });
  await web.type(page, web.WORKED_EXAMPLE);
  const heard = await record(page, 300, () => web.type(page, ['ArrowRight', 'ArrowRight', 'ArrowLeft']));
  assert.equal(audible(heard), null);
  assert.equal(await page.evaluate(() => window.capture.oscillators), 0);
  await web.type(page, ['ArrowUp']);
  assert.equal(await page.evaluate(() => window.capture.oscillators), 1, 'the beep alone');
});

test('chosen in a browser without audio, the page says the curve stays silent', async () => {
  const page = await web.open(browser, {
    init: () => { delete window.AudioContext; delete window.webkitAudioContext; },
  });
  await web.type(page, web.WORKED_EXAMPLE);
  await page.click('#panel-toggle');
  await page.check('#curve-sound');
  await page.click('#curve-play');
  assert.equal(await page.textContent('#notice'), 'Questo browser non fa sentire suoni: il suono della curva resta muto.');
  assert.equal(await page.isVisible('#notice'), true);
  assert.deepEqual(page.errors, []);
});
