// The canvas is scaled by the largest whole number that fits the viewport,
// with crisp pixels, and keeps to whole numbers as the window changes size.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

test('every size gets the largest whole-number scale that fits', async () => {
  const page = await web.open(browser, { options: { viewport: { width: 700, height: 600 } } });
  assert.equal(await page.$eval('#screen', (c) => getComputedStyle(c).imageRendering), 'pixelated');
  for (const [width, height, scale] of [[700, 600, 1], [1400, 1100, 2], [2000, 1600, 3], [1500, 800, 1]]) {
    await page.setViewportSize({ width, height });
    await page.waitForFunction((s) => document.documentElement.dataset.scale === String(s), scale);
    const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    assert.deepEqual([box.width, box.height], [640 * scale, 480 * scale], `${width}x${height}`);
    if (scale > 1) {
      const bottom = await page.$eval('#bar', (b) => b.getBoundingClientRect().bottom);
      assert.ok(bottom <= height, `${width}x${height}: the controls end at ${bottom}`);
    }
  }
});

test('a viewport smaller than the screen shrinks it to fit, smoothly', async () => {
  const page = await web.open(browser, { options: { viewport: { width: 400, height: 800 } } });
  const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  assert.ok(box.width <= 400 && box.width >= 390, `${box.width} wide`);
  assert.equal(box.width / box.height, 640 / 480);
  assert.equal(await page.$eval('#screen', (c) => getComputedStyle(c).imageRendering), 'auto');
});

test('fullscreen keeps whole-number scaling', async () => {
  const page = await web.open(browser, { options: { viewport: { width: 1400, height: 1100 } } });
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  const scale = Number(await page.evaluate(() => document.documentElement.dataset.scale));
  assert.ok(Number.isInteger(scale) && scale >= 1);
  const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  assert.deepEqual([box.width, box.height], [640 * scale, 480 * scale]);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);
});
