// The packed blocks: what web/assemble_page.py writes comes back byte for
// byte, whatever its length, and a damaged block is refused, not misread.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { test } = require('node:test');
const { base85Bytes } = require('./load_page').loadPage('unpack.js');

const WEB = path.join(__dirname, '../../../../web');
// The build's own packing of each of the given byte lists.
function packed(lists) {
  const program = 'import json, sys\nsys.path.insert(0, sys.argv[1])\nfrom assemble_page import base85\n' +
    'print(json.dumps([base85(bytes(b)) for b in json.loads(sys.stdin.read())]))';
  return JSON.parse(execFileSync('python3', ['-c', program, WEB], { input: JSON.stringify(lists) }));
}

test('every length and every byte value comes back as it was packed', () => {
  const lists = [[], [0], [255], [0, 0, 0, 0], [255, 255, 255, 255], [1, 2, 3], [250, 251, 252, 253, 254],
    Array.from({ length: 256 }, (_, i) => i)];
  for (let n = 1; n <= 9; n++) lists.push(Array.from({ length: n }, (_, i) => (i * 97 + n * 31) & 255));
  const texts = packed(lists);
  lists.forEach((bytes, i) => {
    assert.equal(texts[i].length, Math.ceil(bytes.length * 5 / 4), `${bytes.length} bytes`);
    assert.doesNotMatch(texts[i], /[<>&"'\\`\s]/);
    assert.deepEqual(Array.from(base85Bytes(texts[i])), bytes, `${bytes.length} bytes`);
  });
});

test('a block cut short or with a stray character is refused', () => {
  const text = packed([[1, 2, 3, 4, 5, 6, 7, 8]])[0];
  for (const damaged of [text.slice(0, 6), text.slice(0, 5) + '<' + text.slice(6), text.replace(/.$/, ' ')])
    assert.throws(() => base85Bytes(damaged), /packed block/, damaged);
});
