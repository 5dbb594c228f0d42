// The page shows the runner's pixels: both graph screens on the canvas, and
// the Save PNG button saves the runner's snapshot of the moment.
'use strict';
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

test('the worked example shows the runner\'s graph screen, and Save PNG saves it', async () => {
  const page = await web.open(browser);
  await web.type(page, web.WORKED_EXAMPLE);
  const want = web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Snap>');
  await web.assertCanvasIs(page, want);
  await web.assertSameImage(page, await web.savedPng(page), want);
});

test('a two-sinusoid pass, the cursor walked, shows the runner\'s graph screen', async () => {
  const page = await web.open(browser);
  const keys = [...web.TWO_SINUSOIDS, 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft'];
  await web.type(page, keys);
  await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf(keys) + '<Snap>'));
});

test('Save PNG on the text screen saves the runner\'s text snapshot, without the cursor', async () => {
  const page = await web.open(browser);
  await web.type(page, ['1', 'Enter', '1']);
  const want = web.runnerSnapshot('1\n1<Snap>');
  await web.assertSameImage(page, await web.savedPng(page), want);
});
