// "Anima": the cross cursor walks by itself as Right and Left presses, back
// and forth, turning before either end (no beep); each frame is the
// runner's after as many presses; the announcements wait while it plays and
// where it stops is said once; a key or a press on the screen stops it, and
// that key does not reach the program.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const walkIndex = (page) => page.evaluate(() => {
  const M = window.Module, p = M._malloc(8);
  M._ondaviva_walk_step(0, p, p + 4);
  const index = M.HEAP32[p >> 2];
  M._free(p);
  return index;
});
const announcements = (page) => page.evaluate(() => Number(document.documentElement.dataset.announcements || 0));

function countTones() {
  window.toneCount = 0;
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    createOscillator() { window.toneCount++; return super.createOscillator(); }
  };
}

test('it walks, each frame the runner\'s; a key stops it and goes no further', async () => {
  const page = await web.open(browser);
  await web.type(page, web.WORKED_EXAMPLE);
  await page.click('#panel-toggle');
  await page.selectOption('#animate-speed', '4');
  await page.waitForTimeout(600); // the figure's own announcement said
  const before = await announcements(page);
  await page.click('#animate');
  await page.waitForFunction(() => document.documentElement.dataset.state === 'waiting' &&
    document.getElementById('animate').getAttribute('aria-pressed') === 'true');
  await page.waitForTimeout(500);
  assert.equal(await announcements(page), before, 'an announcement while it played');
  await page.focus('#screen');
  await page.keyboard.press('Escape');
  assert.equal(await page.getAttribute('#animate', 'aria-pressed'), 'false');
  await web.waitFor(page, 'waiting');
  const index = await walkIndex(page);
  assert.ok(index > 5, `the cursor is at ${index}`);
  await page.waitForTimeout(300);
  // Esc stopped the walk only: the graph screen stays, at the sample reached.
  await web.assertCanvasIs(page, web.runnerSnapshot(`${web.scriptOf(web.WORKED_EXAMPLE)}<Right*${index}><Snap>`));
  await page.waitForTimeout(600);
  assert.equal(await announcements(page), before + 1, 'where it stopped is said once');
  assert.match(await page.textContent('#announce'), /^t [\d,]+ (milli)?secondi, y /);
  assert.deepEqual(page.errors, []);
});

test('it turns before either end without a beep, and a press on the screen stops it', async () => {
  const script = '1\n10\n314.16\n30\n<Right*196>';
  const page = await web.open(browser, { hash: '#keys=' + encodeURIComponent(script), init: countTones });
  await page.click('#panel-toggle');
  await page.selectOption('#animate-speed', '4');
  // The sample at each of the program's waits while it plays.
  await page.evaluate(() => {
    window.seen = [];
    new MutationObserver(() => {
      if (document.documentElement.dataset.state !== 'waiting') return;
      const M = window.Module, p = M._malloc(8);
      M._ondaviva_walk_step(0, p, p + 4);
      window.seen.push(M.HEAP32[p >> 2]);
      M._free(p);
    }).observe(document.documentElement, { attributes: true, attributeFilter: ['data-state'] });
  });
  await page.click('#animate');
  await page.waitForFunction(() => window.seen.length > 8 && window.seen[window.seen.length - 1] < 194);
  const seen = await page.evaluate(() => window.seen);
  assert.equal(Math.max(...seen), 200, `it went to the end: ${seen}`);
  // One sample a step, each way.
  for (let i = 1; i < seen.length; i++) assert.ok(Math.abs(seen[i] - seen[i - 1]) <= 1, `${seen}`);
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + 5, box.y + box.height - 5); // off the time panel
  assert.equal(await page.getAttribute('#animate', 'aria-pressed'), 'false');
  const stoppedAt = await walkIndex(page);
  await page.waitForTimeout(200);
  assert.equal(await walkIndex(page), stoppedAt);
  assert.equal(await page.evaluate(() => window.toneCount), 0);
  assert.deepEqual(page.errors, []);
});
