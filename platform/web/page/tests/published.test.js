// The published page's address a teacher gives: a web address, its hash dropped.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { publishedBase } = require('./load_page').loadPage('links.js');

test('only an http or https address is taken, without its hash', () => {
  const cases = [
    ['https://scuola.example/ondaviva.html', 'https://scuola.example/ondaviva.html'],
    ['  http://10.0.0.5:8000/o.html#keys=1  ', 'http://10.0.0.5:8000/o.html'],
    ['https://scuola.example/p?lang=en', 'https://scuola.example/p?lang=en'],
    ['file:///home/a/ondaviva.html', null], ['ftp://x/y', null], ['scuola.example/o.html', null], ['', null],
  ];
  for (const [text, want] of cases) assert.equal(publishedBase(text), want, text);
});
