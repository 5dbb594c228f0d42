// In a real browser window under X (not an emulated viewport), at the
// display scalings of a classroom's laptops and the zoom steps a teacher
// takes for the back row, the picture is never smaller than its own 640x480
// device pixels where the window has room for it, lies wholly on screen and
// stands on whole device pixels.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const web = require('./page');
const { openWindow, pictureOnScreen } = require('./window');

// From 100%: Ctrl+minus gives 90%, Ctrl+plus 110, 125, 150, 175 and 200%.
const STEPS = [['ctrl+minus', 0.9], ['ctrl+0', 1], ['ctrl+plus', 1.1], ['ctrl+plus', 1.25],
  ['ctrl+plus', 1.5], ['ctrl+plus', 1.75], ['ctrl+plus', 2]];

function checkPicture(shown, label) {
  const { dpr, room, box, device } = shown;
  const roomDevice = { width: room.width * dpr, height: room.height * dpr };
  const detail = `${label}: ${JSON.stringify(shown)}`;
  if (roomDevice.width >= 640 && roomDevice.height >= 480) {
    assert.ok(device.width >= 639.5 && device.height >= 479.5, 'smaller than 640x480: ' + detail);
    assert.ok(box.left >= -0.5 && box.top >= -0.5 && box.right <= room.width + 0.5 &&
      box.bottom <= room.height + 0.5, 'not wholly on screen: ' + detail);
  }
  // Whole device pixels: nothing resamples the picture again.
  assert.ok(Math.abs(device.width - Math.round(device.width)) < 0.02 &&
    Math.abs(device.height - Math.round(device.height)) < 0.02, 'off the device pixels: ' + detail);
}

for (const scale of [1, 1.25, 1.5]) {
  test(`display scaling ${scale * 100}%: the picture fills the window at every zoom`, async () => {
    const window = await openWindow({ scale });
    try {
      const { page } = window;
      await web.type(page, web.WORKED_EXAMPLE);
      for (const [key, zoom] of STEPS) {
        await window.zoom(key);
        const shown = await pictureOnScreen(page);
        assert.ok(Math.abs(shown.dpr - scale * zoom) < 1e-3, `zoom ${zoom}: dpr ${shown.dpr}`);
        checkPicture(shown, `zoom ${zoom * 100}%`);
      }
      assert.deepEqual(page.errors, []);
    } finally {
      await window.close();
    }
  });
}
