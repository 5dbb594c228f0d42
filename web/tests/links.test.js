// Links: a new #keys= in the same tab starts the program again, "Copia link"
// gives the link that rebuilds the screen on show, a page that embeds this
// one hears every change of state, and scripts are typed quickly and quietly.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const EXAMPLE = web.scriptOf(web.WORKED_EXAMPLE);
const link = (script) => '#keys=' + encodeURIComponent(script);

// Put in before the page runs: the clipboard's text is kept in window.copied.
function keepClipboard() {
  window.copied = null;
  navigator.clipboard.writeText = async (text) => { window.copied = text; };
}

test('a changed #keys= in the same tab starts the program again with its script', async () => {
  const page = await web.open(browser, { hash: link(EXAMPLE + '<Right*5>') });
  await web.assertCanvasIs(page, web.runnerSnapshot(EXAMPLE + '<Right*5><Snap>'));
  const second = '2\n10\n314.16\n30\n5\n314.16\n-60\n<Right*9>';
  await page.evaluate((h) => { location.hash = h; }, link(second));
  await page.waitForFunction(() => document.documentElement.dataset.state === 'waiting' &&
    document.getElementById('end').hidden);
  await web.type(page, []);
  await web.assertCanvasIs(page, web.runnerSnapshot(second + '<Snap>'));
  // ... also once the run has ended, and a broken one is refused.
  await page.evaluate((h) => { location.hash = h; }, link('1\n10\n314.16\n30\n<Esc>N\n'));
  await web.waitFor(page, 'ended');
  await page.evaluate(() => { location.hash = '#keys=%E0%A4%A'; });
  await web.waitFor(page, 'waiting');
  assert.match(await page.textContent('#notice'), /codifica percentuale/);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('<Snap>'));
  assert.deepEqual(page.errors, []);
});

test('"Copia link" copies the shortest link of the screen on show, and the link rebuilds it', async () => {
  const page = await web.open(browser, { init: keepClipboard });
  await web.type(page, ['2', 'Enter', '10', 'Enter', '314.16', 'Enter', '30', 'Enter',
    '5', 'Enter', '314.16', 'Enter', '-60', 'Enter']);
  for (let i = 0; i < 45; i++) await page.keyboard.press('ArrowRight');
  for (let i = 0; i < 5; i++) await page.keyboard.press('ArrowLeft');
  await web.type(page, []);
  await page.click('#copy-link');
  await page.waitForFunction(() => window.copied !== null);
  const copied = await page.evaluate(() => window.copied);
  assert.ok(copied.startsWith('file://' + web.PAGE_FILE), copied);
  assert.equal(decodeURIComponent(copied.slice(copied.indexOf('#keys=') + 6)),
    '2\n10\n314.16\n30\n5\n314.16\n-60\n<Right*40>');
  assert.match(await page.textContent('#link-message'), /copiato/);
  const shown = await web.savedPng(page);
  const again = await web.open(browser, { url: copied });
  await web.type(again, []);
  await web.assertSameImage(again, await web.savedPng(again), shown);
  // On the text screen, half an answer typed: the link has it too.
  await web.type(again, ['Escape', 'S', 'Enter', '1', 'Enter', '12']);
  await again.click('#copy-link');
  const third = await web.open(browser, { url: await again.evaluate(() => document.documentElement.dataset.link) });
  await web.type(third, []);
  await web.assertSameImage(third, await web.savedPng(third), await web.savedPng(again));
});

test('a link too long for a browser, or of too many keys, is not copied, with a message saying why', async () => {
  // 200,000 è typed as an answer: 1.2 million characters once percent-encoded.
  const page = await web.open(browser, { init: keepClipboard, hash: link('1\n' + 'è'.repeat(200000)) });
  await page.click('#copy-link');
  assert.match(await page.textContent('#link-message'), /più di quanti un browser ne accetti/);
  assert.equal(await page.evaluate(() => window.copied), null);
  // A screen reached by more keys than a script may hold: the link at the
  // limit is copied, one key more is refused.
  const full = await web.open(browser, { init: keepClipboard, hash: link('1\n' + '5'.repeat(999998)) });
  await full.click('#copy-link');
  await full.waitForFunction(() => window.copied !== null);
  assert.equal(await full.evaluate(() => window.copied), full.url());
  await web.type(full, ['5']);
  await full.evaluate(() => { window.copied = null; });
  await full.click('#copy-link');
  assert.match(await full.textContent('#link-message'), /troppi tasti \(più di 1000000\)/);
  assert.equal(await full.evaluate(() => window.copied), null);
});

