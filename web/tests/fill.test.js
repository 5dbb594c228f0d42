// The picture fills the viewport or the full screen: the largest size at
// which every control still fits, whole-number or not, and sharp; whole
// numbers only as a setting; the page's full screen shows the picture alone.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const layout = (page) => page.evaluate(() => {
  const rect = (el) => el.getBoundingClientRect().toJSON();
  const shown = [...document.querySelectorAll('#controls > *')].filter((el) => el.offsetParent !== null);
  return {
    screen: rect(document.getElementById('screen')),
    bottom: Math.max(...shown.map((el) => rect(el).bottom)),
    right: Math.max(...shown.map((el) => rect(el).right)),
    scale: Number(document.documentElement.dataset.scale),
    viewShown: !document.getElementById('view').hidden,
    // The enlarged copy lies exactly over the screen.
    viewOver: ['left', 'top', 'width', 'height'].every((k) => Math.abs(
      rect(document.getElementById('view'))[k] - rect(document.getElementById('screen'))[k]) < 0.5),
    controls: [...document.querySelectorAll('#controls button, #controls label, #controls summary')]
      .filter((el) => el.offsetParent !== null)
      .map((el) => ({ name: el.id || el.textContent.trim(), ...rect(el) })),
  };
});

// Whether the enlarged picture (#view) is sharp: every pixel of it whose
// neighbourhood (itself and one pixel each way) lies inside one colour of
// the canvas has that colour; only pixels at an edge blend its two sides.
// Returns the pixels that break this, and how many blend.
const sharpness = (page) => page.evaluate(() => {
  const screen = document.getElementById('screen');
  const view = document.getElementById('view');
  const src = screen.getContext('2d').getImageData(0, 0, 640, 480).data;
  const out = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
  const s = view.width / 640;
  let broken = 0, blended = 0;
  for (let Y = 0; Y < view.height; Y += 2) {
    const y0 = Math.max(0, Math.floor((Y - 1) / s)), y1 = Math.min(479, Math.floor((Y + 2) / s - 1e-9));
    for (let X = 0; X < view.width; X++) {
      const x0 = Math.max(0, Math.floor((X - 1) / s)), x1 = Math.min(639, Math.floor((X + 2) / s - 1e-9));
      const first = (y0 * 640 + x0) * 4;
      let one = true;
      for (let y = y0; y <= y1 && one; y++)
        for (let x = x0; x <= x1 && one; x++) {
          const i = (y * 640 + x) * 4;
          one = src[i] === src[first] && src[i + 1] === src[first + 1] && src[i + 2] === src[first + 2];
        }
      const o = (Y * view.width + X) * 4;
      const same = Math.abs(out[o] - src[first]) <= 3 && Math.abs(out[o + 1] - src[first + 1]) <= 3 &&
        Math.abs(out[o + 2] - src[first + 2]) <= 3;
      if (one && !same) broken++;
      if (!one && !same) blended++;
    }
  }
  return { broken, blended };
});

test('at 1024x768, 1366x768 and 1920x1080 the picture is as large as fits, and sharp', async () => {
  const page = await web.open(browser, { options: { viewport: { width: 1024, height: 768 } } });
  await web.type(page, web.WORKED_EXAMPLE);
  for (const [width, height] of [[1024, 768], [1366, 768], [1920, 1080]]) {
    await page.setViewportSize({ width, height });
    await page.evaluate(() => new Promise(requestAnimationFrame));
    const l = await layout(page);
    assert.ok(l.bottom <= height + 0.5 && l.right <= width + 0.5, `${width}x${height}: the controls end at ${l.right}x${l.bottom}`);
    // As large as fits: the picture reaches the sides or the bottom, or the
    // controls under it the bottom, or beside it it leaves the controls
    // their narrowest column (less the 2% that keeps it sharp).
    assert.ok(l.screen.width >= width - 1 || l.screen.height >= height - 1 || l.bottom >= height - 2 ||
      l.screen.width >= (width - 220) * 0.98,
      `${width}x${height}: ${JSON.stringify(l)}`);
    assert.ok(l.scale > 1.2, `${width}x${height}: scale ${l.scale}`);
    assert.equal(l.screen.width / l.screen.height, 4 / 3);
    for (const c of l.controls) assert.ok(c.width >= 44 && c.height >= 44, `${width}x${height}: ${c.name} ${c.width}x${c.height}`);
    assert.equal(l.viewShown, !Number.isInteger(l.scale));
    if (l.viewShown) assert.ok(l.viewOver, `${width}x${height}: the enlarged picture is not over the screen`);
    if (l.viewShown) {
      const { broken, blended } = await sharpness(page);
      assert.equal(broken, 0, `${width}x${height}: ${broken} pixels blurred beyond an edge`);
      assert.ok(blended > 0, `${width}x${height}: edges are not blended (uneven columns)`);
    }
  }
  // The picture is the program's: a cursor move shows in the enlarged one.
  await web.type(page, ['ArrowRight']);
  assert.equal((await sharpness(page)).broken, 0);
});

