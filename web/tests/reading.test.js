// The graph screens as a listener hears them: numbers as speech reads them
// in the text layer and the announcements (every minus a word, no exponent
// form), the figure's summary as it opens and its description on request,
// the response to each move with the ends of the walk, "Risposte brevi",
// and "Cifre dello schermo" giving the screen's own strings back; both
// choices remembered.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const squeeze = (text) => text.replace(/\s+/g, ' ').trim();
// Every announcement made, in order (a repeat ends in a no-break space).
const recordAnnouncements = () => {
  window.announced = [];
  document.addEventListener('DOMContentLoaded', () => {
    const live = document.getElementById('announce');
    new MutationObserver(() => window.announced.push(live.textContent.replace(/\u00a0$/, '')))
      .observe(live, { subtree: true, childList: true, characterData: true });
  });
};
// The last announcement once none is held back.
async function lastAnnouncement(page) {
  await page.waitForFunction(() => !document.documentElement.dataset.announcementHeld);
  return page.evaluate(() => window.announced[window.announced.length - 1]);
}
const layerLines = (page) => page.$$eval('#screen-text section p:not(.about)', (p) => p.map((e) => e.textContent));
async function press(page, keys) {
  await page.focus('#screen');
  await web.type(page, keys);
}
// The layer's part that stands first: its heading and its words.
const firstPart = (page) => page.$eval('#screen-lines', (l) => {
  const part = l.firstElementChild;
  return part && part.tagName === 'SECTION' && !part.hidden
    ? [part.querySelector('h2').textContent, part.querySelector('p').textContent] : null;
});
// The numbers the screen's own strings write with a minus sign (not an
// exponent's): each is one "meno" when spoken.
const negatives = (lines) => lines.join('\n').match(/(^|[^E])-\s*\d/g) || [];

test('two sinusoids heard: spoken numbers, the summary, the responses at both ends, the description', async () => {
  const page = await web.open(browser, { init: recordAnnouncements });
  await press(page, web.TWO_SINUSOIDS);
  const summary = 'Due sinusoidi alla stessa frequenza, 50 hertz: y1 in anticipo su y2 di 90 gradi.';
  assert.equal(await lastAnnouncement(page), summary);
  // The summary also stands in the layer, first, for a reader who browses it.
  assert.deepEqual(await firstPart(page), ['Descrizione', summary]);
  const spoken = (await layerLines(page)).filter((l) => l !== summary);
  for (const line of ['y1,y2, (scala 1 : 0,5)', 't in secondi, (scala 1 : 0,001)', 't uguale 0 secondi',
    'y2 uguale meno 4,33', 'alfa 2 uguale meno 60 gradi', 'y2 di t uguale 5 per seno di 314 per t meno 60 gradi',
    'Y2 uguale 1,77 più j per meno 3,06'])
    assert.ok(spoken.includes(line), `"${line}" in ${JSON.stringify(spoken)}`);
  assert.deepEqual(spoken.filter((l) => /\dE[+-]\d/.test(l)), [], 'no exponent form');

  // Left at the start: the program beeps, the response says where it is.
  await press(page, ['ArrowLeft']);
  assert.equal(await lastAnnouncement(page), 't 0 secondi, y1 5, y2 meno 4,33; inizio del grafico');
  await press(page, ['ArrowRight']);
  assert.equal(await lastAnnouncement(page), 't 0,2 millisecondi, y1 5,53, y2 meno 4,16; y1 in salita; y2 in salita');

  await page.click('#describe');
  const description = await lastAnnouncement(page);
  assert.ok(description.startsWith('Due sinusoidi alla stessa frequenza, 50 hertz: y1 in anticipo su y2 di 90 gradi. ' +
    'y1: valore massimo 10, frequenza 50 hertz, periodo 20 millisecondi, argomento iniziale 30 gradi. ' +
    'y2: valore massimo 5, frequenza 50 hertz, periodo 20 millisecondi, argomento iniziale meno 60 gradi.'), description);
  assert.ok(description.endsWith('Il cursore è al campione 2 di 201: t 0,2 millisecondi, y1 5,53, y2 meno 4,16.'),
    description);

  // The screen's own strings, at once and for the moves after: as many
  // minus signs as the spoken layer had "meno".
  // The choices are in the Parametri panel.
  await page.click('#panel-toggle');
  await page.check('#screen-digits');
  await page.waitForFunction(() => /=-4\.16E\+00/.test(document.getElementById('screen-text').textContent));
  const own = (await layerLines(page)).filter((l) => l !== summary);
  assert.deepEqual(await firstPart(page), ['Descrizione', summary], 'the summary stays in words');
  assert.ok(own.includes('y2(t)= 5.00E+00* sin( 3.14E+02*t +-6.00E+01°)'), JSON.stringify(own));
  assert.equal(negatives(own).length, 4, JSON.stringify(own));
  assert.equal(spoken.join(' ').match(/\bmeno\b/g).length, 4, JSON.stringify(spoken));
  await press(page, ['ArrowLeft']);
  assert.equal(await lastAnnouncement(page), 't = 0.00E+00 [s]. y1 = 5.00E+00. y2 =-4.33E+00; y1 in salita; y2 in salita');

  // Brief: the values alone.
  await page.uncheck('#screen-digits');
  await page.check('#brief-responses');
  await press(page, ['ArrowRight', 'ArrowRight']);
  assert.equal(await lastAnnouncement(page), 't 0,4 millisecondi, y1 6,05, y2 meno 3,98');

  // Off a graph screen there is nothing to describe, and it says so.
  await press(page, ['Escape']);
  assert.equal(await firstPart(page), null);
  await page.click('#describe');
  assert.equal(await lastAnnouncement(page), 'Nessun grafico sullo schermo da descrivere.');
  // The next graph screen's summary takes its place.
  await press(page, ['S', 'Enter', ...web.WORKED_EXAMPLE]);
  assert.deepEqual(await firstPart(page), ['Descrizione',
    'Una sinusoide: valore massimo 10, frequenza 50 hertz, argomento iniziale 30 gradi.']);
  assert.deepEqual(page.errors, []);

  // Both choices are remembered.
  await page.check('#screen-digits');
  await page.reload();
  await web.waitFor(page, 'waiting');
  assert.equal(await page.isChecked('#screen-digits'), true);
  assert.equal(await page.isChecked('#brief-responses'), true);
});

