// The key script a link carries, and the link of a screen.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { scriptOfHash, linkOf, MAX_LINK_CHARS } = require('./load_page').loadPage('links.js');

test('the script of an address\'s hash: none, percent-decoded, or refused when broken', () => {
  const cases = [
    ['', ''], ['#', ''], ['#other', ''], ['#keys=', ''],
    ['#keys=1%0A10%0A', '1\n10\n'], ['#keys=%3CRight*40%3E', '<Right*40>'], ['#keys=%C3%A8', 'è'],
    ['#keys=1\n', '1\n'], ['#keys=%E0%A4%A', null], ['#keys=%', null], ['#keys=%FF', null],
  ];
  for (const [hash, want] of cases) assert.equal(scriptOfHash(hash), want, hash);
});

test('the link of a screen: the page with its script, or why there is none', () => {
  const page = 'file:///a/ondaviva.html?lang=en';
  const cases = [
    ['no keys: the page alone', page + '#keys=1%0A', '', { link: page }],
    ['the hash of the address replaced', page + '#keys=9', '2\n5\n<Right*40>',
      { link: page + '#keys=2%0A5%0A%3CRight*40%3E' }],
    ['characters encoded as UTF-8', page, 'è€', { link: page + '#keys=%C3%A8%E2%82%AC' }],
    ['too many keys', page, null, { tooManyKeys: true }],
  ];
  for (const [what, href, script, want] of cases) assert.deepEqual(linkOf(href, script), want, what);
  // The longest a browser takes, and one character more.
  const base = 'file:///p.html';
  const room = MAX_LINK_CHARS - base.length - '#keys='.length;
  assert.equal(linkOf(base, '5'.repeat(room)).link.length, MAX_LINK_CHARS);
  assert.deepEqual(linkOf(base, '5'.repeat(room + 1)), { tooLong: MAX_LINK_CHARS + 1 });
  // Encoding counts: each è is six characters of the link.
  assert.deepEqual(linkOf(base, 'è'.repeat(Math.ceil(room / 6) + 1)).tooLong > MAX_LINK_CHARS, true);
});
