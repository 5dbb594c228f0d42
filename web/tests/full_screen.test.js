// Full screen: a control to leave it shows when the pointer moves; the Esc
// that leaves it (held) and its repeats never reach the program, a short
// press still does, and a held arrow still repeats.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const inFullScreen = (page) => page.evaluate(() => document.fullscreenElement !== null);
async function enter(page) {
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
}

test('the control to leave shows on pointer movement and leaves the full screen', async () => {
  const page = await web.open(browser);
  await web.type(page, web.WORKED_EXAMPLE);
  await enter(page);
  await page.waitForFunction(() => document.getElementById('leave-fullscreen').hidden, null, { timeout: 5000 });
  await page.mouse.move(300, 300);
  await page.mouse.move(320, 310);
  assert.equal(await page.isVisible('#leave-fullscreen'), true);
  await page.click('#leave-fullscreen');
  // Out of the full screen the control goes with it.
  await page.waitForFunction(() => document.fullscreenElement === null &&
    document.getElementById('leave-fullscreen').hidden);
  // The program is where it was: nothing was sent to it.
  await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Snap>'));
});

test('a held Esc leaves the full screen without reaching the program; a short one reaches it', async () => {
  const page = await web.open(browser);
  await web.type(page, web.WORKED_EXAMPLE);
  const graph = web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Snap>');
  await enter(page);
  // Held: its repeats, then the browser leaves the full screen, then it is let go.
  for (let i = 0; i < 6; i++) await page.keyboard.down('Escape');
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.keyboard.up('Escape');
  await page.waitForTimeout(200);
  await web.assertCanvasIs(page, graph);
  // A held arrow repeats in full screen.
  await enter(page);
  for (let i = 0; i < 4; i++) await page.keyboard.down('ArrowRight');
  await page.keyboard.up('ArrowRight');
  await web.type(page, []);
  await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Right*4><Snap>'));
  // A short Esc in full screen is the program's: the graph screen is left.
  await page.keyboard.press('Escape');
  await web.type(page, []);
  assert.equal(await inFullScreen(page), true);
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => document.fullscreenElement === null);
  await web.assertSameImage(page, await web.savedPng(page),
    web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Right*4><Esc><Snap>'));
  assert.deepEqual(page.errors, []);
});
