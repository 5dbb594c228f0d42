// The page speaks the language of its menu, else of lang= in its address,
// else the one chosen before, else the browser's, else Italian; its lang
// attribute and its controls follow, and a change writes the screen on show
// again at once, as the runner draws it in that language.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const lang = (page) => page.evaluate(() => document.documentElement.lang);
const title = (page) => page.getAttribute('#save', 'title');
const WORKED = web.scriptOf(web.WORKED_EXAMPLE);
const PAGE_URL = 'file://' + web.PAGE_FILE;

// The canvas shows png: on a text screen, once the blinking cursor is dark
// (the runner's snapshots hold no cursor), so it is looked at for a while.
async function assertShows(page, png) {
  for (let tries = 0; ; ++tries) {
    try {
      await web.assertCanvasIs(page, png);
      return;
    } catch (e) {
      if (tries >= 40) throw e;
      await page.waitForTimeout(50);
    }
  }
}

test('lang=en in the address: the page and the program speak English', async () => {
  const page = await web.open(browser, { hash: '?lang=en' });
  assert.equal(await lang(page), 'en');
  assert.equal(await page.textContent('#save'), 'Save PNG');
  assert.equal(await title(page), 'Save the screen as a PNG image');
  assert.equal(await page.getAttribute('#screen', 'aria-label'), 'The ondaviva screen');
  assert.equal(await page.inputValue('#language'), 'en');
  await assertShows(page, web.runnerSnapshot('<Snap>', '001.png', 'en'));
  await web.type(page, web.WORKED_EXAMPLE);
  await assertShows(page, web.runnerSnapshot(WORKED + '<Snap>', '001.png', 'en'));
  await web.type(page, ['Escape', 'N', 'Enter']);
  await web.waitFor(page, 'ended');
  assert.equal(await page.textContent('#end-text'), 'The program has ended. To use it again press “Start again”.');
  assert.deepEqual(page.errors, []);
});

// The page's own texts (text and the names screen readers and tooltips
// give), in the order they stand; the screen's texts and the languages'
// names are not the page's words.
const pageTexts = (page) => page.evaluate(() => {
  const skip = 'script, style, noscript, option, #screen-text, #announce';
  const out = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    if (n.nodeType === Node.TEXT_NODE) {
      if (n.nodeValue.trim() && !n.parentElement.closest(skip)) out.push(n.nodeValue.trim());
    } else if (!n.matches('option') && !(n.parentElement && n.parentElement.closest(skip))) {
      for (const a of ['aria-label', 'title', 'placeholder']) if (n.hasAttribute(a)) out.push(n.getAttribute(a));
    }
  }
  return out;
});

test('no Italian is left among the page\'s texts in English, Spanish, French and German', async () => {
  const italianPage = await web.open(browser);
  const italian = await pageTexts(italianPage);
  assert.ok(italian.includes('Salva PNG') && italian.includes('Tasti della pagina'));
  // Words that are the same in every language, or in one of them, and
  // numbers with their units.
  const same = new Set(['Esc', '←', '→']);
  const sameIn = { es: new Set(['una', 'Sinusoide 1', 'Sinusoide 2']) };
  const quantity = /^[=\s\d.e+-]*Hz$/;
  const keyCap = /^.$/u; // a key of the keypad: a digit, a sign, a letter the program reads
  for (const code of ['en', 'es', 'fr', 'de']) {
    const page = await web.open(browser, { hash: '?lang=' + code });
    const shown = await pageTexts(page);
    assert.equal(shown.length, italian.length, code);
    const left = italian.filter((t, i) => shown[i] === t && !same.has(t) && !quantity.test(t) && !keyCap.test(t) &&
      !(sameIn[code] && sameIn[code].has(t)));
    assert.deepEqual(left, [], `${code}: texts still in Italian`);
    assert.deepEqual(page.errors, []);
  }
});