test('a script over the key limit is refused with a message, and the program starts', async () => {
  const page = await web.open(browser, { hash: link('1\n' + '<Right*100000>'.repeat(10) + '<Left>') });
  assert.match(await page.textContent('#notice'), /troppi tasti \(al massimo 1000000\)/);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('<Snap>'));
});

// Counts, before the page runs, the waits of the program that last as long
// as a beep, and the pictures drawn while the page's state is not waiting.
function countWaitsAndPictures() {
  window.beepWaits = 0;
  window.picturesWhileTyping = 0;
  let pagePart;
  window.Module = {};
  Object.defineProperty(window.Module, 'ondavivaPage', {
    configurable: true,
    get() { return pagePart; },
    set(v) {
      const wait = v.wait;
      v.wait = (ms, forKey) => { if (ms === 400) window.beepWaits++; return wait(ms, forKey); };
      const present = v.present;
      window.pictureTimes = [];
      v.present = (...args) => {
        if (document.documentElement.dataset.state !== 'waiting') {
          window.picturesWhileTyping++;
          window.pictureTimes.push(performance.now());
        }
        return present(...args);
      };
      pagePart = v;
    },
  });
}

test('a long script shows its progress and skips its beeps, as the runner does', async (t) => {
  // 20 beeps at the first sample, then 20,000 moves.
  const script = EXAMPLE + '<Left*20>' + '<Right*200><Left*200>'.repeat(50);
  // Typing 20,000 moves takes a few seconds, many more on a loaded machine.
  const page = await web.open(browser, { init: countWaitsAndPictures, hash: link(script), timeout: 90000 });
  await web.assertCanvasIs(page, web.runnerSnapshot(script + '<Snap>'));
  const [beepWaits, pictures] = await page.evaluate(() => [window.beepWaits, window.picturesWhileTyping]);
  assert.equal(beepWaits, 0);
  assert.ok(pictures >= 2, `${pictures} pictures while the script was typed`);
  // The figure (not a condition of the test: a loaded machine is slower).
  const times = await page.evaluate(() => window.pictureTimes);
  const gaps = times.slice(1).map((time, i) => time - times[i]);
  t.diagnostic(`${pictures} pictures in ${Math.round(times[times.length - 1] - times[0])} ms, ` +
    `the longest gap ${Math.round(Math.max(...gaps))} ms`);
  // The user's own beep, after the script, takes its time.
  await web.type(page, ['ArrowUp']);
  assert.equal(await page.evaluate(() => window.beepWaits), 1);
});

test('in a hidden tab a script goes on without waiting for frames, which do not come there', async () => {
  const hidden = () => {
    // Hidden as the page sees it; the frames the page's own script asks for
    // are counted (the browser here still gives them).
    Object.defineProperty(document, 'hidden', { get: () => true });
    window.framesAsked = 0;
    const askFrame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => {
      if (/ondaviva\.html/.test(new Error().stack)) window.framesAsked++;
      return askFrame(f);
    };
  };
  const script = EXAMPLE + '<Right*200><Left*200>';
  const page = await web.open(browser, { init: hidden, hash: link(script) });
  await web.assertCanvasIs(page, web.runnerSnapshot(script + '<Snap>'));
  assert.equal(await page.evaluate(() => window.framesAsked), 0);
});

test('an embedded page tells its parent every change of state', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-web-'));
  try {
    const parent = path.join(dir, 'parent.html');
    fs.writeFileSync(parent, `<!doctype html><iframe id="f" width="700" height="600" allow="fullscreen"
      src="file://${web.PAGE_FILE}${link(EXAMPLE + '<Esc>N\n')}"></iframe>
      <script>window.heard = []; addEventListener('message', (e) => window.heard.push(e.data));</script>`);
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto('file://' + parent);
    await page.waitForFunction(() => window.heard.some((m) => m.state === 'ended'), null, { timeout: 15000 });
    const heard = await page.evaluate(() => window.heard);
    for (const m of heard) assert.equal(m.type, 'ondaviva-state');
    assert.deepEqual(heard[heard.length - 1], { type: 'ondaviva-state', state: 'ended', exitCode: 0 });
    assert.ok(heard.some((m) => m.state === 'running' && m.exitCode === null), JSON.stringify(heard));
    await context.close();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
