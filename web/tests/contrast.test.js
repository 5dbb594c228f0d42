// "Contrasto alto": the screen as the runner's --theme contrast draws it,
// its inks standing out from the panels they are drawn on (worked out from
// the canvas's pixels), the page's own texts at least 4.5:1 and its borders
// and rings at least 3:1 (worked out from the computed style), remembered,
// and the program's own colours again when it is left.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

const CONTRAST = ['--theme', 'contrast'];

// "Contrasto alto" chosen (or left) in the Parametri panel, opened for it.
async function highContrast(page, on) {
  if (await page.isHidden('#panel')) await page.click('#panel-toggle');
  if (on) await page.check('#high-contrast');
  else await page.uncheck('#high-contrast');
}
const TWO_WALKED = [...web.TWO_SINUSOIDS, 'ArrowRight', 'ArrowRight', 'ArrowRight'];

// The contrast of two colours [r, g, b], as WCAG works it out; in the page
// too (passed as its source).
const CONTRAST_OF = `(a, b) => {
  const channel = (v) => { const c = v / 255; return c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4); };
  const lum = (c) => 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2]);
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}`;

// The readout panel of the canvas (its lower right part, under the Gauss
// plane): its ground, the colour most of it has, and each ink drawn on it
// with the ink's contrast against the ground.
function readoutInks(page) {
  return page.evaluate((source) => {
    const contrastOf = eval(source); // eslint-disable-line no-eval
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(300, 300, 330, 170).data;
    const counts = new Map();
    for (let i = 0; i < d.length; i += 4) {
      const key = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const rgb = (k) => [k >> 16, (k >> 8) & 255, k & 255];
    const sorted = [...counts.entries()].sort((a, b) => b[1] - a[1]);
    const ground = rgb(sorted[0][0]);
    return sorted.slice(1).map(([k, n]) => ({ ink: rgb(k), pixels: n, ratio: contrastOf(rgb(k), ground) }));
  }, CONTRAST_OF);
}

test('Contrasto alto draws every screen as the runner\'s contrast theme, is remembered, and leaves the program\'s colours as they were', async () => {
  const page = await web.open(browser);
  assert.equal(await page.isChecked('#high-contrast'), false);
  assert.equal(await page.getAttribute('html', 'data-theme'), 'standard');
  // The program's own colours: the second sinusoid's readouts, light blue
  // on the red panel, stand out too little.
  await web.type(page, TWO_WALKED);
  const standard = await readoutInks(page);
  assert.ok(Math.min(...standard.map((i) => i.ratio)) < 2, JSON.stringify(standard));

  await highContrast(page, true);
  assert.equal(await page.getAttribute('html', 'data-theme'), 'contrast');
  assert.equal(await page.getAttribute('html', 'data-contrast'), 'high');
  await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf(TWO_WALKED) + '<Snap>', '001.png', 'it', CONTRAST));
  // Every ink of the readouts (both sinusoids', the headings') at least 4.5:1.
  const inks = await readoutInks(page);
  assert.ok(inks.length >= 3, JSON.stringify(inks));
  for (const ink of inks) assert.ok(ink.ratio >= 4.5, JSON.stringify(ink));
  // A move draws on in the contrast colours.
  await web.type(page, ['ArrowLeft']);
  await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf([...TWO_WALKED, 'ArrowLeft']) + '<Snap>', '001.png',
    'it', CONTRAST));

  // Kept for the next visit: the title screen in the contrast colours.
  await page.reload();
  await web.waitFor(page, 'waiting');
  assert.equal(await page.isChecked('#high-contrast'), true);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('<Snap>', '001.png', 'it', CONTRAST));

  // A run stopped on a graph screen keeps its last picture: leaving the
  // contrast colours there gives the program's own, every text in its ink.
  const stopped = web.TWO_SINUSOIDS;
  await web.type(page, stopped);
  await page.click('#interrupt');
  await web.waitFor(page, 'ended');
  await highContrast(page, false);
  await web.assertCanvasIs(page, web.runnerFinal(web.scriptOf(stopped) + '<CtrlBreak>'));
  await highContrast(page, true);
  await web.assertCanvasIs(page, web.runnerFinal(web.scriptOf(stopped) + '<CtrlBreak>', CONTRAST));
  assert.deepEqual(page.errors, []);
});