// What the browser puts on the screen in the picture's place, against the
// picture as the page enlarged it (#view, or the canvas with its pixels
// repeated at a whole-number scale): how many device pixels differ.
async function shownAsDrawn(page, dpr) {
  // The screen's focus ring lies over the picture's edge where the window
  // leaves no room beside it: the picture is looked at without it.
  await page.evaluate(() => document.activeElement.blur());
  const shot = await page.screenshot({ scale: 'device' });
  return page.evaluate(async ([b64, dpr]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    c.getContext('2d').drawImage(img, 0, 0);
    const view = document.getElementById('view'), screen = document.getElementById('screen');
    const box = screen.getBoundingClientRect();
    let want, w, h;
    if (!view.hidden) {
      [w, h] = [view.width, view.height];
      want = view.getContext('2d').getImageData(0, 0, w, h).data;
    } else {
      const k = Math.round(box.width * dpr / 640);
      [w, h] = [640 * k, 480 * k];
      const src = screen.getContext('2d').getImageData(0, 0, 640, 480).data;
      want = new Uint8ClampedArray(w * h * 4);
      for (let y = 0; y < h; y++)
        for (let x = 0; x < w; x++) want.set(src.subarray(((y / k | 0) * 640 + (x / k | 0)) * 4, ((y / k | 0) * 640 + (x / k | 0)) * 4 + 4), (y * w + x) * 4);
    }
    const got = c.getContext('2d').getImageData(Math.round(box.left * dpr), Math.round(box.top * dpr), w, h).data;
    let differing = 0;
    for (let i = 0; i < got.length; i += 4)
      if (Math.abs(got[i] - want[i]) > 8 || Math.abs(got[i + 1] - want[i + 1]) > 8 || Math.abs(got[i + 2] - want[i + 2]) > 8) differing++;
    return { size: [w, h], onScreen: [box.width * dpr, box.height * dpr], differing };
  }, [shot.toString('base64'), dpr]);
}

test('on screen the picture is shown as enlarged, with no resampling after it, also at 125% and 150% display scaling', async () => {
  for (const [dpr, width, height] of [[1, 1280, 1024], [1.25, 1280, 1024], [1.25, 1024, 768], [1.5, 1093, 614], [1.5, 1366, 768]]) {
    const page = await web.open(browser, { options: { deviceScaleFactor: dpr, viewport: { width, height } },
      hash: '#keys=' + encodeURIComponent(web.scriptOf(web.WORKED_EXAMPLE) + '<Right*40>') });
    const r = await shownAsDrawn(page, dpr);
    assert.deepEqual(r.onScreen, r.size, `${dpr} ${width}x${height}: ${JSON.stringify(r)}`);
    assert.equal(r.differing, 0, `${dpr} ${width}x${height}: ${JSON.stringify(r)}`);
    await page.context().close();
  }
});

test('"Solo scala intera" keeps whole numbers, also on the next visit', async () => {
  const page = await web.open(browser, { options: { viewport: { width: 1366, height: 768 } } });
  await page.check('#whole-scale');
  let l = await layout(page);
  assert.deepEqual([l.scale, l.screen.width, l.viewShown], [1, 640, false]);
  await page.setViewportSize({ width: 1400, height: 1200 });
  await page.waitForFunction(() => document.documentElement.dataset.scale === '2');
  assert.equal(await page.$eval('#screen', (c) => getComputedStyle(c).imageRendering), 'pixelated');
  await page.reload();
  await web.waitFor(page, 'waiting');
  l = await layout(page);
  assert.deepEqual([l.scale, await page.isChecked('#whole-scale')], [2, true]);
  await page.uncheck('#whole-scale');
  assert.ok(!Number.isInteger((await layout(page)).scale));
});

test('a viewport smaller than the screen shrinks it to fit, smoothly', async () => {
  const page = await web.open(browser, { options: { viewport: { width: 400, height: 800 } } });
  const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  assert.ok(box.width <= 400 && box.width >= 390, `${box.width} wide`);
  assert.equal(box.width / box.height, 640 / 480);
  assert.equal(await page.$eval('#screen', (c) => getComputedStyle(c).imageRendering), 'auto');
});

test('the page\'s full screen shows the picture alone, as large as the screen allows, and sharp', async () => {
  const page = await web.open(browser, { options: { viewport: { width: 1024, height: 768 } } });
  await web.type(page, web.WORKED_EXAMPLE);
  for (const [width, height] of [[1024, 768], [1366, 768], [1920, 1080]]) {
    await page.setViewportSize({ width, height });
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    const alone = await page.evaluate(() => {
      const full = document.fullscreenElement;
      return { id: full.id, controls: [...full.querySelectorAll('button, label, summary')].map((c) => c.id) };
    });
    // Its one control is the one that leaves it (shown when the pointer moves).
    assert.deepEqual(alone, { id: 'picture', controls: ['leave-fullscreen'] });
    await page.waitForFunction(() => {
      const p = document.getElementById('picture'), c = document.getElementById('screen').getBoundingClientRect();
      return Math.abs(c.width - Math.min(p.clientWidth, p.clientHeight * 4 / 3)) <= 1;
    });
    const l = await layout(page);
    assert.ok(Math.abs(l.screen.height - height) <= 1, `${width}x${height}: ${l.screen.width}x${l.screen.height}`);
    assert.equal(l.viewShown, !Number.isInteger(l.scale));
    if (l.viewShown) assert.ok(l.viewOver, `${width}x${height}: the enlarged picture is not over the screen`);
    if (l.viewShown) assert.equal((await sharpness(page)).broken, 0, `${width}x${height}`);
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => document.fullscreenElement === null);
  }
  // In full screen the keys still reach the program.
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await web.type(page, ['ArrowRight', 'Escape', 'S', 'Enter', '1', 'Enter']);
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.evaluate(() => document.getElementById('save').click())]);
  await web.assertSameImage(page, fs.readFileSync(await download.path()),
    web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Right><Esc>S\n1\n<Snap>'));
});
