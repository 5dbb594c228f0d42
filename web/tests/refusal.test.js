// A refused answer: a line beside the screen says why, in the page's
// language, and the announcement of the question asked again says the same
// once; the canvas shows only what the program shows.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const line = (page) => page.evaluate(() => {
  const p = document.getElementById('refusal');
  return p.dataset.shown === '1' ? p.textContent : null;
});
const lastAnnounced = async (page) => {
  await page.waitForFunction(() => !document.documentElement.dataset.announcementHeld);
  return (await page.textContent('#announce')).replace(/\u00a0$/, '');
};

test('the reason of a refusal shows beside the screen and is announced once with the question', async () => {
  const page = await web.open(browser);
  const box = await page.locator('#screen').boundingBox();
  await web.type(page, ['1', 'Enter', '2,5', 'Enter']);
  assert.equal(await line(page), 'Risposta rifiutata: i decimali si scrivono con il punto, come in 3.14.');
  assert.equal(await lastAnnounced(page),
    'Risposta rifiutata: i decimali si scrivono con il punto, come in 3.14. Valor massimo della sinusoide1 :');
  // The program's screen is the runner's (its snapshot: the text cursor blinks on the canvas).
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('1\n2,5\n<Snap>'));
  await page.focus('#screen');
  // Nothing moved when the line came.
  assert.deepEqual(await page.locator('#screen').boundingBox(), box);
  // Typing again keeps it; the next question takes it away.
  await web.type(page, ['5']);
  assert.notEqual(await line(page), null);
  await web.type(page, ['Enter']);
  assert.equal(await line(page), null);
  await web.type(page, ['0', 'Enter']);
  assert.equal(await line(page), 'Risposta rifiutata: deve essere maggiore di 0.');
  await web.type(page, ['314.16', 'Enter', '30', 'Enter']);
  assert.equal(await line(page), null);
  assert.deepEqual(page.errors, []);
});

test('in the page\'s language', async () => {
  const page = await web.open(browser, { options: { locale: 'en-GB' } });
  await web.type(page, ['3', 'Enter']);
  assert.equal(await line(page), 'Answer refused: the answer is 1 or 2.');
  assert.match(await lastAnnounced(page), /^Answer refused: the answer is 1 or 2\. /);
});