test('the print colours win while chosen, and Contrasto alto comes back after them and after a print', async () => {
  const page = await web.open(browser);
  await highContrast(page, true);
  await web.type(page, web.WORKED_EXAMPLE);
  await page.click('#figures');
  await page.check('#print-theme');
  assert.equal(await page.getAttribute('html', 'data-theme'), 'print');
  await web.assertCanvasIs(page, web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Snap>', '001.png', 'it',
    ['--theme', 'print']));
  await page.uncheck('#print-theme');
  const contrast = web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Snap>', '001.png', 'it', CONTRAST);
  await web.assertCanvasIs(page, contrast);
  // Printing draws the figure in the print colours, then the screen is as it was.
  await page.emulateMedia({ media: 'print' });
  await page.evaluate(() => { window.dispatchEvent(new Event('beforeprint')); window.dispatchEvent(new Event('afterprint')); });
  await page.emulateMedia({ media: 'screen' });
  await web.type(page, []);
  await web.assertCanvasIs(page, contrast);
  assert.equal(await page.getAttribute('html', 'data-theme'), 'contrast');
});

// Every text the page shows against what it stands on, and every border
// and focus ring against what is around it, from the computed style.
function pageContrasts(page) {
  return page.evaluate((source) => {
    const contrastOf = eval(source); // eslint-disable-line no-eval
    const parse = (css) => {
      const m = css.match(/rgba?\(([^)]+)\)/);
      if (!m) return null;
      const p = m[1].split(/[ ,/]+/).filter(Boolean).map(Number);
      return { rgb: p.slice(0, 3), alpha: p.length > 3 ? p[3] : 1 };
    };
    // What an element stands on: the first background that is not clear,
    // from the element itself (within) or from its parent (around) up.
    const groundOf = (el) => {
      for (let e = el; e; e = e.parentElement) {
        const bg = parse(getComputedStyle(e).backgroundColor);
        if (bg && bg.alpha > 0) return bg.rgb;
      }
      return [255, 255, 255];
    };
    const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden' &&
      !el.closest('.for-readers');
    const name = (el) => el.id || (el.parentElement && el.parentElement.id + ' ' + el.tagName.toLowerCase());
    const texts = [], borders = [];
    for (const el of document.querySelectorAll('#stage *')) {
      if (!shown(el) || el.matches('canvas, option')) continue;
      const style = getComputedStyle(el);
      const ownText = [...el.childNodes].some((n) => n.nodeType === 3 && n.nodeValue.trim()) ||
        (el.matches('input[type="text"], select') && (el.value || '').trim());
      if (ownText) texts.push([name(el), contrastOf(parse(style.color).rgb, groundOf(el))]);
      const around = groundOf(el.parentElement);
      for (const side of ['Top', 'Right', 'Bottom', 'Left']) {
        if (style[`border${side}Style`] === 'none' || parseFloat(style[`border${side}Width`]) === 0) continue;
        const colour = parse(style[`border${side}Color`]);
        if (colour.alpha === 0) continue;
        // The border marks the control off from what is around it, unless
        // its own ground already does.
        borders.push([name(el) + ' ' + side, Math.max(contrastOf(colour.rgb, around), contrastOf(groundOf(el), around))]);
        break;
      }
    }
    // The ring of the control with the focus.
    const focused = document.activeElement;
    const own = getComputedStyle(focused);
    const ringStyle = own.outlineStyle !== 'none' ? own : getComputedStyle(focused.closest('label') || focused);
    const ring = ringStyle.outlineStyle === 'none' ? 0 : contrastOf(parse(ringStyle.outlineColor).rgb, groundOf(focused.parentElement));
    return { texts, borders, ring };
  }, CONTRAST_OF);
}

