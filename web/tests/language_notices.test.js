// What the page says of languages and of browsers it cannot run in: a lang=
// of the address the page does not have is said once, in the language it
// speaks instead; without WebAssembly the browser is told so in its own
// language; without script, in every language of the page.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const PAGE_URL = 'file://' + web.PAGE_FILE;
const LINGUAS = fs.readFileSync(path.join(__dirname, '../../po/LINGUAS'), 'utf8')
  .split('\n').filter((l) => !l.startsWith('#')).join(' ').split(/\s+/).filter(Boolean);
const notice = (page) => page.evaluate(() => {
  const n = document.getElementById('notice');
  return n.hidden ? null : { text: n.textContent, lang: n.lang };
});

test('a lang= the page does not have is said in the language it speaks instead', async () => {
  const page = await web.open(browser, { hash: '?lang=xx', options: { locale: 'de-DE' } });
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
  assert.equal((await notice(page)).text, 'Die Adresse verlangt die Sprache xx, die ondaviva nicht spricht.');
  // A language it has, or none asked: nothing said.
  for (const search of ['?lang=fr', '']) {
    const other = await web.open(browser, { hash: search });
    assert.equal(await notice(other), null, search);
  }
  assert.deepEqual(page.errors, []);
});

test('without WebAssembly: the address\'s, the remembered or the browser\'s language, else Italian', async () => {
  const cases = [
    ['de-DE', '', null, 'de', 'Dieser Browser führt kein WebAssembly aus: ondaviva braucht einen neueren Browser.'],
    ['de-DE', '?lang=FR-ca', null, 'fr',
      'Ce navigateur n\'exécute pas WebAssembly : ondaviva a besoin d\'un navigateur plus récent.'],
    ['de-DE', '?lang=xx', 'en', 'en', 'This browser does not run WebAssembly: ondaviva needs a more recent browser.'],
    ['ja-JP', '?lang=%E0', null, 'it',
      'Questo browser non esegue WebAssembly: ondaviva ha bisogno di un browser più recente.'],
  ];
  for (const [locale, search, stored, lang, text] of cases) {
    const context = await browser.newContext({ locale });
    await context.addInitScript((remembered) => {
      delete window.WebAssembly;
      if (remembered) window.localStorage.setItem('ondaviva.lang', remembered);
    }, stored);
    const page = await context.newPage();
    await page.goto(PAGE_URL + search);
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    assert.deepEqual(await notice(page), { text, lang }, `${locale} ${search} ${stored}`);
    // Nothing else claims to have gone wrong.
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ended');
    assert.equal(await page.isVisible('#end'), false);
    await context.close();
  }
});

test('without script: the sentence in Italian, then in every language of the page', async () => {
  const context = await browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(PAGE_URL);
  const shown = await page.$$eval('#no-script p', (ps) => ps.map((p) => [p.lang, p.textContent]));
  assert.deepEqual(shown.map((s) => s[0]), ['it'].concat(LINGUAS));
  assert.equal(shown[0][1], 'ondaviva ha bisogno di JavaScript: attivalo per questa pagina.');
  assert.ok(shown.some((s) => s[1] === 'ondaviva needs JavaScript: turn it on for this page.'));
  assert.equal(new Set(shown.map((s) => s[1])).size, shown.length, 'a sentence left untranslated');
  assert.ok(await page.isVisible('#no-script'));
  await context.close();
});
