// The keyboard on the page: a refused answer, Ctrl-Break (Ctrl+Pause and
// Ctrl+C), Esc then N, and a fresh run from the end.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const dataset = (page) => page.evaluate(() => ({ ...document.documentElement.dataset }));

test('typed characters reach the program in CP437; a refused answer is asked again', async () => {
  const page = await web.open(browser);
  // è and ° as an Italian keyboard types them: key presses that name the
  // character.
  const cdp = await page.context().newCDPSession(page);
  const typeAsKey = async (text) => {
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: text, text });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: text });
  };
  const keys = ['3', 'Enter', '1', 'Enter', 'ab', 'è', '°'];
  for (const k of keys) {
    if (k === 'è' || k === '°') await typeAsKey(k);
    else await web.type(page, [k]);
  }
  await web.type(page, []);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot(web.scriptOf(keys) + '<Snap>'));
  await web.type(page, ['Enter']);
  assert.equal((await dataset(page)).state, 'waiting');
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot(web.scriptOf(keys) + '\n<Snap>'));
});

for (const [name, chord] of [['Ctrl+Pause', 'Control+Pause'], ['Ctrl+C', 'Control+c']]) {
  test(`${name} ends the run with exit code 255 and the ^C on the screen`, async () => {
    const page = await web.open(browser);
    await web.type(page, ['1', 'Enter', '1']);
    await page.keyboard.press(chord);
    await web.waitFor(page, 'ended');
    assert.equal((await dataset(page)).exitCode, '255');
    assert.match(await page.textContent('#end'), /terminato/);
    // The last screen is the runner's after the same keys: "1^C" on its row.
    const final = web.runnerFinal('1\n1<CtrlBreak>');
    await web.assertSameImage(page, await web.savedPng(page), final);
    await web.assertCanvasIs(page, final);
  });
}

test('Esc then N ends with exit code 0; Ricomincia starts a fresh run', async () => {
  const page = await web.open(browser);
  await web.type(page, [...web.WORKED_EXAMPLE, 'Escape', 'N', 'Enter']);
  await web.waitFor(page, 'ended');
  assert.equal((await dataset(page)).exitCode, '0');
  // The canvas keeps the last screen, the answer on it, without a cursor.
  await web.assertCanvasIs(page, web.runnerFinal(web.scriptOf(web.WORKED_EXAMPLE) + '<Esc>N\n'));
  assert.equal(await page.isVisible('#restart'), true);
  await page.click('#restart');
  await web.waitFor(page, 'waiting');
  assert.equal((await dataset(page)).exitCode, undefined);
  // A fresh run: the same screens as a first run, the previous values gone.
  await web.type(page, ['1', 'Enter']);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('1\n<Snap>'));
  assert.deepEqual(page.errors, []);
});