test('a browser that prefers French gets French; one whose languages the page lacks, Italian', async () => {
  const french = await web.open(browser, { options: { locale: 'fr-CA' } });
  assert.equal(await lang(french), 'fr');
  assert.equal(await french.textContent('#fullscreen'), 'Plein écran');
  await assertShows(french, web.runnerSnapshot('<Snap>', '001.png', 'fr'));

  const other = await web.open(browser, { options: { locale: 'nl-NL' } });
  assert.equal(await lang(other), 'it');
  assert.equal(await other.textContent('#save'), 'Salva PNG');
  await assertShows(other, web.runnerSnapshot('<Snap>'));
});

test('the page says its language as soon as it is read, and the start does not change it', async () => {
  // The lang attribute as the page is read whole, and every change of it after.
  const watch = () => {
    window.langSeen = { read: null, after: [] };
    document.addEventListener('DOMContentLoaded', () => {
      window.langSeen.read = document.documentElement.lang;
      new MutationObserver(() => window.langSeen.after.push(document.documentElement.lang))
        .observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
    });
  };
  for (const [hash, locale, want] of [['', 'fr-CA', 'fr'], ['?lang=xx', 'de-DE', 'de'], ['?lang=uk', 'en-US', 'uk'],
    ['', 'nl-NL', 'it']]) {
    const page = await web.open(browser, { hash, init: watch, options: { locale } });
    assert.equal(await lang(page), want, `${hash} ${locale}`);
    assert.deepEqual(await page.evaluate(() => window.langSeen), { read: want, after: [] }, `${hash} ${locale}`);
    assert.deepEqual(page.errors, []);
  }
});

test('the menu changes the screen on show at once, in the middle of an answer and on a graph screen', async () => {
  const page = await web.open(browser, { options: { locale: 'en-GB' } });
  assert.equal(await lang(page), 'en');
  // Half an entry: the questions asked so far and the answer being typed.
  await web.type(page, ['2', 'Enter', '10', 'Enter', '314']);
  await page.selectOption('#language', 'de');
  await web.waitFor(page, 'waiting');
  assert.equal(await lang(page), 'de');
  await assertShows(page, web.runnerSnapshot('2\n10\n314<Snap>', '001.png', 'de'));
  // The answer goes on where it stood.
  const rest = ['.16', 'Enter', '30', 'Enter', '5', 'Enter', '314.16', 'Enter', '-60', 'Enter',
    'ArrowRight', 'ArrowRight'];
  await web.type(page, rest);
  const shown = '2\n10\n314' + web.scriptOf(rest);
  await assertShows(page, web.runnerSnapshot(shown + '<Snap>', '001.png', 'de'));
  await page.selectOption('#language', 'es');
  await web.waitFor(page, 'waiting');
  await assertShows(page, web.runnerSnapshot(shown + '<Snap>', '001.png', 'es'));
  assert.equal(await page.textContent('#save'), 'Guardar PNG');
  // The cursor walks on from the same sample, and back on the text screen
  // the question is Spanish.
  await web.type(page, ['ArrowRight', 'Escape']);
  await assertShows(page, web.runnerSnapshot(shown + '<Right><Esc><Snap>', '001.png', 'es'));
  assert.deepEqual(page.errors, []);
});

test('the choice is remembered, lang= in the address wins over it, and Italian can be chosen', async () => {
  const context = await browser.newContext({ locale: 'en-US' });
  const page = await context.newPage();
  await page.goto(PAGE_URL);
  await web.waitFor(page, 'waiting');
  await page.selectOption('#language', 'fr');
  assert.match(page.url(), /[?&]lang=fr/);
  await page.goto(PAGE_URL);
  await web.waitFor(page, 'waiting');
  assert.equal(await lang(page), 'fr');
  await page.goto(PAGE_URL + '?lang=de');
  await web.waitFor(page, 'waiting');
  assert.equal(await lang(page), 'de');
  await page.selectOption('#language', 'it');
  await web.waitFor(page, 'waiting');
  assert.equal(await lang(page), 'it');
  assert.equal(await page.textContent('#save'), 'Salva PNG');
  await assertShows(page, web.runnerSnapshot('<Snap>'));
  await context.close();
});
