// The page soak: seeded random key scripts, in the runner's syntax, typed
// into the page through #keys= and run by the runner; the page must end as
// the runner does (the same exit code and last screen) or, where the script
// runs out while the program waits, show the runner's final picture pixel
// for pixel. Used by web/tests/soak.test.js (a few short scripts) and by
// bench/page-soak.sh (many longer ones).
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// A small seeded generator (mulberry32): the same seed, the same script.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const SAMPLES = 201; // the cursor walks samples 0 .. 200

// Answers the questions refuse (not a number, out of range, trailing
// characters), and answers they may take, some of which make a graph that
// cannot be plotted (asked again). The last answer of a question is always
// one of the worked example's, which every question takes.
const REFUSED = ['', 'abc', '1.2.3', '5x', '--1', '+', '.', '1e', ' 7', 'x10', '<<3>'];
const NUMBERS = {
  peak: ['10', '0.5', '1000', '3.3e2', '7', '1e-3', '65000', '0', '-5', '1e999'],
  omega: ['314.16', '1', '50', '6283', '0.01', '1e5', '0', '-314.16', '628.32'],
  alpha: ['30', '0', '-90', '720', '-60', '45.5', '1e400', '-1e-9'],
};
const SAFE = [{ peak: '10', omega: '314.16', alpha: '30' }, { peak: '5', omega: '314.16', alpha: '-60' }];
const CHOICES_REFUSED = ['3', 'x', '', '0', '21', ' 1', 'a1'];
const CHOICES = ['1', '2', '1a', '2 sinusoidi', '1' + '9'.repeat(3)];
const CONTINUE = ['S', 's', 'si', '', 'x', 'Y'];
const STOP = ['N', 'n', 'no', 'NO!'];
const OTHER_GRAPH_KEYS = ['<Up>', '<Down>', 'a', '<Home>', '<F1>', '<Enter>', '7', '<PgDn>'];

// One script: items, each a piece of the runner's syntax, so a script can be
// cut between two of them. beeps bounds the beeps a script asks for (each
// takes the page its real time).
function generate(seed, { passes = 3, walk = 60, beeps = 1 } = {}) {
  const r = random(seed);
  const pick = (list) => list[Math.floor(r() * list.length)];
  const chance = (p) => r() < p;
  const items = [];
  let beepsLeft = beeps;
  function answer(text) {
    // Now and then a slip, rubbed out again with Backspace.
    if (chance(0.15)) {
      const slip = pick(['9', 'zz', '-', '0.0']);
      items.push(slip + `<Backspace*${slip.length}>`);
    }
    items.push(text + '\n');
  }
  function question(kind, safe) {
    const tries = Math.floor(r() * 3);
    for (let i = 0; i < tries; i++) answer(chance(0.5) ? pick(REFUSED) : pick(NUMBERS[kind]));
    answer(chance(0.5) ? pick(NUMBERS[kind]) : safe);
  }
  const passCount = 1 + Math.floor(r() * passes);
  for (let pass = 0; pass < passCount; pass++) {
    for (let i = Math.floor(r() * 2.5); i > 0; i--) answer(pick(CHOICES_REFUSED));
    const choice = pick(CHOICES);
    answer(choice);
    const two = choice[0] === '2';
    for (const kind of ['peak', 'omega', 'alpha']) question(kind, SAFE[0][kind]);
    if (two) for (const kind of ['peak', 'omega', 'alpha']) question(kind, SAFE[1][kind]);
    // The graph screen: walks right and left, other keys, then Esc.
    let at = 0;
    for (let moves = Math.floor(r() * 6); moves > 0; moves--) {
      const step = 1 + Math.floor(r() * walk);
      if (chance(0.6)) {
        const n = Math.min(step, SAMPLES - 1 - at);
        if (n > 0) { items.push(`<Right*${n}>`); at += n; }
      } else {
        const n = Math.min(step, at);
        if (n > 0) { items.push(`<Left*${n}>`); at -= n; }
      }
      if (chance(0.2)) {
        const key = pick(OTHER_GRAPH_KEYS);
        const beeping = key === '<Up>' || key === '<Down>';
        if (!beeping || beepsLeft-- > 0) items.push(key);
      }
    }
    // At an end of the curve one step more beeps and stays.
    if (beepsLeft > 0 && chance(0.3)) {
      beepsLeft--;
      items.push(at === 0 ? '<Left>' : `<Right*${SAMPLES - at}>`);
    }
    items.push('<Esc>');
    answer(pass === passCount - 1 ? pick(STOP) : pick(CONTINUE));
  }
  // Ctrl-Break somewhere, now and then; or the script cut short, so that it
  // runs out while the program waits anywhere in the dialogue.
  if (chance(0.15)) items.splice(Math.floor(r() * items.length), items.length, '<CtrlBreak>');
  else if (chance(0.5)) items.splice(1 + Math.floor(r() * (items.length - 1)));
  return items.join('');
}