test('the end of the walk is heard, and English speaks its own words', async () => {
  const walked = web.scriptOf(web.TWO_SINUSOIDS) + '<Right>'.repeat(200);
  const page = await web.open(browser, { hash: '?lang=en#keys=' + encodeURIComponent(walked), init: recordAnnouncements });
  const lines = await layerLines(page);
  assert.ok(lines.includes('y2 of t equals 5 times sine of 314 times t minus 60 degrees'), JSON.stringify(lines));
  assert.ok(lines.includes('t equals 40 milliseconds'), JSON.stringify(lines));
  await press(page, ['ArrowRight']);
  assert.match(await lastAnnouncement(page), /^t 40 milliseconds, y1 5, y2 minus 4\.33; end of the graph$/);
  await page.click('#describe');
  assert.match(await lastAnnouncement(page), /^Two sinusoids at the same frequency, 50 hertz: y1 leads y2 by 90 degrees\. /);
  assert.deepEqual(page.errors, []);
});

test('a jump of the cursor (a click on the time panel) is answered once, with what it went past', async () => {
  const columns = web.sampleColumns(web.WORKED_EXAMPLE);
  const page = await web.open(browser, { init: recordAnnouncements });
  await press(page, web.WORKED_EXAMPLE);
  await lastAnnouncement(page);
  // Phase 30 degrees at sample 0, 102 at sample 20 (past the maximum at
  // 90), 246 at sample 60 (past the zero at 180).
  for (const [sample, response] of [[20, 't 4 millisecondi, y 9,78; in discesa, passato un massimo'],
    [60, 't 12 millisecondi, y meno 9,14; in discesa, passato lo zero'],
    [0, 't 0 secondi, y 5; in salita, passato un massimo, passato lo zero']]) {
    const count = await page.evaluate(() => window.announced.length);
    const p = await web.pointAt(page, columns[sample], 100);
    await page.mouse.click(p.x, p.y);
    await web.type(page, []);
    assert.equal(await lastAnnouncement(page), response);
    assert.deepEqual(await page.evaluate((n) => window.announced.slice(n).filter((a) => a), count), [response],
      'one answer to the jump');
  }
  assert.deepEqual(page.errors, []);
});
