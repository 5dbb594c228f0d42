// A phone in both orientations: a hint to tap the screen for the keyboard,
// the picture as wide as the screen in portrait, every control at least
// 44x44 and on screen in every state, also with the system keyboard up.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const phone = (width, height) => ({ hasTouch: true, isMobile: true, deviceScaleFactor: 3, viewport: { width, height } });
const EXAMPLE = web.scriptOf(web.WORKED_EXAMPLE);

// Every control on show, with its box.
const controls = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#stage button, #stage label, #stage summary')].filter((el) => el.offsetParent !== null)
    .map((el) => ({ name: el.id || el.textContent.trim(), ...el.getBoundingClientRect().toJSON() })));

test('portrait: a hint to tap, the picture across the whole width, the keys under it', async () => {
  const page = await web.open(browser, { options: phone(390, 844) });
  assert.match(await page.textContent('#tap-hint'), /Tocca lo schermo/);
  assert.equal(await page.isVisible('#tap-hint'), true);
  const screen = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  // The whole width, but for the few device pixels that keep it sharp.
  assert.ok(screen.width <= 390 && screen.width >= 386, `${screen.width} wide`);
  const keys = await page.$eval('#touch-keys', (k) => k.getBoundingClientRect().toJSON());
  assert.ok(keys.top >= screen.bottom, 'the keys are under the picture');
  for (const c of await controls(page)) assert.ok(c.width >= 44 && c.height >= 44, `${c.name}: ${c.width}x${c.height}`);
  assert.ok(parseFloat(await page.$eval('#typing', (t) => getComputedStyle(t).fontSize)) >= 16);
  // The language menu too: 44x44 at least, in a font the phone does not zoom in on.
  const menu = await page.$eval('#language', (m) => ({ ...m.getBoundingClientRect().toJSON(),
    font: parseFloat(getComputedStyle(m).fontSize) }));
  assert.ok(menu.width >= 44 && menu.height >= 44 && menu.font >= 16, JSON.stringify(menu));
  // Any on-screen key also brings up the system keyboard; the picture keeps
  // the whole width while it is up (here the viewport it leaves).
  await page.tap('#touch-keys button[data-key="Enter"]');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  await page.setViewportSize({ width: 390, height: 420 });
  await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width >= 386);
});

test('landscape: every control stays on screen, at the title, on the graph screen and at the end', async () => {
  // 844x390, and 844x170 as the system keyboard leaves it.
  for (const [width, height] of [[844, 390], [844, 170]]) {
    const page = await web.open(browser, { options: phone(width, height) });
    // The low one with the system keyboard up: the field it types into has the focus.
    if (height < 200) await page.focus('#typing');
    for (const [where, keys] of [['title', []], ['graph screen', web.WORKED_EXAMPLE], ['end', ['Escape', 'N', 'Enter']]]) {
      await web.type(page, keys);
      if (where === 'end') await web.waitFor(page, 'ended');
      const shown = await controls(page);
      assert.ok(shown.length >= 9, `${where}: ${shown.length} controls`);
      for (const c of shown) {
        assert.ok(c.left >= 0 && c.top >= 0 && c.right <= width + 0.5 && c.bottom <= height + 0.5,
          `${width}x${height} ${where}: ${c.name} at ${c.left},${c.top}-${c.right},${c.bottom}`);
        assert.ok(c.width >= 44 && c.height >= 44, `${c.name}: ${c.width}x${c.height}`);
      }
    }
    await page.context().close();
  }
});
