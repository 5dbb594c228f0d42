// The bridge's copies across: strings into the module freed whatever
// happens, bytes out of it copied, not views of memory the module reuses.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { createBridge } = require('./load_page').loadPage('bridge.js');

// A module with a heap of its own: malloc hands out addresses upwards,
// free forgets them, and the exports are what the test puts in.
function fakeModule(exports) {
  const heap = new Uint8Array(4096);
  const live = new Set();
  let next = 8;
  const module = {
    HEAPU8: heap, HEAP32: new Int32Array(heap.buffer), live,
    _malloc: (n) => { const p = next; next += (n + 7) & ~7; live.add(p); return p; },
    _free: (p) => { assert.ok(live.delete(p), `free of ${p}`); },
    lengthBytesUTF8: (s) => Buffer.byteLength(s),
    stringToUTF8: (s, p, room) => { const b = Buffer.from(s); heap.set(b.subarray(0, room - 1), p); heap[p + Math.min(b.length, room - 1)] = 0; },
    UTF8ToString: (p) => { let e = p; while (heap[e]) e++; return Buffer.from(heap.subarray(p, e)).toString(); },
  };
  module.allocateUTF8 = (s) => { const n = Buffer.byteLength(s) + 1; const p = module._malloc(n); module.stringToUTF8(s, p, n); return p; };
  return Object.assign(module, exports(module));
}

test('strings go in as UTF-8 and are freed, also when the call fails', () => {
  const keys = [];
  const module = fakeModule((m) => ({
    _ondaviva_key: (p, ctrl, alt, source, repeat) => { keys.push([m.UTF8ToString(p), ctrl, alt, source, repeat]); return 1; },
    _ondaviva_text: () => { throw new Error('the module stopped'); },
    _ondaviva_run: (p, n) => { keys.push([Buffer.from(m.HEAPU8.subarray(p, p + n)).toString(), n]); },
  }));
  const bridge = createBridge(module);
  assert.equal(bridge.key('€', true, false, 3, true), true);
  bridge.run('1\nè');
  assert.deepEqual(keys, [['€', 1, 0, 3, 1], ['1\nè', 4]]);
  assert.throws(() => bridge.text('x'), /stopped/);
  assert.equal(module.live.size, 0, 'every string freed');
});

test('texts come out as UTF-8, all at once, and the texts sent in are freed', () => {
  const asked = [];
  const module = fakeModule((m) => ({
    // Each text in capitals, as a catalogue would give it back.
    _ondaviva_translate_all: (p) => {
      const joined = m.UTF8ToString(p);
      asked.push(joined);
      const bytes = Buffer.from(joined.toUpperCase() + '\0');
      m.HEAPU8.set(bytes, 3000);
      return 3000;
    },
    _ondaviva_languages: () => { m.HEAPU8.set(Buffer.from('it italiano\nuk українська\n\0'), 3500); return 3500; },
  }));
  const bridge = createBridge(module);
  assert.deepEqual(bridge.translateAll(['Città', 'Über «Tasti»', '']), ['CITTÀ', 'ÜBER «TASTI»', '']);
  assert.deepEqual(asked, ['Città\x1fÜber «Tasti»\x1f']);
  assert.deepEqual(bridge.translateAll([]), []);
  assert.deepEqual(bridge.languages(), [{ code: 'it', name: 'italiano' }, { code: 'uk', name: 'українська' }]);
  assert.equal(module.live.size, 0, 'every text freed');
});

test('the bytes and pictures the module gives are copies, and none is none', () => {
  let figure = null;
  const module = fakeModule((m) => ({
    _ondaviva_figure: (kind, size) => {
      if (!figure) return 0;
      m.HEAP32[size >> 2] = figure.length;
      m.HEAPU8.set(figure, 1024);
      return 1024;
    },
    _ondaviva_snapshot: (w, h) => { m.HEAP32[w >> 2] = 2; m.HEAP32[h >> 2] = 1; m.HEAPU8.set([1, 2, 3, 4, 5, 6, 7, 8], 2048); return 2048; },
    _ondaviva_link_script: () => 0,
  }));
  const bridge = createBridge(module);
  assert.equal(bridge.figure(0), null);
  figure = [37, 80, 68, 70];
  const bytes = bridge.figure(1);
  module.HEAPU8.fill(0, 1024, 1028);
  assert.deepEqual(Array.from(bytes), [37, 80, 68, 70]);
  const shot = bridge.snapshot();
  module.HEAPU8.fill(0, 2048, 2056);
  assert.deepEqual([shot.width, shot.height, Array.from(shot.rgba)], [2, 1, [1, 2, 3, 4, 5, 6, 7, 8]]);
  assert.equal(bridge.linkScript(), null);
  assert.equal(module.live.size, 0, 'every size freed');
});

test('the curve\'s notes arrive as the page\'s own objects, and none is none', () => {
  let notes = [];
  const module = fakeModule((m) => ({
    _ondaviva_curve_walk: (index) => { m.HEAP32[index >> 2] = 7; return 2; },
    _ondaviva_curve_notes: (before, after, count) => {
      m.HEAP32[count >> 2] = notes.length / 4;
      if (!notes.length) return 0;
      new Float64Array(m.HEAPU8.buffer, 3072, notes.length).set(notes);
      return 3072;
    },
  }));
  const bridge = createBridge(module);
  assert.deepEqual(bridge.curveWalk(), { serial: 2, index: 7 });
  assert.deepEqual(bridge.curveNotes(-1, 0), []);
  notes = [0, 0, 120, 440.5, 2, 0, 8, 2000];
  const got = bridge.curveNotes(3, 4);
  new Float64Array(module.HEAPU8.buffer, 3072, notes.length).fill(0);
  assert.deepEqual(got, [{ voice: 0, startMs: 0, lengthMs: 120, hz: 440.5 }, { voice: 2, startMs: 0, lengthMs: 8, hz: 2000 }]);
  assert.equal(module.live.size, 0, 'every count freed');
});
