// The packed blocks: what web/assemble_page.py writes comes back byte for
// byte, whatever its length, and a damaged block is refused, not misread.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { test } = require('node:test');
const { packedBytes } = require('./load_page').loadPage('unpack.js');

const WEB = path.join(__dirname, '../../../../web');
// The build's own packing of each of the given byte lists.
function packed(lists) {
  const program = 'import json, sys\nsys.path.insert(0, sys.argv[1])\nfrom assemble_page import base93\n' +
    'print(json.dumps([base93(bytes(b)) for b in json.loads(sys.stdin.read())]))';
  return JSON.parse(execFileSync('python3', ['-c', program, WEB], { input: JSON.stringify(lists) }));
}

test('every length and every byte value comes back as it was packed', () => {
  const lists = [[], [0], [255], [0, 0, 0, 0], [255, 255, 255, 255], [1, 2, 3], [250, 251, 252, 253, 254],
    Array.from({ length: 256 }, (_, i) => i), new Array(40).fill(0), new Array(40).fill(255)];
  // Every length up to 3 whole turns of the 13 or 14 bits a pair holds,
  // with bytes that take both widths.
  for (let n = 1; n <= 42; n++) lists.push(Array.from({ length: n }, (_, i) => (i * 97 + n * 31) & 255));
  const texts = packed(lists);
  lists.forEach((bytes, i) => {
    // At most 16 characters for 13 bytes (when every pair holds 13 bits), and the last ones.
    assert.ok(texts[i].length <= Math.ceil(bytes.length * 16 / 13) + 1, `${bytes.length} bytes`);
    assert.doesNotMatch(texts[i], /[<\s]/);
    assert.deepEqual(Array.from(packedBytes(texts[i])), bytes, `${bytes.length} bytes`);
  });
});

test('a block with a stray character is refused, as is one cut short where the bits left over show it', () => {
  const text = packed([[1, 2, 3, 4, 5, 6, 7, 8]])[0];
  const stray = [text.slice(0, 5) + '<' + text.slice(6), text.replace(/.$/, ' '), text.replace(/^./, 'é')];
  // Cut anywhere but at its end, a block of bytes all ones leaves ones over.
  // (A cut the bits do not show, the inflater then refuses: zlib data end
  // with their checksum.)
  const ones = packed([new Array(8).fill(255)])[0];
  const cut = [2, 4, 6, 8].map((n) => ones.slice(0, n));
  for (const damaged of stray.concat(cut))
    assert.throws(() => packedBytes(damaged), /packed block/, damaged);
});
