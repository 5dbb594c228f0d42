// Announcements at most one every half second, the last never dropped.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { AnnouncementPacing } = require('./load_page').loadPage('pacing.js');

// Announces each [time, text] at its time on a clock of its own; returns
// what was said and when, and the times an announcement was held.
function run(announcements, everyMs = 500) {
  let now = 0;
  const timers = [];
  const said = [], held = [];
  const clock = { now: () => now, later: (f, ms) => { timers.push({ at: now + ms, f }); return timers.length; } };
  const pacing = new AnnouncementPacing(clock, (text) => said.push([now, text]), (on) => held.push([now, on]));
  pacing.everyMs = everyMs;
  const events = announcements.map(([at, text]) => ({ at, f: () => pacing.announce(text) }));
  for (;;) {
    const next = events.concat(timers).filter((e) => !e.done).sort((a, b) => a.at - b.at)[0];
    if (!next) break;
    next.done = true;
    now = next.at;
    next.f();
  }
  return { said, held };
}

test('announcements are paced, the newest held one taking the place of the others', () => {
  const cases = [
    ['one alone, at once', [[0, 'a']], [[0, 'a']]],
    ['far apart, each at once', [[0, 'a'], [600, 'b'], [1200, 'c']], [[0, 'a'], [600, 'b'], [1200, 'c']]],
    ['one too soon waits for its time', [[0, 'a'], [100, 'b']], [[0, 'a'], [500, 'b']]],
    ['a key held: the last of each half second, and the very last',
      [[0, 'a'], [50, 'b'], [100, 'c'], [450, 'd'], [550, 'e'], [700, 'f']],
      [[0, 'a'], [500, 'd'], [1000, 'f']]],
    ['nothing to say is no announcement', [[0, ''], [10, 'a'], [20, '']], [[10, 'a']]],
    ['the same words twice are said twice', [[0, 'a'], [600, 'a']], [[0, 'a'], [600, 'a']]],
  ];
  for (const [what, announcements, want] of cases) assert.deepEqual(run(announcements).said, want, what);
});

test('the pace the program asks for is kept, and a held announcement is told', () => {
  assert.deepEqual(run([[0, 'a'], [100, 'b']], 250).said, [[0, 'a'], [250, 'b']]);
  assert.deepEqual(run([[0, 'a'], [100, 'b'], [200, 'c']]).held, [[100, true], [500, false]]);
});
