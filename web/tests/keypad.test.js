// The keypad: a class completes the dialogue on a whiteboard with taps
// only; it shows by choice (remembered) and by itself on a touch screen
// that brings up no system keyboard; every key at least 44x44.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const whiteboard = { hasTouch: true, viewport: { width: 1280, height: 800 } };
const tapAll = async (page, labels) => {
  for (const label of labels) {
    await page.tap(`#keypad button:text-is("${label}")`);
    await web.type(page, []);
  }
};

test('the worked example, a walk and the end with taps on the keypad only', async () => {
  const page = await web.open(browser, { options: whiteboard });
  assert.equal(await page.isVisible('#keypad'), false);
  await page.tap('#keypad-toggle');
  assert.equal(await page.isVisible('#keypad'), true);
  for (const key of await page.$$eval('#keypad button', (b) => b.map((k) => k.getBoundingClientRect().toJSON())))
    assert.ok(key.width >= 44 && key.height >= 44, JSON.stringify(key));
  await tapAll(page, ['1', 'Invio', '1', '0', 'Invio', '3', '1', '4', '.', '1', '6', 'Invio',
    '3', '0', '0', '⌫', 'Invio', '→', '→', '←']);
  await web.assertCanvasIs(page, web.runnerSnapshot('1\n10\n314.16\n30\n<Right*2><Left><Snap>'));
  await page.tap('#touch-keys button:text-is("Esc")');
  await web.type(page, []);
  await tapAll(page, ['S', 'Invio', '2', 'Invio', '1', 'E', '3', 'Invio', '5', 'Invio', '−', '4', '5', 'Invio',
    '1', 'Invio', '1', 'Invio', '9', '0', 'Invio']);
  await web.assertCanvasIs(page, web.runnerSnapshot('1\n10\n314.16\n30\n<Esc>S\n2\n1E3\n5\n-45\n1\n1\n90\n<Snap>'));
  await page.tap('#touch-keys button:text-is("Esc")');
  await web.type(page, []);
  await page.tap('#keypad button:text-is("N")');
  await page.tap('#keypad button:text-is("Invio")');
  await web.waitFor(page, 'ended');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.exitCode), '0');
  // The choice is remembered.
  await page.reload();
  await web.waitFor(page, 'waiting');
  assert.equal(await page.isVisible('#keypad'), true);
  assert.deepEqual(page.errors, []);
});

test("Cyrillic answer keys: Ukrainian's Т starts a pass as the runner's script does, and Н ends the program", async () => {
  const page = await web.open(browser, { hash: '?lang=uk', options: whiteboard });
  await page.tap('#keypad-toggle');
  assert.equal(await page.isVisible('#keypad button:text-is("S")'), false);
  // The keypad's Invio says Enter in Ukrainian.
  await tapAll(page, ['1', 'Enter', '1', '0', 'Enter', '3', '1', '4', '.', '1', '6', 'Enter', '3', '0', 'Enter']);
  await page.tap('#touch-keys button:text-is("Esc")');
  await web.type(page, []);
  // Т (yes) starts another pass.
  await tapAll(page, ['Т', 'Enter', '1', 'Enter', '1', '0', 'Enter', '3', '1', '4', '.', '1', '6', 'Enter',
    '3', '0', 'Enter']);
  await web.assertCanvasIs(page, web.runnerSnapshot('1\n10\n314.16\n30\n<Esc>Т\n1\n10\n314.16\n30\n<Snap>',
    '001.png', 'uk'));
  await page.tap('#touch-keys button:text-is("Esc")');
  await web.type(page, []);
  await tapAll(page, ['Н', 'Enter']);
  await web.waitFor(page, 'ended');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.exitCode), '0');
  assert.deepEqual(page.errors, []);
});

test('on a touch screen whose tap brings up no system keyboard, the keypad shows by itself', async () => {
  const page = await web.open(browser, { options: whiteboard });
  await page.tap('#screen');
  await page.waitForFunction(() => !document.getElementById('keypad').hidden, null, { timeout: 3000 });
  assert.equal(await page.getAttribute('#keypad-toggle', 'aria-pressed'), 'true');
  // Not remembered: it was not chosen.
  await page.reload();
  await web.waitFor(page, 'waiting');
  assert.equal(await page.isVisible('#keypad'), false);
});