// The runner on a script: its exit code and its final picture (PNG).
function runner(headless, script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-soak-'));
  try {
    fs.writeFileSync(path.join(dir, 'keys'), script);
    let code = 0;
    try {
      execFileSync(headless, ['--keys', path.join(dir, 'keys'), '--snap', path.join(dir, 'snap'), '--lang', 'it'],
        { stdio: 'pipe' });
    } catch (e) {
      if (e.status === null || e.status === 2 || e.status === 4) throw e;
      code = e.status;
    }
    return { code, png: fs.readFileSync(path.join(dir, 'snap', 'final.png')) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Opens the page with the script in its address and waits until the program
// waits for a key or has ended; returns how it stands and how many of the
// pixels of its snapshot of that moment (the picture Save PNG saves) differ
// from the runner's final picture.
async function pageRun(browser, pageUrl, script, png) {
  // An Italian browser, as the runner speaks Italian here.
  const context = await browser.newContext({ viewport: { width: 1300, height: 1000 }, locale: 'it-IT' });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(pageUrl + '#keys=' + encodeURIComponent(script));
    await page.waitForFunction(() => ['waiting', 'ended'].includes(document.documentElement.dataset.state),
      null, { timeout: 60000 });
    const result = await page.evaluate(async (want) => {
      const root = document.documentElement;
      const img = new Image();
      img.src = 'data:image/png;base64,' + want;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const expected = g.getImageData(0, 0, img.width, img.height).data;
      const size = Module._malloc(8);
      const pixels = Module._ondaviva_snapshot(size, size + 4);
      const w = HEAP32[size >> 2], h = HEAP32[(size >> 2) + 1];
      Module._free(size);
      const got = HEAPU8.subarray(pixels, pixels + w * h * 4);
      let differing = 0;
      if (w !== img.width || h !== img.height) differing = -1;
      else for (let i = 0; i < expected.length; i += 4) {
        if (expected[i] !== got[i] || expected[i + 1] !== got[i + 1] || expected[i + 2] !== got[i + 2])
          differing++;
      }
      return { state: root.dataset.state, exitCode: root.dataset.exitCode, size: [w, h], differing };
    }, png.toString('base64'));
    return { ...result, errors };
  } finally {
    await context.close();
  }
}

// One seed: the script, and a list of the ways the page differs from the
// runner (empty when it does not).
async function soak(browser, pageUrl, headless, seed, options) {
  const script = generate(seed, options);
  const want = runner(headless, script);
  const got = await pageRun(browser, pageUrl, script, want.png);
  const faults = [];
  if (want.code === 3) {
    if (got.state !== 'waiting') faults.push(`the page ${got.state} (exit ${got.exitCode}) where the runner waits`);
  } else if (got.state !== 'ended' || got.exitCode !== String(want.code)) {
    faults.push(`the page ${got.state} (exit ${got.exitCode}) where the runner ended with exit ${want.code}`);
  }
  if (got.differing !== 0) {
    faults.push(got.differing < 0 ? `the page's picture is ${got.size.join('x')}, not the runner's`
      : `${got.differing} pixels differ from the runner's final picture`);
  }
  for (const e of got.errors) faults.push(`page error: ${e}`);
  return { script, code: want.code, faults };
}

module.exports = { generate, soak };
