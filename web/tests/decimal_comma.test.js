// "Virgola decimale": off, a comma typed in a number is refused as ever; on,
// it is the decimal point in the dialogue and in "Parametri" alike, the
// screens those of the pointed numbers; off again, the panel refuses it.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const refusalLine = (page) => page.evaluate(() => {
  const p = document.getElementById('refusal');
  return p.dataset.shown === '1' ? p.textContent : null;
});
const panelRefusal = (page) => page.evaluate(() => document.getElementById('panel-r1').textContent);
async function settle(page) {
  await web.waitFor(page, 'waiting');
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

test('a comma is refused unless "Virgola decimale" is chosen, then it is the decimal point', async () => {
  const page = await web.open(browser);
  await page.click('#panel-toggle');
  assert.equal(await page.isChecked('#decimal-comma'), false);
  await web.type(page, ['1', 'Enter', '10,5', 'Enter']);
  assert.equal(await refusalLine(page), 'Risposta rifiutata: i decimali si scrivono con il punto, come in 3.14.');

  await page.check('#decimal-comma');
  await web.type(page, ['10,5', 'Enter', '314,16', 'Enter', '30', 'Enter']);
  await web.assertCanvasIs(page, web.runnerSnapshot('1\n10.5\n314.16\n30\n<Snap>'));

  // The panel: its own answers, a comma among them, drawn as the pointed ones.
  await page.fill('#panel-a1', '2,5');
  await settle(page);
  assert.equal(await panelRefusal(page), '');
  const pointed = web.runnerSnapshot('1\n2.5\n314.16\n30\n<Snap>');
  await web.assertCanvasIs(page, pointed);
  await page.fill('#panel-a2', '314,16');
  await settle(page);
  assert.equal(await page.textContent('#panel-hz2'), '= 50 Hz');

  // Off again: the panel's comma is refused at once, the screen stays.
  await page.uncheck('#decimal-comma');
  assert.equal(await panelRefusal(page), 'i decimali si scrivono con il punto, come in 3.14');
  assert.equal(await page.textContent('#panel-hz2'), '');
  await web.assertCanvasIs(page, pointed);
  assert.deepEqual(page.errors, []);
});
