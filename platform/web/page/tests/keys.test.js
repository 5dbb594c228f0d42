// Which key presses go to the program and which stay the browser's.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { programKey, KeySources } = require('./load_page').loadPage('keys.js');

const press = (key, mods = {}) => Object.assign({
  key, ctrlKey: false, altKey: false, metaKey: false, isComposing: false,
  getModifierState: (name) => name === 'AltGraph' && !!mods.altGraph,
}, mods);

test('the program gets the keys of the focused screen, the browser its shortcuts and its keys', () => {
  const cases = [
    // what, the event, the screen focused, the key for the program (null: the browser's)
    ['a digit', press('7'), true, { name: '7', breakKey: false }],
    ['an arrow', press('ArrowRight'), true, { name: 'ArrowRight', breakKey: false }],
    ['a key with the focus elsewhere', press('7'), false, null],
    ['Tab', press('Tab'), true, null],
    ['F5, F6, F11, F12', press('F5'), true, null],
    ['F12', press('F12'), true, null],
    ['F1: the program says', press('F1'), true, { name: 'F1', breakKey: false }],
    ['Ctrl+C', press('c', { ctrlKey: true }), true, null],
    ['Alt+F', press('f', { altKey: true }), true, null],
    ['Meta+R', press('r', { metaKey: true }), true, null],
    ['Ctrl+Pause', press('Pause', { ctrlKey: true }), true, { name: 'Pause', breakKey: true }],
    ['Ctrl+Break', press('Cancel', { ctrlKey: true }), true, { name: 'Cancel', breakKey: true }],
    ['Pause alone', press('Pause'), true, { name: 'Pause', breakKey: false }],
    ['AltGr+e types a character', press('€', { ctrlKey: true, altKey: true, altGraph: true }), true,
      { name: '€', breakKey: false }],
    ['AltGr with a named key is a shortcut', press('ArrowLeft', { ctrlKey: true, altKey: true, altGraph: true }),
      true, null],
    ['a word being composed', press('a', { isComposing: true }), true, null],
  ];
  for (const [what, event, focused, want] of cases) assert.deepEqual(programKey(event, focused), want, what);
});

test('each physical key keeps its number, none is 0', () => {
  const sources = new KeySources();
  assert.deepEqual(['KeyA', 'ArrowRight', 'KeyA', '', 'ArrowRight'].map((c) => sources.of(c)), [1, 2, 1, 0, 2]);
});