test('Contrasto alto gives the page\'s texts at least 4.5:1 and its borders and focus rings at least 3:1', async () => {
  const page = await web.open(browser);
  // Every row of controls open: the parameters, the figures, the keypad, the keys help.
  await highContrast(page, true);
  await page.click('#figures');
  await page.click('#keypad-toggle');
  await page.click('#keys-help summary');
  await web.type(page, ['3', 'Enter']); // a refusal, with its reason
  for (const focused of ['#save', '#high-contrast', '#language', '#panel-a1', '#keys-help summary']) {
    await page.focus(focused);
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Tab');
    const { texts, borders, ring } = await pageContrasts(page);
    assert.ok(ring >= 3, `the ring of ${focused}: ${ring}`);
    if (focused !== '#save') continue;
    assert.ok(texts.length > 40 && borders.length > 20, `${texts.length} texts, ${borders.length} borders`);
    for (const [what, ratio] of texts) assert.ok(ratio >= 4.5, `text of ${what}: ${ratio.toFixed(2)}`);
    for (const [what, ratio] of borders) assert.ok(ratio >= 3, `border of ${what}: ${ratio.toFixed(2)}`);
  }
  // A control that cannot act now (the voice without a voice) is as readable.
  assert.equal(await page.getAttribute('#voice', 'aria-disabled'), 'true');
  assert.deepEqual(page.errors, []);
});

// The system's asks, as the browser tells them to the page.
async function systemAsks(page, features) {
  const cdp = page.cdp || (page.cdp = await page.context().newCDPSession(page));
  await cdp.send('Emulation.setEmulatedMedia', { features });
}
const MORE = [{ name: 'prefers-contrast', value: 'more' }];
const NO_PREFERENCE = [{ name: 'prefers-contrast', value: 'no-preference' }, { name: 'forced-colors', value: 'none' }];
const shownScheme = async (page) => [await page.isChecked('#high-contrast'), await page.getAttribute('html', 'data-theme'),
  await page.getAttribute('html', 'data-contrast')];
const CONTRAST_SHOWN = [true, 'contrast', 'high'];
const STANDARD_SHOWN = [false, 'standard', null];

test('until the user chooses, Contrasto alto follows the system\'s more contrast and forced colours; a choice wins and is remembered', async () => {
  const page = await web.open(browser);
  assert.deepEqual(await shownScheme(page), STANDARD_SHOWN);
  // Asked for while the page is open, and then on the next visit.
  await systemAsks(page, MORE);
  await page.waitForFunction(() => document.documentElement.dataset.theme === 'contrast');
  assert.deepEqual(await shownScheme(page), CONTRAST_SHOWN);
  await page.reload();
  await web.waitFor(page, 'waiting');
  assert.deepEqual(await shownScheme(page), CONTRAST_SHOWN);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('<Snap>', '001.png', 'it', CONTRAST));
  // No longer asked for: the program's own colours again.
  await systemAsks(page, NO_PREFERENCE);
  await page.waitForFunction(() => document.documentElement.dataset.theme === 'standard');
  assert.deepEqual(await shownScheme(page), STANDARD_SHOWN);
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('<Snap>'));
  // Forced colours ask for it too (the canvas keeps its own pixels).
  await systemAsks(page, [{ name: 'forced-colors', value: 'active' }]);
  await page.waitForFunction(() => document.documentElement.dataset.theme === 'contrast');
  await systemAsks(page, NO_PREFERENCE);
  await page.waitForFunction(() => document.documentElement.dataset.theme === 'standard');

  // The user's choice, either way, wins over the system's from then on.
  await systemAsks(page, MORE);
  await page.waitForFunction(() => document.documentElement.dataset.theme === 'contrast');
  await highContrast(page, false);
  assert.deepEqual(await shownScheme(page), STANDARD_SHOWN);
  await systemAsks(page, NO_PREFERENCE);
  await systemAsks(page, MORE);
  await page.reload();
  await web.waitFor(page, 'waiting');
  assert.deepEqual(await shownScheme(page), STANDARD_SHOWN);
  await highContrast(page, true);
  await systemAsks(page, NO_PREFERENCE);
  await page.waitForTimeout(100);
  assert.deepEqual(await shownScheme(page), CONTRAST_SHOWN);
  assert.deepEqual(page.errors, []);
});
