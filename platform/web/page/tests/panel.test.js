// The panel's answer lines and the frequency it shows; the animation's pace.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { passLines, hertzOf } = require('./load_page').loadPage('panel.js');
const { stepInterval } = require('./load_page').loadPage('animation.js');

test('a pass\'s lines: the choice, then three or six values as the fields hold them', () => {
  const values = { 1: ' 10 ', 2: '314.16', 3: '30', 4: '5', 5: '1', 6: '-60' };
  assert.deepEqual(passLines(1, values), ['1', '10', '314.16', '30']);
  assert.deepEqual(passLines(2, values), ['2', '10', '314.16', '30', '5', '1', '-60']);
  assert.deepEqual(passLines(2, { 1: '1' }), ['2', '1', '', '', '', '', '']);
});

test('the frequency of an angular frequency, or nothing for no positive number', () => {
  const cases = [['314.16', '50'], ['1', '0.159'], ['6.2832e6', '1.000e+6'], ['1e-5', '1.592e-6'],
    ['0', ''], ['-3', ''], ['', ''], ['2,5', ''], ['abc', '']];
  for (const [omega, hz] of cases) assert.equal(hertzOf(omega), hz, omega);
  // With the decimal comma chosen, a comma is the point.
  const comma = [['314,16', '50'], ['6,2832e6', '1.000e+6'], ['314.16', '50'], ['1,2,3', ''], [',', '']];
  for (const [omega, hz] of comma) assert.equal(hertzOf(omega, true), hz, omega);
});

test('one walk across the window in the seconds chosen, never faster than 10 ms a step', () => {
  assert.equal(stepInterval(8, 201), 40);
  assert.equal(stepInterval(4, 201), 20);
  assert.equal(stepInterval(1, 1000), 10);
});
