// The panel's answer lines and the frequency it shows; the animation's pace.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { passLines, hertzOf, answersShown, sinusoidsOf, sameSinusoids } = require('./load_page').loadPage('panel.js');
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

test('a graph screen\'s answers change only the fields that hold another number', () => {
  const shown = [{ peak: 10, omega: 314.16, alpha: 30 }, { peak: 3.5, omega: 1000, alpha: -60 }];
  // The user's own writing of an equal number stays; the rest is the screen's.
  const fields = { 1: '10.0', 2: '314.16', 3: '45', 4: '3,5', 5: '1e3', 6: 'abc' };
  assert.deepEqual(answersShown(shown, fields, true), { choice: 2, values: { 3: '30', 6: '-60' } });
  assert.deepEqual(answersShown(shown, fields, false), { choice: 2, values: { 3: '30', 4: '3.5', 6: '-60' } });
  // Written back in the field's decimal mark; one sinusoid leaves the second's fields.
  assert.deepEqual(answersShown([{ peak: 2.5, omega: 1e-7, alpha: 0.1 + 0.2 }], {}, true),
    { choice: 1, values: { 1: '2,5', 2: '1e-7', 3: '0,30000000000000004' } });
});

test('the panel knows its own pass on the screen, to the last digits of its reading', () => {
  const typed = sinusoidsOf(['2', '10', '314.16', '30', '5,5', '1e3', '-60'], true);
  assert.ok(sameSinusoids(typed, [{ peak: 10, omega: 314.16, alpha: 30 }, { peak: 5.5, omega: 1000, alpha: -60.00000000000001 }]));
  assert.ok(!sameSinusoids(typed, [{ peak: 10, omega: 314.16, alpha: 30 }]), 'one sinusoid is another screen');
  assert.ok(!sameSinusoids(typed, [{ peak: 10, omega: 314.16, alpha: 30 }, { peak: 5.5, omega: 1000, alpha: -61 }]));
  assert.deepEqual(sinusoidsOf(['1', '10', '314.16', '30', '99'], false), [{ peak: 10, omega: 314.16, alpha: 30 }]);
});
