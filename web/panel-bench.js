// Measures the "Parametri" panel in Debian's headless chromium: the time from
// a change of the initial phase's field (the input event) to the canvas
// showing the new graph screen, for CHANGES changes on the one-sinusoid
// screen with the cursor walked a few samples (the pass typed again and the
// walk back to the cursor's sample included), with the CPU as it is and
// slowed down 4 times. A benchmark, not a test: it prints figures (median
// and worst) and checks nothing. Goal: within 50 ms at 1x.
'use strict';
const path = require('node:path');
const { chromium } = require('playwright-core');

const PAGE_URL = 'file://' + path.resolve(process.argv[2]);
const CHANGES = Number(process.argv[3] || 20);
const RATES = (process.env.RATES || '1,4').split(',').map(Number);

// Put in before the page runs: the time of the canvas's latest change.
function instrument() {
  window.panelBench = { lastDraw: 0 };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.panelBench.lastDraw = performance.now();
    return put.apply(this, args);
  };
}

// Changes the field and waits until the program waits again and the canvas
// has stayed unchanged for a while; gives the time from the change to the
// canvas's last change.
function changeAndTime(value) {
  return new Promise((resolve) => {
    const field = document.getElementById('panel-a3');
    const start = performance.now();
    window.panelBench.lastDraw = 0;
    field.value = value;
    field.dispatchEvent(new Event('input', { bubbles: true }));
    const settled = () => {
      const now = performance.now();
      const drawn = window.panelBench.lastDraw;
      if (document.documentElement.dataset.state === 'waiting' && drawn > start && now - drawn > 150) {
        resolve(drawn - start);
      } else {
        setTimeout(settled, 10);
      }
    };
    setTimeout(settled, 10);
  });
}

const median = (a) => [...a].sort((x, y) => x - y)[a.length >> 1];

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.ONDAVIVA_CHROMIUM || '/usr/bin/chromium',
    args: process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  for (const rate of RATES) {
    const context = await browser.newContext();
    await context.addInitScript(instrument);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(PAGE_URL);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'waiting');
    await page.click('#panel-toggle');
    await page.click('canvas');
    for (const k of ['1', 'Enter', '10', 'Enter', '314.16', 'Enter', '30', 'Enter']) {
      if (k === 'Enter') await page.keyboard.press(k); else await page.keyboard.type(k);
    }
    for (let i = 0; i < 20; i++) await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(500);
    const times = [];
    for (let i = 0; i < CHANGES; i++) {
      times.push(await page.evaluate(changeAndTime, String(30 + 5 * (i + 1))));
    }
    await context.close();
    const cpu = rate === 1 ? 'CPU as it is' : `CPU ${rate}x slower`;
    console.log(`panel change to new picture, ${cpu}: median ${median(times).toFixed(1)} ms, ` +
      `worst ${Math.max(...times).toFixed(1)} ms (${CHANGES} changes; goal at 1x: within 50 ms)`);
  }
  await browser.close();
})();
