// The names of the saved files, the decimal comma a language suggests, the
// PNG's enlargement as remembered.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { nameWith, writesDecimalComma, pngScaleOf } = require('./load_page').loadPage('figures.js');

test('a saved file is named for what it shows, before its extension', () => {
  const cases = [
    ['ondaviva.svg', '_y_10_314.16_30', 'ondaviva_y_10_314.16_30.svg'],
    ['ondaviva-campioni.csv', '_y1_5_100_0_y2_3_300_-45', 'ondaviva-campioni_y1_5_100_0_y2_3_300_-45.csv'],
    ['ondaviva.v2.pdf', '_y_1_2_3', 'ondaviva.v2_y_1_2_3.pdf'],
    ['ondaviva.png', '', 'ondaviva.png'],
    ['senza estensione', '_y_1_1_0', 'senza estensione_y_1_1_0'],
  ];
  for (const [name, suffix, want] of cases) assert.equal(nameWith(name, suffix), want, name);
});

test('the decimal comma is suggested where one half is written with a comma', () => {
  assert.equal(writesDecimalComma('0,5'), true);
  assert.equal(writesDecimalComma('0.5'), false);
  assert.equal(writesDecimalComma('½'), false);
});

test('a remembered enlargement is a whole number from 1 to 8, else 1', () => {
  const cases = [['3', 3], ['8', 8], ['1', 1], ['9', 1], ['0', 1], ['2.5', 1], ['', 1], [null, 1], ['x', 1]];
  for (const [value, want] of cases) assert.equal(pngScaleOf(value), want, String(value));
});
