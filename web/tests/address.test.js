// A key script in the address (#keys=) is typed on load, in the runner's
// syntax; a script the runner refuses is refused with its message.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

test('#keys= types the script on load, then the keyboard is the user\'s', async () => {
  const script = '1\n10\n314.16\n30\n<Right*5>';
  const page = await web.open(browser, { hash: '#keys=' + encodeURIComponent(script) });
  await web.assertCanvasIs(page, web.runnerSnapshot(script + '<Snap>'));
  await web.type(page, ['ArrowLeft']);
  await web.assertCanvasIs(page, web.runnerSnapshot(script + '<Left><Snap>'));
  assert.equal(await page.isVisible('#notice'), false);
});

// The runner's own message for a refused script, without its file name.
function runnerRefusal(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-web-'));
  try {
    const file = path.join(dir, 'keys');
    fs.writeFileSync(file, script);
    try {
      execFileSync(process.env.ONDAVIVA_HEADLESS || path.join(__dirname, '../../build/ondaviva-headless'),
        ['--keys', file, '--lang', 'it'], { stdio: 'pipe' });
    } catch (e) {
      assert.equal(e.status, 2);
      return e.stderr.toString().trim().slice(file.length);
    }
    assert.fail('the runner took the script');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('a script the runner refuses is shown refused, in Italian, with line and column, and the program starts without it', async () => {
  const script = '1\n10\n<Rigth>';
  const refusal = runnerRefusal(script);
  assert.equal(refusal, ':3:1: tasto sconosciuto <Rigth>');
  const page = await web.open(browser, { hash: '#keys=' + encodeURIComponent(script) });
  assert.equal(await page.isVisible('#notice'), true);
  assert.equal(await page.textContent('#notice'),
    'Lo script dei tasti del link non è valido (riga 3, colonna 1: il tasto sconosciuto <Rigth>): il programma parte senza.');
  // Nothing of it was typed: the first question waits.
  await web.type(page, []);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('<Snap>'));
});

test('an address whose percent-encoding is malformed is refused, and the program starts', async () => {
  const page = await web.open(browser, { hash: '#keys=1%0A%E0%A4%A' });
  assert.match(await page.textContent('#notice'), /\(la codifica percentuale del link non è valida\)/);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('<Snap>'));
});
