// The picture's scale and the controls' place, from the room the page has.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { scaleFor, planScale, fitLayout, exactInLayout } = require('./load_page').loadPage('layout.js');

test('the scale for the room: any above a quarter, or the largest whole one', () => {
  const cases = [
    // room, whole scales only, scale
    [1.7, false, 1.7], [0.1, false, 0.25], [2.9999999, true, 3], [2.5, true, 2], [1, true, 1],
    [0.6, true, 0.6], [0.1, true, 0.25],
  ];
  for (const [room, wholeOnly, want] of cases) assert.equal(scaleFor(room, wholeOnly), want, `${room} ${wholeOnly}`);
});

test('a scale is shown with its pixels repeated, filtered from the next whole number, or shrunk', () => {
  const cases = [
    // scale, device pixel ratio, how, device pixels per picture pixel
    [2, 1, 'whole', 2], [1, 1, 'whole', 1], [1.5, 2, 'whole', 3], [0.8, 1.25, 'whole', 1],
    [1.7, 1, 'filtered'], [1.3, 1.25, 'filtered'], [1.234, 1.5, 'filtered'], [0.5, 1, 'shrunk', 0.5],
  ];
  for (const [scale, dpr, how, deviceScale] of cases) {
    const plan = planScale(scale, dpr);
    const shown = plan.whole ? 'whole' : plan.filtered ? 'filtered' : plan.shrunk ? 'shrunk' : 'other';
    assert.equal(shown, how, `${scale} at ${dpr}`);
    if (deviceScale !== undefined) assert.equal(plan.deviceScale, deviceScale, `${scale} at ${dpr}`);
    // Never larger than asked, and whole device pixels both ways.
    assert.ok(plan.cssWidth <= 640 * scale + 1e-6, `${scale} at ${dpr}: ${plan.cssWidth}`);
    assert.equal(plan.deviceWidth, plan.cssWidth * dpr);
    if (plan.filtered) {
      assert.equal(plan.deviceWidth % 4, 0);
      assert.equal(plan.deviceHeight, plan.deviceWidth * 3 / 4);
      // Within 2% of the asked size, on sizes the layout holds exactly where one is that near.
      assert.ok(plan.deviceWidth >= Math.floor(640 * scale * dpr) * 0.98 - 4);
    }
  }
  // The layout's 64ths: a filtered width is one of them where one is near.
  const plan = planScale(1.7, 1.25);
  assert.ok(exactInLayout(plan.cssWidth) && exactInLayout(plan.cssHeight), `${plan.cssWidth}x${plan.cssHeight}`);
});

test('the controls go under the picture, or beside it where that makes the picture larger', () => {
  // fitsBeside: the controls fit in the column at this scale or smaller.
  const besideFrom = (most) => (scale) => scale <= most;
  const cases = [
    // what, the room and measurements, the layout chosen
    ['upright: the whole width', { width: 400, height: 800, upright: true, controlsHeight: 300 },
      { side: false, scale: 0.625 }],
    ['wide and low: beside', { width: 1300, height: 1000, controlsHeight: 250, fitsBeside: besideFrom(9) },
      { side: true, scale: 1080 / 640 }],
    ['beside only once shrunk to fit the column',
      { width: 1300, height: 1000, controlsHeight: 300, fitsBeside: besideFrom(1.6) },
      { side: true, scale: 1080 / 640 * 0.9 }],
    ['beside would be no larger: under', { width: 900, height: 1000, controlsHeight: 150, fitsBeside: besideFrom(9) },
      { side: false, scale: 900 / 640 }],
    ['the column never fits: under', { width: 1300, height: 1000, controlsHeight: 250, fitsBeside: besideFrom(0) },
      { side: false, scale: 750 / 480 }],
    ['whole scales only', { width: 1300, height: 1000, controlsHeight: 250, wholeOnly: true, fitsBeside: besideFrom(9) },
      { side: false, scale: 1 }],
  ];
  for (const [what, room, want] of cases) {
    const height = room.controlsHeight;
    const got = fitLayout(Object.assign({ upright: false, wholeOnly: false, fitsBeside: () => true }, room,
      { controlsHeight: () => height }));
    assert.equal(got.side, want.side, what);
    assert.ok(Math.abs(got.scale - want.scale) < 1e-9, `${what}: ${got.scale}`);
  }
});

test('the height under the picture is measured only where the choice needs it, and the choice is the same', () => {
  // Each measurement lays the page out: a bound on the controls' height
  // spares it where the picture beside is larger in any case.
  let measured = 0;
  const layout = (room, least) => fitLayout(Object.assign({ upright: false, wholeOnly: false, least: 0.25,
    leastControlsHeight: least }, room, { controlsHeight: () => { measured++; return room.controlsHeight; } }));
  const spared = [
    // a classroom's wide screens, the controls fitting beside the picture
    { width: 1280, height: 720, controlsHeight: 150, fitsBeside: () => true },
    { width: 1920, height: 1080, controlsHeight: 150, fitsBeside: () => true },
  ];
  for (const room of spared) {
    measured = 0;
    assert.equal(layout(room, 56).side, true);
    assert.equal(measured, 0, `${room.width}x${room.height}`);
  }
  // Over many rooms the bound never changes the choice: only how often the
  // height is measured (at most once).
  for (const width of [500, 800, 1024, 1231, 1280, 1366, 1600, 2560])
    for (const height of [300, 600, 768, 1000, 1440])
      for (const controlsHeight of [56, 120, 250, 600])
        for (const most of [0, 1, 1.5, 9]) {
          const room = { width, height, controlsHeight, fitsBeside: (scale) => scale <= most };
          measured = 0;
          const bounded = layout(room, 56);
          assert.ok(measured <= 1);
          assert.deepEqual(bounded, layout(room, 0), `${width}x${height}, ${controlsHeight} under, beside up to ${most}`);
        }
});
