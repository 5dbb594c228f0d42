// The page shows the runner's pixels: both graph screens on the canvas, and
// the Save PNG button saves the runner's snapshot of the moment.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

test('the worked example shows the runner\'s graph screen, and Save PNG saves it', async () => {
  const page = await web.open(browser);
  await web.type(page, web.WORKED_EXAMPLE);
  const want = web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Snap>');
  await web.assertCanvasIs(page, want);
  await web.assertSameImage(page, await web.savedPng(page), want);
});

test('a two-sinusoid pass, the cursor walked, shows the runner\'s graph screen', async () => {
  const page = await web.open(browser);
  const keys = [...web.TWO_SINUSOIDS, 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft'];
  await web.type(page, keys);
  await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf(keys) + '<Snap>'));
});

test('Save PNG on the text screen saves the runner\'s text snapshot, without the cursor', async () => {
  const page = await web.open(browser);
  await web.type(page, ['1', 'Enter', '1']);
  const want = web.runnerSnapshot('1\n1<Snap>');
  await web.assertSameImage(page, await web.savedPng(page), want);
});

// Records the box of every picture the page puts on the canvas, and counts
// the timers it sets.
function recordDrawing() {
  window.drawn = [];
  window.timers = 0;
  const setTimer = window.setTimeout;
  window.setTimeout = (...args) => { window.timers++; return setTimer(...args); };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, x, y, ...box) {
    window.drawn.push(box);
    window.drawnAt = performance.now();
    return put.call(this, image, x, y, ...box);
  };
}

test('only the changed box is drawn again: the blinking cursor, a cursor move', async () => {
  const page = await web.open(browser, { init: recordDrawing });
  // The text cursor blinks: its cell alone is drawn, lit and dark in turn,
  // and dark it is the runner's picture.
  await page.evaluate(() => { window.drawn = []; });
  await page.waitForTimeout(700);
  const blinks = await page.evaluate(() => window.drawn);
  assert.ok(blinks.length >= 2, `${blinks.length} blinks in 700 ms`);
  for (const [, , w, h] of blinks) assert.ok(w <= 8 && h <= 16, `a blink drew ${w}x${h}`);
  // Just after it went dark (the first blink, the third ...), with most of
  // the 270 ms before the next one left for the comparison.
  await page.waitForFunction(() => window.drawn.length % 2 === 1 && performance.now() - window.drawnAt < 40);
  await web.assertCanvasIs(page, web.runnerSnapshot('<Snap>'));
  // A cursor move on the graph screen draws the boxes around the old and new
  // cross and the readouts, far less than the whole screen.
  await web.type(page, web.WORKED_EXAMPLE);
  await page.evaluate(() => { window.drawn = []; });
  await web.type(page, ['ArrowRight']);
  const [[, , w, h], ...more] = await page.evaluate(() => window.drawn);
  assert.equal(more.length, 0);
  assert.ok(w * h < 640 * 480 / 2, `a cursor move drew ${w}x${h}`);
  // Waiting for the next key, once the move's announcement is said, the
  // page is idle: no timer, no drawing.
  await page.waitForFunction(() => !document.documentElement.dataset.announcementHeld);
  await page.evaluate(() => { window.timers = 0; window.drawn = []; });
  await page.waitForTimeout(500);
  assert.deepEqual(await page.evaluate(() => [window.timers, window.drawn.length]), [0, 0]);
});
