// A short soak: seeded random key scripts through the whole dialogue (wrong
// and right answers, both plots, walks, Esc, the continue question, now and
// then Ctrl-Break or a script cut short) typed into the page through #keys=,
// each ending as in the runner: the same exit code, and the same final
// picture, pixel for pixel. bench/page-soak.sh runs many longer ones.
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./page');
const { generate, soak } = require('../soak');

const PAGE_URL = 'file://' + web.PAGE_FILE;
const HEADLESS = process.env.ONDAVIVA_HEADLESS || path.resolve(__dirname, '../../build/ondaviva-headless');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

test('the scripts are the same for the same seed and go through the dialogue', () => {
  assert.equal(generate(7), generate(7));
  assert.notEqual(generate(7), generate(8));
  const all = Array.from({ length: 40 }, (_, seed) => generate(seed)).join('');
  for (const piece of ['<Right*', '<Left*', '<Esc>N\n', '<Backspace*', '<CtrlBreak>', '\n2\n', '<Up>'])
    assert.ok(all.includes(piece), piece);
});

test('random scripts end in the page as in the runner', async () => {
  const ends = new Set();
  // Seeds whose scripts end in each way: after N, waiting, Ctrl-Break.
  for (const seed of [1, 2, 3, 4, 5, 6, 7, 25]) {
    const { script, code, faults } = await soak(browser, PAGE_URL, HEADLESS, seed);
    assert.deepEqual(faults, [], `seed ${seed}: ${JSON.stringify(script)}`);
    ends.add(code);
  }
  assert.deepEqual([...ends].sort(), [0, 255, 3]);
});
