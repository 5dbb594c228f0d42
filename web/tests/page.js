// What the browser tests share: Debian's chromium driven by playwright-core,
// the page opened from file://, keys typed into it, and the runner's
// snapshot of the same keys to compare its pixels with.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

// The runner speaks Italian here, whatever the caller's language, unless a
// test names another (--lang).
for (const name of ['LANGUAGE', 'LC_ALL', 'LC_MESSAGES']) delete process.env[name];
process.env.LANG = 'C';

const ROOT = path.resolve(__dirname, '../..');
const PAGE_FILE = process.env.ONDAVIVA_PAGE || path.join(ROOT, 'build-web/ondaviva.html');
const PAGE_URL = 'file://' + PAGE_FILE;
const HEADLESS = process.env.ONDAVIVA_HEADLESS || path.join(ROOT, 'build/ondaviva-headless');
const CHROMIUM = process.env.ONDAVIVA_CHROMIUM || '/usr/bin/chromium';

// The keys of the worked example (one sinusoid: peak 10, 314.16 rad/s, 30°)
// and of a two-sinusoid pass, as key lists for type() and as runner scripts.
const WORKED_EXAMPLE = ['1', 'Enter', '10', 'Enter', '314.16', 'Enter', '30', 'Enter'];
const TWO_SINUSOIDS = ['2', 'Enter', '10', 'Enter', '314.16', 'Enter', '30', 'Enter',
  '5', 'Enter', '314.16', 'Enter', '-60', 'Enter'];

async function launch() {
  return chromium.launch({
    executablePath: CHROMIUM,
    // The sandbox needs user namespaces, which root (as in CI) does not get.
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
}

// Opens the page (from file://, or url) in a fresh context; options go to the
// context (viewport, touch, locale: an Italian browser unless it says
// otherwise), init to addInitScript (instruments put in before the page runs);
// timeout: how long the first wait for a key may take (a long link's script).
async function open(browser, { hash = '', options = {}, init, url = PAGE_URL, timeout } = {}) {
  const context = await browser.newContext({ viewport: { width: 1300, height: 1000 }, locale: 'it-IT',
    ...options });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(url + hash);
  await waitFor(page, 'waiting', timeout);
  return page;
}

async function waitFor(page, state, timeout = 15000) {
  await page.waitForFunction((s) => document.documentElement.dataset.state === s, state,
    { timeout });
}

// Types keys: names of keys ('Enter', 'ArrowRight', 'Control+Pause') are
// pressed, anything else is typed as text. Waits for the program to wait
// again after each, unless the program may end there.
async function type(page, keys) {
  for (const k of keys) {
    if (/^[A-Z][a-zA-Z]+(\+\w+)?$/.test(k) && k.length > 1) await page.keyboard.press(k);
    else await page.keyboard.type(k);
  }
  await page.waitForFunction(() => document.documentElement.dataset.state !== 'running',
    null, { timeout: 15000 });
}

// The runner's snapshot after the same keys: the PNG it writes at the first
// <Snap> of script (taken when the program next waits for a key), or the
// final one of a run that ends.
// options: more of the runner's options (['--theme', 'contrast']).
function runnerSnapshot(script, name = '001.png', lang = 'it', options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-web-'));
  try {
    fs.writeFileSync(path.join(dir, 'keys'), script);
    try {
      execFileSync(HEADLESS, ['--keys', path.join(dir, 'keys'), '--snap', path.join(dir, 'snap'),
        '--lang', lang, ...options], { stdio: 'pipe' });
    } catch (e) {
      if (e.status !== 3 && e.status !== 255) throw e; // 3: the script ended at a wait, as meant
    }
    return fs.readFileSync(path.join(dir, 'snap', name));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const runnerFinal = (script, options = []) => runnerSnapshot(script, 'final.png', 'it', options);

// The runner's script of a key list: named keys in <...>, Enter as a line end.
function scriptOf(keys) {
  const names = { Enter: '\n', Escape: '<Esc>', ArrowLeft: '<Left>', ArrowRight: '<Right>',
    ArrowUp: '<Up>', ArrowDown: '<Down>', Backspace: '<Backspace>' };
  return keys.map((k) => (k in names ? names[k] : k)).join('');
}

// Compares, in the page, the pixels of a PNG with those of the canvas (the
// picture centred on the 640x480 canvas, as the text screen is) or of a
// second PNG. Returns how many differ and the box that holds them.
async function compare(page, png, otherPng) {
  return page.evaluate(async ([b64, other]) => {
    async function pixelsOf(data) {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    }
    const want = await pixelsOf(b64);
    const got = other ? await pixelsOf(other)
      : document.getElementById('screen').getContext('2d')
        .getImageData(0, (480 - want.height) / 2, want.width, want.height);
    if (got.width !== want.width || got.height !== want.height)
      return { size: [got.width, got.height, want.width, want.height] };
    let n = 0, box = null;
    for (let i = 0; i < want.data.length; i += 4) {
      if (want.data[i] === got.data[i] && want.data[i + 1] === got.data[i + 1] &&
          want.data[i + 2] === got.data[i + 2] && want.data[i + 3] === got.data[i + 3]) continue;
      n++;
      const x = (i / 4) % want.width, y = Math.floor(i / 4 / want.width);
      box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)]
        : [x, y, x, y];
    }
    return { differing: n, box };
  }, [png.toString('base64'), otherPng ? otherPng.toString('base64') : null]);
}

// The canvas shows the runner's PNG, pixel for pixel.
async function assertCanvasIs(page, png) {
  assert.deepEqual(await compare(page, png), { differing: 0, box: null });
}

// The picture the Save PNG button gives.
async function savedPng(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  return fs.readFileSync(await download.path());
}

async function assertSameImage(page, png, want) {
  assert.deepEqual(await compare(page, png, want), { differing: 0, box: null });
}

// The surface column of every sample of the graph screen the keys lead to,
// as the runner's trace shows the cross cursor saving the square around it.
function sampleColumns(keys) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-web-'));
  try {
    fs.writeFileSync(path.join(dir, 'keys'), scriptOf(keys) + '<Right*200>');
    try {
      execFileSync(HEADLESS, ['--keys', path.join(dir, 'keys'), '--trace', path.join(dir, 'trace')]);
    } catch (e) {
      if (e.status !== 3) throw e;
    }
    return fs.readFileSync(path.join(dir, 'trace'), 'utf8').split('\n')
      .filter((l) => l.startsWith('getimage ')).map((l) => Number(l.split(' ')[1]) + 10);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The page position of a surface point (the middle of its pixel).
async function pointAt(page, x, y) {
  const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
}

module.exports = {
  PAGE_FILE,
  WORKED_EXAMPLE, TWO_SINUSOIDS, launch, open, waitFor, type, runnerSnapshot, runnerFinal, scriptOf,
  assertCanvasIs, savedPng, assertSameImage, sampleColumns, pointAt,
};
