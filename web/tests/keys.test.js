// The keyboard on the page: a refused answer, Esc then N, and a fresh run
// from the end (Ctrl-Break: browser_keys.test.js).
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

test('Esc then N ends with exit code 0; Ricomincia starts a fresh run', async () => {
  const page = await web.open(browser);
  await web.type(page, [...web.WORKED_EXAMPLE, 'Escape', 'N', 'Enter']);
  await web.waitFor(page, 'ended');
  assert.equal((await dataset(page)).exitCode, '0');
  // Plain words, and how to start again; the exit code only in data-exit-code.
  assert.equal(await page.textContent('#end-text'), 'Il programma è terminato. Per usarlo di nuovo premi «Ricomincia».');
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
