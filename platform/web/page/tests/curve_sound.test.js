// The curve's notes as the oscillators that play them.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { curvePhrases, CURVE_VOLUME } = require('./load_page').loadPage('curve_sound.js');

const FIRST = 0, SECOND = 1, TICK = 2, MARK = 3;
const note = (voice, startMs, lengthMs, hz) => ({ voice, startMs, lengthMs, hz });

test('a voice whose notes follow one another glides in one phrase; the others stand apart', () => {
  // The whole window of two sinusoids, three samples of 10 ms, a tick at the
  // second sample and a mark at the third (handed over out of order).
  const notes = [
    note(FIRST, 10, 10, 440), note(SECOND, 10, 10, 300), note(TICK, 10, 8, 2000),
    note(FIRST, 0, 10, 220), note(SECOND, 0, 10, 300),
    note(FIRST, 20, 10, 880), note(SECOND, 20, 10, 330), note(MARK, 20, 40, 1320),
  ];
  const phrases = curvePhrases(notes);
  const first = phrases.filter((p) => p.voice === FIRST);
  assert.equal(first.length, 1);
  assert.equal(first[0].type, 'sine');
  assert.deepEqual([first[0].start, first[0].end], [0, 0.03]);
  assert.deepEqual(first[0].steps, [{ at: 0, hz: 220 }, { at: 0.01, hz: 440 }, { at: 0.02, hz: 880 }]);
  const second = phrases.filter((p) => p.voice === SECOND);
  assert.equal(second.length, 1);
  assert.equal(second[0].type, 'triangle');
  // An unchanged pitch is no step.
  assert.deepEqual(second[0].steps, [{ at: 0, hz: 300 }, { at: 0.02, hz: 330 }]);
  const tick = phrases.find((p) => p.voice === TICK), mark = phrases.find((p) => p.voice === MARK);
  assert.deepEqual([tick.type, tick.start, tick.end, tick.steps], ['sine', 0.01, 0.018, [{ at: 0.01, hz: 2000 }]]);
  assert.deepEqual([mark.type, mark.start, mark.end], ['square', 0.02, 0.06]);
  assert.ok(mark.level < first[0].level && first[0].level === CURVE_VOLUME, 'the square is the softer');
});

test('notes with a gap, or of a voice that recurs later, are phrases of their own', () => {
  const phrases = curvePhrases([note(TICK, 0, 8, 2000), note(TICK, 30, 8, 2000), note(FIRST, 0, 120, 500)]);
  assert.deepEqual(phrases.map((p) => [p.voice, p.start, p.end]), [[TICK, 0, 0.008], [FIRST, 0, 0.12], [TICK, 0.03, 0.038]]);
});

test('a note of no voice, no length or no pitch is left out', () => {
  const phrases = curvePhrases([note(7, 0, 10, 440), note(FIRST, 0, 0, 440), note(SECOND, 0, 10, 0),
    note(SECOND, 0, 10, NaN), note(FIRST, 0, 10, 440)]);
  assert.deepEqual(phrases.map((p) => p.voice), [FIRST]);
});
