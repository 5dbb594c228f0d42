// "Copia link" on a page opened from a file says that its link opens only
// on this computer and takes, once, the address where the page is
// published, for every link after; a page served over http copies its own.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

function keepClipboard() {
  window.copied = null;
  navigator.clipboard.writeText = async (text) => { window.copied = text; };
}
async function copyLink(page) {
  await page.evaluate(() => { window.copied = null; });
  await page.click('#copy-link');
  await page.waitForFunction(() => window.copied !== null);
  return page.evaluate(() => window.copied);
}
const PUBLISHED = 'https://scuola.example/fisica/ondaviva.html';
const SCRIPT = encodeURIComponent('1\n10\n314.16\n30\n');

test('from a file: the link opens only here, until the published address is given (and kept)', async () => {
  const context = await browser.newContext({ locale: 'it-IT' });
  await context.addInitScript(keepClipboard);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto('file://' + web.PAGE_FILE);
  await web.waitFor(page, 'waiting');
  await web.type(page, web.WORKED_EXAMPLE);
  assert.equal(await copyLink(page), 'file://' + web.PAGE_FILE + '#keys=' + SCRIPT);
  assert.match(await page.textContent('#link-message'), /si apre solo su questo computer/);
  // Not an http address: refused, with why.
  await page.fill('#published-at', 'ftp://scuola.example/ondaviva.html');
  await page.click('#use-published');
  assert.match(await page.textContent('#link-message'), /deve cominciare con http:\/\/ o https:\/\//);
  await page.fill('#published-at', PUBLISHED + '#old');
  await page.evaluate(() => { window.copied = null; });
  await page.click('#use-published');
  await page.waitForFunction(() => window.copied !== null);
  assert.equal(await page.evaluate(() => window.copied), PUBLISHED + '#keys=' + SCRIPT);
  assert.match(await page.textContent('#link-message'), /per la pagina pubblicata in https:\/\/scuola\.example/);
  // Remembered for the next visit.
  await page.reload();
  await web.waitFor(page, 'waiting');
  await page.focus('#screen');
  await web.type(page, web.WORKED_EXAMPLE);
  assert.equal(await copyLink(page), PUBLISHED + '#keys=' + SCRIPT);
  assert.equal(await page.inputValue('#published-at'), PUBLISHED);
  assert.deepEqual(errors, []);
  await context.close();
});

test('served over http the page copies its own address, and asks for none', async () => {
  const body = fs.readFileSync(web.PAGE_FILE);
  const server = http.createServer((request, response) => {
    if (request.url.split('#')[0] !== '/ondaviva.html') return response.writeHead(404).end();
    return response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const address = `http://127.0.0.1:${server.address().port}/ondaviva.html`;
    const page = await web.open(browser, { url: address, init: keepClipboard });
    await web.type(page, web.WORKED_EXAMPLE);
    assert.equal(await copyLink(page), address + '#keys=' + SCRIPT);
    assert.equal(await page.$('#published-at'), null);
    assert.match(await page.textContent('#link-message'), /^Link copiato: aperto/);
    await page.context().close();
  } finally {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
  }
});
