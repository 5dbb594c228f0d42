// A pointer on the time panel walks the cross cursor: a click, a tap or a
// drag reaches the program as the Right and Left presses that lead to the
// sample under it, so the picture is the runner's after as many presses.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const EXAMPLE = web.scriptOf(web.WORKED_EXAMPLE);
const sampleColumns = () => web.sampleColumns(web.WORKED_EXAMPLE);
const at = web.pointAt;

test('a click on the time panel, then a drag, walk the cursor as Right and Left presses would', async () => {
  const columns = sampleColumns();
  assert.equal(columns.length, 201);
  const page = await web.open(browser);
  await web.type(page, web.WORKED_EXAMPLE);
  // Desktop keys for mouse users, beside the pointer.
  assert.equal(await page.isVisible('#touch-keys'), true);
  const p = await at(page, columns[40], 100);
  await page.mouse.click(p.x, p.y);
  await web.type(page, []);
  await web.assertCanvasIs(page, web.runnerSnapshot(EXAMPLE + '<Right*40><Snap>'));
  // Pressed at sample 40, dragged to sample 150 and back to sample 12 (and
  // beyond the panel's left edge, which keeps to the first sample).
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  for (const sample of [90, 150, 12]) {
    const q = await at(page, columns[sample], 30);
    await page.mouse.move(q.x, q.y, { steps: 4 });
    await web.type(page, []);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'waiting');
  }
  await page.mouse.up();
  await web.assertCanvasIs(page, web.runnerSnapshot(EXAMPLE + '<Right*12><Snap>'));
  const left = await at(page, 300, 100);
  await page.mouse.move(left.x, left.y);
  await page.mouse.down();
  await page.mouse.move(left.x - 300, left.y, { steps: 3 });
  await page.mouse.up();
  await web.type(page, []);
  await web.assertCanvasIs(page, web.runnerSnapshot(EXAMPLE + '<Snap>'));
  // Esc still leaves the graph screen, the pointer's walk notwithstanding.
  await web.type(page, ['Escape']);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot(EXAMPLE + '<Esc><Snap>'));
});

test('a click beside the time panel, or on the text screen, types nothing', async () => {
  const page = await web.open(browser);
  const p = await at(page, 400, 100);
  await page.mouse.click(p.x, p.y);
  await web.type(page, ['1', 'Enter']);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('1\n<Snap>'));
  await web.type(page, ['10', 'Enter', '314.16', 'Enter', '30', 'Enter']);
  for (const [x, y] of [[100, 100], [400, 400], [400, 262]]) {
    const q = await at(page, x, y);
    await page.mouse.click(q.x, q.y);
  }
  await web.type(page, []);
  await web.assertCanvasIs(page, web.runnerSnapshot(EXAMPLE + '<Snap>'));
});

test('a tap on the time panel walks the cursor there', async () => {
  const columns = sampleColumns();
  const page = await web.open(browser, { options: { hasTouch: true, isMobile: true, viewport: { width: 800, height: 900 } } });
  await page.evaluate(() => document.getElementById('screen').focus());
  await web.type(page, web.WORKED_EXAMPLE);
  const p = await at(page, columns[77], 200);
  await page.touchscreen.tap(p.x, p.y);
  await web.type(page, []);
  await web.assertCanvasIs(page, web.runnerSnapshot(EXAMPLE + '<Right*77><Snap>'));
});
