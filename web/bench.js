// Measures the page in Debian's headless chromium: the time from navigation
// to the title screen (the page's state first waiting), on a first visit (a
// fresh browser profile, nothing cached) and on a reload, as it is and on a
// CPU slowed down 4 times (the browser's own CPU throttling, as on a slow
// school computer), each first visit beside one of the floor page, loaded
// alternately: a page of the same size that does nothing but the least
// (a canvas, a block of base64 text that is no script, and a script that
// says waiting); and at 4x the time from a key press to the canvas showing
// its change, and whether that was before the next frame. A benchmark, not
// a test: it prints figures (medians of LOADS loads) and checks nothing.
// With BASELINE=other.html the first visits of that page (an earlier build)
// are taken in the same rounds too, in turn before and after the page's, so
// that what else the machine does weighs on both alike.
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const PAGE_FILE = path.resolve(process.argv[2]);
const PAGE_URL = 'file://' + PAGE_FILE;
const LOADS = Number(process.argv[3] || 7);
const KEYS = Number(process.argv[4] || 60);
const RATES = (process.env.RATES || '1,4').split(',').map(Number);
const BASELINE_URL = process.env.BASELINE ? 'file://' + path.resolve(process.env.BASELINE) : null;

// Put in before the page runs: when the state first turns to waiting, and,
// for every key press, when the canvas next changes and when the next
// frame begins.
function instrument() {
  window.bench = { firstWait: null, keys: [] };
  new MutationObserver(() => {
    if (document.documentElement.dataset.state === 'waiting' && window.bench.firstWait === null) {
      window.bench.firstWait = performance.now();
      // Told through the console: asking the page would put the driver's
      // own script into it while it starts, and time that too.
      console.log('ondaviva-first-wait ' + window.bench.firstWait);
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
  window.addEventListener('keydown', (e) => {
    const key = { pressed: e.timeStamp, drawn: null, inFrame: null };
    window.bench.keys.push(key);
    // The next frame's callbacks run before it is painted: drawn by then,
    // the change is in that frame.
    requestAnimationFrame(() => { key.inFrame = key.drawn !== null; });
  }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const keys = window.bench.keys;
    const last = keys[keys.length - 1];
    if (last && last.drawn === null) last.drawn = performance.now();
    return put.apply(this, args);
  };
}

// The floor page, as many bytes as the page.
function floorPage() {
  const size = fs.statSync(PAGE_FILE).size;
  const head = '<!doctype html>\n<html lang="it" data-state="loading">\n<head><meta charset="utf-8"><title>floor</title></head>\n' +
    '<body>\n<canvas width="640" height="480"></canvas>\n<script type="application/octet-stream">';
  const tail = '</script>\n<script>document.documentElement.dataset.state = \'waiting\';</script>\n</body>\n</html>\n';
  const fill = size - Buffer.byteLength(head) - Buffer.byteLength(tail);
  const text = crypto.randomBytes(Math.ceil(fill * 3 / 4) + 3).toString('base64').slice(0, fill);
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-floor-')), 'floor.html');
  fs.writeFileSync(file, head + text + tail);
  return file;
}

const median = (a) => [...a].sort((x, y) => x - y)[a.length >> 1];
const ms = (a) => `median ${median(a).toFixed(0)} ms, worst ${Math.max(...a).toFixed(0)} ms`;

async function throttled(context, page, rate) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return cdp;
}

// Loads the page (load(): goto or reload) and gives the time from navigation
// to the title screen.
async function titleScreen(page, load) {
  const shown = new Promise((resolve) => {
    const seen = (message) => {
      if (!message.text().startsWith('ondaviva-first-wait ')) return;
      page.off('console', seen);
      resolve(Number(message.text().split(' ')[1]));
    };
    page.on('console', seen);
  });
  await load({ waitUntil: 'commit' });
  return shown;
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.ONDAVIVA_CHROMIUM || '/usr/bin/chromium',
    args: process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  async function fresh(rate) {
    const context = await browser.newContext();
    await context.addInitScript(instrument);
    const page = await context.newPage();
    await throttled(context, page, rate);
    return { context, page };
  }
  const floorFile = floorPage();
  const FLOOR_URL = 'file://' + floorFile;
  async function firstVisit(url, rate) {
    const { context, page } = await fresh(rate);
    const time = await titleScreen(page, (o) => page.goto(url, o));
    await context.close();
    return time;
  }
  for (const rate of RATES) {
    const first = [], floor = [], reload = [], baseline = [];
    for (let i = 0; i < LOADS; i++) {
      if (BASELINE_URL && i % 2) baseline.push(await firstVisit(BASELINE_URL, rate));
      first.push(await firstVisit(PAGE_URL, rate));
      if (BASELINE_URL && i % 2 === 0) baseline.push(await firstVisit(BASELINE_URL, rate));
      floor.push(await firstVisit(FLOOR_URL, rate));
    }
    const { context, page } = await fresh(rate);
    await titleScreen(page, (o) => page.goto(PAGE_URL, o));
    for (let i = 0; i < LOADS; i++) reload.push(await titleScreen(page, (o) => page.reload(o)));
    await context.close();
    const cpu = rate === 1 ? 'CPU as it is' : `CPU ${rate}x slower`;
    const goal = rate === 1 ? 1.5 : 1.3;
    console.log(`load to title screen, ${cpu}: first visit ${ms(first)}; floor page ${ms(floor)}; ` +
      `ratio ${(median(first) / median(floor)).toFixed(2)} (goal <= ${goal}); reload ${ms(reload)} (${LOADS} loads each)`);
    if (BASELINE_URL) {
      console.log(`  baseline ${process.env.BASELINE}, first visit ${ms(baseline)}; ` +
        `the page against it ${(median(first) / median(baseline)).toFixed(2)}`);
    }
  }
  fs.rmSync(path.dirname(floorFile), { recursive: true, force: true });
  const rate = Math.max(...RATES);
  const { context, page } = await fresh(rate);
  await titleScreen(page, (o) => page.goto(PAGE_URL, o));
  for (const k of ['1', 'Enter', '10', 'Enter', '314.16', 'Enter', '30', 'Enter']) {
    if (k.length > 1 && /^[A-Z]/.test(k)) await page.keyboard.press(k); else await page.keyboard.type(k);
  }
  await page.waitForFunction(() => document.documentElement.dataset.state === 'waiting');
  await page.waitForTimeout(300);
  await page.evaluate(() => { window.bench.keys = []; });
  for (let i = 0; i < KEYS; i++) {
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(50);
  }
  await page.waitForTimeout(200);
  const keys = await page.evaluate(() => window.bench.keys);
  await context.close();
  const latency = keys.filter((k) => k.drawn !== null).map((k) => k.drawn - k.pressed);
  const inFrame = keys.filter((k) => k.inFrame).length;
  console.log(`key press to changed canvas, CPU ${rate}x slower: median ${median(latency).toFixed(1)} ms, worst ${Math.max(...latency).toFixed(1)} ms; in the next frame: ${inFrame} of ${keys.length} (goal: all)`);
  await browser.close();
})();
