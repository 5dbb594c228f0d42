// Opening a row of controls or a message never moves the picture or the
// control under the pointer: every control that opens one, at the sizes of
// a classroom's screens, with the controls under the picture and beside it.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

// Where an element stands on the page (not in the window, which may scroll).
const boxOf = (page, selector) => page.$eval(selector, (e) => {
  const b = e.getBoundingClientRect();
  return [b.left + scrollX, b.top + scrollY, b.width, b.height].map((v) => Math.round(v * 2) / 2);
});
const frames = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(() => resolve()))));

for (const [width, height] of [[1024, 768], [1366, 768], [800, 1000]]) {
  test(`${width}x${height}: no control's row or message moves the picture or the control pressed`, async () => {
    const page = await web.open(browser, { init: () => {
      navigator.clipboard.writeText = async () => {};
    }, options: { viewport: { width, height } } });
    await web.type(page, web.WORKED_EXAMPLE);
    // Each twice: opened, then closed (a message stays).
    for (const control of ['#figures', '#panel-toggle', '#keypad-toggle', '#copy-link', '#keys-help summary',
      '#figures', '#panel-toggle', '#keypad-toggle']) {
      // Brought into view first, as the user scrolls to it before pressing.
      await page.$eval(control, (e) => e.scrollIntoView({ block: 'nearest' }));
      const picture = await boxOf(page, '#screen'), pressed = await boxOf(page, control);
      await page.click(control);
      await frames(page);
      assert.deepEqual(await boxOf(page, '#screen'), picture, `${control}: the picture moved`);
      // The point pressed is still on it (a row that opens may widen it).
      const [x, y] = [pressed[0] + pressed[2] / 2, pressed[1] + pressed[3] / 2];
      const now = await boxOf(page, control);
      assert.ok(x >= now[0] && x <= now[0] + now[2] && y >= now[1] && y <= now[1] + now[3],
        `${control}: it moved from under the pointer: ${pressed} to ${now}`);
    }
    assert.deepEqual(page.errors, []);
  });
}
