// Measures the page in Debian's headless chromium: the time from navigation
// to the title screen, and from a key press to the canvas showing its
// change (and whether that was before the next frame). A benchmark, not a
// test: it prints figures and checks nothing.
'use strict';
const path = require('node:path');
const { chromium } = require('playwright-core');

const PAGE_URL = 'file://' + path.resolve(process.argv[2]);
const LOADS = Number(process.argv[3] || 10);
const KEYS = Number(process.argv[4] || 60);

// Put in before the page runs: when the state first turns to waiting, and,
// for every key press, when the canvas next changes and when the next
// frame begins.
function instrument() {
  window.bench = { firstWait: null, keys: [] };
  new MutationObserver(() => {
    if (document.documentElement.dataset.state === 'waiting' && window.bench.firstWait === null)
      window.bench.firstWait = performance.now();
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

const median = (a) => [...a].sort((x, y) => x - y)[a.length >> 1];

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.ONDAVIVA_CHROMIUM || '/usr/bin/chromium',
    args: process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  const context = await browser.newContext();
  await context.addInitScript(instrument);
  const page = await context.newPage();
  const loads = [];
  for (let i = 0; i < LOADS; i++) {
    await page.goto(PAGE_URL);
    await page.waitForFunction(() => window.bench.firstWait !== null);
    loads.push(await page.evaluate(() => window.bench.firstWait));
  }
  for (const k of ['1', 'Enter', '10', 'Enter', '314.16', 'Enter', '30', 'Enter']) {
    if (k.length > 1 && /^[A-Z]/.test(k)) await page.keyboard.press(k); else await page.keyboard.type(k);
  }
  await page.evaluate(() => { window.bench.keys = []; });
  for (let i = 0; i < KEYS; i++) {
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(20);
  }
  await page.waitForTimeout(100);
  const keys = await page.evaluate(() => window.bench.keys);
  const latency = keys.filter((k) => k.drawn !== null).map((k) => k.drawn - k.pressed);
  const inFrame = keys.filter((k) => k.inFrame).length;
  console.log(`load to title screen: median ${median(loads).toFixed(0)} ms, worst ${Math.max(...loads).toFixed(0)} ms (${LOADS} loads; goal < 300 ms)`);
  console.log(`key press to changed canvas: median ${median(latency).toFixed(1)} ms, worst ${Math.max(...latency).toFixed(1)} ms; in the next frame: ${inFrame} of ${keys.length} (goal: all, within one frame)`);
  await browser.close();
})();
