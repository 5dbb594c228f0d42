// The on-screen keys under the canvas; on a touch device a tap on the canvas
// brings up the system keyboard for the typed answers.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const tapKey = (page, label) => page.tap(`#touch-keys button:text-is("${label}")`);

test('a whole pass by touch: typed answers through the system keyboard, ← → Esc Invio tapped', async () => {
  const page = await web.open(browser, { options: { hasTouch: true, isMobile: true, viewport: { width: 800, height: 900 } } });
  assert.equal(await page.isVisible('#touch-keys'), true);
  await page.tap('#screen');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  for (const answer of ['1', '10', '314.16', '30']) {
    await page.keyboard.insertText(answer);
    await tapKey(page, 'Invio');
    await web.type(page, []);
  }
  for (const label of ['→', '→', '→', '←']) {
    await tapKey(page, label);
    await web.type(page, []);
  }
  await web.assertCanvasIs(page, web.runnerSnapshot('1\n10\n314.16\n30\n<Right*3><Left><Snap>'));
  await tapKey(page, 'Esc');
  await web.type(page, []);
  await page.keyboard.insertText('n');
  await tapKey(page, 'Invio');
  await web.waitFor(page, 'ended');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.exitCode), '0');
});

test('on a desktop the keys are shown for mouse users, without the hint to tap', async () => {
  const page = await web.open(browser);
  assert.equal(await page.isVisible('#touch-keys'), true);
  assert.equal(await page.isVisible('#tap-hint'), false);
  // A click on one types its key, and the keyboard's focus stays on the screen.
  await web.type(page, ['1']);
  await page.click('#touch-keys button:text-is("Invio")');
  await web.type(page, []);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('1\n<Snap>'));
});
