// Served over http with the files web/build.sh writes beside it, the page is
// an installable app: its manifest names it and its icons, and its offline
// worker keeps it, so that once loaded it opens again with the server gone.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./page');

const FOLDER = path.dirname(web.PAGE_FILE);
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };
const SERVED = ['ondaviva.html', 'ondaviva.webmanifest', 'ondaviva-offline.js', 'ondaviva-192.png',
  'ondaviva-512.png'];

let browser, server, address;
before(async () => {
  browser = await web.launch();
  server = http.createServer((request, response) => {
    const name = decodeURIComponent(request.url.split(/[?#]/)[0]).replace(/^\//, '');
    if (!SERVED.includes(name)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] })
      .end(fs.readFileSync(path.join(FOLDER, name)));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  address = `http://127.0.0.1:${server.address().port}/ondaviva.html`;
});
after(async () => {
  await browser.close();
  if (server.listening) await new Promise((resolve) => server.close(resolve));
});

test('the manifest names the page and icons that are served beside it', async () => {
  const page = await web.open(browser, { url: address });
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const response = await fetch(link.href);
    const body = await response.json();
    const icons = await Promise.all(body.icons.map(async (icon) => {
      const r = await fetch(new URL(icon.src, link.href));
      const image = await createImageBitmap(await r.blob());
      return [icon.sizes, `${image.width}x${image.height}`];
    }));
    return { start: new URL(body.start_url, link.href).href, display: body.display, icons };
  });
  assert.equal(manifest.start, address);
  assert.equal(manifest.display, 'standalone');
  assert.deepEqual(manifest.icons, [['192x192', '192x192'], ['512x512', '512x512']]);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('loaded once, the page opens again and runs with the server gone', async () => {
  const page = await web.open(browser, { url: address });
  // The worker has kept the files and answers for the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const closed = new Promise((resolve) => server.close(resolve));
  server.closeAllConnections();
  await closed;
  await page.reload();
  await web.waitFor(page, 'waiting');
  await web.type(page, web.WORKED_EXAMPLE);
  await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Snap>'));
  // And in a fresh tab of the same browser, at the address alone.
  const again = await page.context().newPage();
  await again.goto(address);
  await web.waitFor(again, 'waiting');
  assert.deepEqual(page.errors, []);
});
