// The module's code is in the page compressed, in a block that is not a
// script: the page starts the same with a worker compiling it, and without
// one, or without streaming compilation, or where the page may not fetch a
// data: address.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const ways = [
  ['a worker decoding, inflating and compiling while inflating', null],
  ['the browser decoding, inflating and compiling while inflating on the page\'s thread', () => {
    delete window.Worker;
  }],
  ['the page decoding, the browser inflating and compiling at once', () => {
    delete window.Worker;
    window.fetch = () => Promise.reject(new TypeError('no fetch'));
    delete WebAssembly.compileStreaming;
  }],
];

for (const [way, init] of ways) {
  test(`the page starts with ${way}, and shows the runner's screens`, async () => {
    const page = await web.open(browser, { init: init || undefined });
    assert.equal(await page.evaluate(() => document.getElementById('ondaviva-module')), null,
      'the block of the module\'s code is let go once read');
    await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('<Snap>'));
    await web.type(page, web.WORKED_EXAMPLE);
    await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Snap>'));
    assert.deepEqual(page.errors, []);
  });
}

// The worker's code with something put before it (a failure made on
// purpose: at its instance, then in the middle of the run).
function workerWith(before) {
  const Made = window.Worker;
  window.Worker = class extends Made {
    constructor(address, options) {
      const request = new XMLHttpRequest();
      request.open('GET', address, false);
      request.send();
      super(URL.createObjectURL(new Blob([before + request.responseText], { type: 'text/javascript' })), options);
    }
  };
}

test('the worker runs the title screen\'s start in an instance of its own, and one that fails changes nothing', async () => {
  const warmed = (page) => page.waitForFunction(() => typeof Module.codeWarmed === 'string').then(() =>
    page.evaluate(() => Module.codeWarmed));
  let page = await web.open(browser);
  assert.equal(await warmed(page), '', 'it reaches the title screen\'s wait');
  await page.context().close();
  for (const before of ['WebAssembly.instantiate = () => Promise.reject(new Error("no instance"));',
    'performance.now = () => { throw new Error("no clock"); };']) {
    page = await web.open(browser, { init: { content: `(${workerWith})(${JSON.stringify(before)})` } });
    assert.notEqual(await warmed(page), '', before);
    await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('<Snap>'));
    await web.type(page, '1\r');
    await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('1\r<Snap>'));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('a module that cannot be started ends in the page\'s message of an internal error, not a blank page', async () => {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    delete window.Worker;
    WebAssembly.compileStreaming = () => Promise.reject(new Error('refused'));
    WebAssembly.compile = () => Promise.reject(new Error('refused'));
  });
  const page = await context.newPage();
  await page.goto('file://' + web.PAGE_FILE);
  await web.waitFor(page, 'ended');
  assert.match(await page.textContent('#end'), /errore interno/);
  await context.close();
});
