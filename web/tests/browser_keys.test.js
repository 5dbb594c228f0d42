// The browser keeps its own keys: shortcuts with Ctrl, Alt or Meta, F5, F6,
// F11, F12, Tab and the keys the program has no use for are never taken; Ctrl+C no longer ends the program, while
// Ctrl+Pause and "Interrompi" do; a control with the focus does its own job.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

// Put in before the page runs: whether the page prevented each keydown
// (heard last, on the window), after which this test keeps the browser from
// acting on its shortcuts (no reload, no history step).
function hearKeys() {
  window.prevented = {};
  window.addEventListener('keydown', (e) => {
    window.prevented[e.key + (e.ctrlKey ? '+ctrl' : '') + (e.altKey ? '+alt' : '')] = e.defaultPrevented;
    if (e.ctrlKey || e.altKey || e.metaKey || /^F\d+$/.test(e.key)) e.preventDefault();
  });
}

test('the browser\'s shortcuts and function keys are not taken; the program\'s keys are', async () => {
  const page = await web.open(browser, { init: hearKeys });
  const chords = ['Control+r', 'Control+l', 'Control+f', 'Control+p', 'Control+s', 'Control+d', 'Control+v',
    'Control+c', 'Alt+ArrowLeft', 'F5', 'F6', 'F11', 'F12', 'Meta+r',
    // Keys the program has no use for.
    'F1', 'F3', 'F7', 'F10', 'Home', 'End', 'PageDown', 'Delete'];
  for (const chord of chords) await page.keyboard.press(chord);
  await web.type(page, ['1']);
  const prevented = await page.evaluate(() => window.prevented);
  for (const key of ['r+ctrl', 'l+ctrl', 'c+ctrl', 'v+ctrl', 'ArrowLeft+alt', 'F5', 'F6', 'F11', 'F12', 'r', 'F7', 'Home'])
    assert.ok(key in prevented, `${key} was not heard`);
  for (const [key, wasPrevented] of Object.entries(prevented))
    assert.equal(wasPrevented, key === '1', key);
  // None of them reached the program: the answer holds the 1 alone, and
  // Ctrl+C did not end the run.
  assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'waiting');
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('1<Snap>'));
});

test('Tab and Shift+Tab move the focus off the screen, and a focused control does its own job', async () => {
  const page = await web.open(browser, { init: hearKeys });
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
  assert.equal(await focused(), 'screen');
  // The first Tab reaches the keyboard's field under the screen: the keys
  // are still the program's there; the next one leaves the screen, and the
  // keys with it.
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'typing');
  assert.equal(await page.evaluate(() => window.prevented.Tab), false);
  await web.type(page, ['1']);
  await page.keyboard.press('Tab');
  assert.notEqual(await focused(), 'typing');
  await page.keyboard.press('2');
  await web.type(page, []);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('1<Snap>'));
  // Through every control and out of the page (where the browser has no
  // frame of its own, round to the keyboard's field again).
  const seen = [];
  for (let i = 0; i < 30 && !['BODY', 'typing'].includes(await focused()); i++) {
    seen.push(await focused());
    await page.keyboard.press('Tab');
  }
  assert.ok(['BODY', 'typing'].includes(await focused()), seen.join(' '));
  for (const id of ['save', 'fullscreen', 'copy-link', 'interrupt', 'whole-scale']) assert.ok(seen.includes(id), `${id} in ${seen}`);
  await page.focus('#typing');
  await page.keyboard.press('Shift+Tab');
  assert.ok(!['screen', 'typing'].includes(await focused()));
  // Enter on "Salva PNG" saves; it is not the answer's Enter.
  await page.focus('#save');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  await web.assertSameImage(page, require('node:fs').readFileSync(await download.path()), web.runnerSnapshot('1<Snap>'));
  // Space on the on-screen → is a Right press.
  await page.focus('#screen');
  await web.type(page, ['Enter', '10', 'Enter', '314.16', 'Enter', '30', 'Enter']);
  await page.focus('#touch-keys button[data-key="ArrowRight"]');
  await page.keyboard.press(' ');
  await web.type(page, []);
  await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Right><Snap>'));
  // A click on a control leaves the keys with the screen.
  await page.focus('#screen');
  await page.click('#copy-link');
  assert.equal(await focused(), 'screen');
});

test('Ctrl+Pause and "Interrompi" end the run with the ^C on the screen, saying so in plain words', async () => {
  for (const how of ['Control+Pause', 'button']) {
    const page = await web.open(browser);
    await web.type(page, ['1', 'Enter', '1']);
    if (how === 'button') await page.click('#interrupt');
    else await page.keyboard.press(how);
    await web.waitFor(page, 'ended');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.exitCode), '255');
    const end = await page.textContent('#end-text');
    assert.equal(end, 'Il programma è stato interrotto. Per usarlo di nuovo premi «Ricomincia».');
    await web.assertSameImage(page, await web.savedPng(page), web.runnerFinal('1\n1<CtrlBreak>'));
    assert.equal(await page.isDisabled('#interrupt'), true);
  }
});