test("the answer keys are the continue question's pair in the language on show", async () => {
  const page = await web.open(browser, { options: whiteboard, hash: '?lang=ro' });
  await page.tap('#keypad-toggle');
  const answers = () => page.$$eval('#keypad button[data-answer]', (b) => b.map((k) => k.textContent));
  assert.deepEqual(await answers(), ['D', 'N']);
  await web.type(page, [...web.WORKED_EXAMPLE, 'Escape']);
  await tapAll(page, ['D']);
  await page.tap('#keypad button[data-key="Enter"]');
  await web.type(page, []);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'waiting');
  // Another language: the same keys now type its letters, and its no ends.
  await page.selectOption('#language', 'sq');
  assert.deepEqual(await answers(), ['P', 'J']);
  await web.type(page, [...web.WORKED_EXAMPLE, 'Escape']);
  await tapAll(page, ['J']);
  await page.tap('#keypad button[data-key="Enter"]');
  await web.waitFor(page, 'ended');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.exitCode), '0');
  assert.deepEqual(page.errors, []);
});

test('every key whole on screen beside the picture and under it, in every language, and the picture unmoved', async () => {
  const LANGUAGES = ['it', 'en', 'es', 'fr', 'de', 'sq', 'ro', 'pt', 'uk', 'pl'];
  // Each key's box, and the part of it its column leaves to be seen.
  const keys = (page) => page.evaluate(() => [...document.querySelectorAll('#keypad button')].map((b) => {
    const r = b.getBoundingClientRect();
    let seen = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    for (let e = b.parentElement; e; e = e.parentElement) {
      if (getComputedStyle(e).overflowX === 'visible' && getComputedStyle(e).overflowY === 'visible') continue;
      const c = e.getBoundingClientRect();
      seen = { left: Math.max(seen.left, c.left + e.clientLeft), top: Math.max(seen.top, c.top + e.clientTop),
        right: Math.min(seen.right, c.left + e.clientLeft + e.clientWidth), bottom: Math.min(seen.bottom, c.top + e.clientTop + e.clientHeight) };
    }
    return { key: b.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom, seen };
  }));
  const screenBox = (page) => page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  // A desktop window resized through its sizes, and a phone held sideways.
  // whole: every key on screen at once; else the column of controls
  // scrolls to a key.
  const desktop = [[1280, 720, true], [1280, 800, false], [1280, 1024, true], [1366, 768, true], [1920, 1080, true]];
  const phone = [[844, 390, false]];
  const PHONE = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
  for (const lang of LANGUAGES) for (const [sizes, options] of [[desktop, {}], [phone, PHONE]]) {
    const page = await web.open(browser, { hash: '?lang=' + lang, options: { viewport: { width: sizes[0][0], height: sizes[0][1] }, ...options } });
    await web.type(page, web.WORKED_EXAMPLE);
    for (const [width, height, whole] of sizes) {
      if (await page.isVisible('#keypad')) await page.click('#keypad-toggle');
      await page.setViewportSize({ width, height });
      await page.evaluate(() => new Promise(requestAnimationFrame));
      const before = await screenBox(page);
      await page.click('#keypad-toggle');
      assert.deepEqual(await screenBox(page), before, `${width}x${height} ${lang}: the picture stays`);
      const shown = await keys(page);
      assert.equal(shown.length, 19);
      for (const k of shown) {
        const where = `${width}x${height} ${lang}: "${k.key}" at ${k.left},${k.top}-${k.right},${k.bottom} in ${JSON.stringify(k.seen)}`;
        assert.ok(k.right - k.left >= 44 && k.bottom - k.top >= 44, where);
        if (whole) assert.ok(k.left >= k.seen.left - 0.5 && k.right <= k.seen.right + 0.5 &&
          k.top >= k.seen.top - 0.5 && k.bottom <= k.seen.bottom + 0.5, where);
        else assert.ok(k.left >= k.seen.left - 0.5 && k.right <= k.seen.right + 0.5, where);
      }
    }
    await page.context().close();
  }
  // The fourth column and Invio type, beside the picture at 1280 pixels.
  const page = await web.open(browser, { options: { viewport: { width: 1280, height: 1024 } } });
  await page.click('#keypad-toggle');
  for (const label of ['2', '⌫', '1', 'Invio']) await page.click(`#keypad button:text-is("${label}")`);
  await web.type(page, []);
  assert.equal(await page.getAttribute('html', 'data-state'), 'waiting');
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('1\n<Snap>'));
  assert.deepEqual(page.errors, []);
});
