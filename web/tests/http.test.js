// The same page served over http (as web.sh or any static host serves it)
// runs as it does from disk.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser, server, address;
before(async () => {
  browser = await web.launch();
  const page = fs.readFileSync(web.PAGE_FILE);
  server = http.createServer((request, response) => {
    if (request.url.split('#')[0] !== '/ondaviva.html') {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(page);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  address = `http://127.0.0.1:${server.address().port}/ondaviva.html`;
});
after(async () => {
  await browser.close();
  await new Promise((resolve) => server.close(resolve));
});

test('over http the worked example shows the runner\'s graph screen', async () => {
  const page = await web.open(browser, { url: address });
  await web.type(page, web.WORKED_EXAMPLE);
  await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Snap>'));
  assert.deepEqual(page.errors, []);
});
