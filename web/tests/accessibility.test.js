// The page for a screen reader: no WCAG 2.1 AA violation and none of the
// best practices broken on any screen, one h1, one main and every part in a
// named region, the readouts of the graph screens in the accessibility tree
// once with the runner's digits ("Cifre dello schermo"), announcements held
// to two a second while a key is held, the Tab order of the page's controls, the screen's focus
// ring, the headings in a new language at once, the voice and the steady
// cursor.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./page');

const AXE = require.resolve('axe-core/axe.min.js');
const WCAG_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];
const HEADLESS = process.env.ONDAVIVA_HEADLESS || path.join(__dirname, '../../build/ondaviva-headless');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

// Whitespace as a screen reader gets it: runs of blanks are one.
const squeeze = (text) => text.replace(/\s+/g, ' ').trim();

async function axeViolations(page) {
  if (!(await page.evaluate(() => !!window.axe))) await page.addScriptTag({ path: AXE });
  const result = await page.evaluate((tags) =>
    window.axe.run(document, { runOnly: { type: 'tag', values: tags } }), WCAG_AA);
  return result.violations.map((v) => ({ id: v.id, nodes: v.nodes.map((n) => n.target.join(' ')) }));
}

// The page's accessibility tree as CDP gives it: the nodes not ignored.
async function accessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored);
}
const roleOf = (n) => (n.role && n.role.value) || '';
const nameOf = (n) => squeeze((n.name && n.name.value) || '');
const descriptionOf = (n) => squeeze((n.description && n.description.value) || '');

// How often the tree holds text where a reader finds it: as a text of the
// page, or inside the name or the description of the screen's image or of
// the typing field (read as they are reached). The live region is left
// out: what it holds is emptied once said.
async function placesOf(page) {
  const nodes = await accessibilityTree(page);
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const live = new Set();
  const mark = (n) => { live.add(n.nodeId); for (const c of n.childIds || []) if (byId.has(c)) mark(byId.get(c)); };
  for (const n of nodes) if (roleOf(n) === 'status') mark(n);
  const image = nodes.filter((n) => roleOf(n) === 'image');
  assert.equal(image.length, 1, 'one image: the screen');
  const field = nodes.filter((n) => roleOf(n) === 'textbox');
  const wholes = [...image, ...field].flatMap((n) => [nameOf(n), descriptionOf(n)]);
  const count = (text) => nodes.filter((n) => !live.has(n.nodeId) && roleOf(n) === 'StaticText' && nameOf(n) === text).length +
    wholes.filter((w) => w.includes(text)).length;
  return { count, imageName: nameOf(image[0]) };
}

// The strings a graph screen shows at the end of the runner's run of the
// same keys, from its trace: the captions drawn since the screen opened
// and the readout lines drawn since the readout panel was last filled.
function runnerTexts(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-a11y-'));
  try {
    fs.writeFileSync(path.join(dir, 'keys'), script);
    try {
      execFileSync(HEADLESS, ['--keys', path.join(dir, 'keys'), '--trace', path.join(dir, 'trace')],
        { stdio: 'pipe' });
    } catch (e) {
      if (e.status !== 3) throw e; // 3: the script ended at a wait, as meant
    }
    const lines = fs.readFileSync(path.join(dir, 'trace'), 'utf8').split('\n');
    const opened = lines.map((l) => l.startsWith('initgraph')).lastIndexOf(true);
    const filled = lines.lastIndexOf('bar 277 285 640 605');
    assert.ok(opened >= 0 && filled > opened, 'the run ends on a graph screen');
    const texts = (from, to) => lines.slice(from, to).filter((l) => l.startsWith('outtextxy '))
      .map((l) => JSON.parse(l.slice(l.indexOf('"'))));
    const captions = texts(opened, lines.indexOf('bar 277 285 640 605', opened));
    return { captions, readouts: texts(filled, lines.length) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('no WCAG 2.1 AA violation on the title screen, a refused entry, both graph screens and the end', async () => {
  const page = await web.open(browser);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'it');
  assert.deepEqual(await axeViolations(page), [], 'title screen');
  await web.type(page, ['3', 'Enter']);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.screenText), 'text');
  assert.deepEqual(await axeViolations(page), [], 'a refused answer');
  await web.type(page, web.WORKED_EXAMPLE);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.screenText), 'graph');
  assert.deepEqual(await axeViolations(page), [], 'the one-sinusoid screen');
  // The keys help open, with its lists.
  await page.click('#keys-help summary');
  assert.deepEqual(await axeViolations(page), [], 'the keys help');
  await web.type(page, ['Escape', 'S', 'Enter', ...web.TWO_SINUSOIDS]);
  assert.deepEqual(await axeViolations(page), [], 'the two-sinusoid screen');
  await web.type(page, ['Escape', 'N', 'Enter']);
  await web.waitFor(page, 'ended');
  assert.deepEqual(await axeViolations(page), [], 'the end');
  assert.deepEqual(page.errors, []);
});

test('the text screen is read and its changes announced: the question, the answer typed, a refusal, the end', async () => {
  const page = await web.open(browser);
  const announced = () => page.waitForFunction(() => {
    const n = Number(document.documentElement.dataset.announcements || 0);
    return n > (window.seen || 0) && (window.seen = n);
  }, null, { timeout: 5000 }).then(() => page.textContent('#announce').then(squeeze));
  // The layer's paragraphs, as a screen reader goes through them.
  const layer = async () => squeeze((await page.$$eval('#screen-text p', (p) => p.map((e) => e.textContent))).join(' '));
  // The last announcement, once none is held back any more.
  const lastAnnounced = async () => {
    await page.waitForFunction(() => !document.documentElement.dataset.announcementHeld);
    await page.evaluate(() => { window.seen = Number(document.documentElement.dataset.announcements); });
    return squeeze(await page.textContent('#announce'));
  };

  // The title screen whole, then the question.
  let said = await announced();
  assert.match(said, /^BORGOLUCE Ind\. ELETTROTECNICO ONDAVIVA Il presente programma/);
  assert.match(said, /Quante sinusoidi vuoi graficizzare \? \(1 o 2\) :$/);
  assert.match(await layer(), /premere il tasto escape \(Esc\)\. Quante sinusoidi/);
  await web.type(page, ['3']);
  assert.equal(await announced(), '3');
  await web.type(page, ['Enter']);
  assert.equal(await announced(), 'Risposta rifiutata: si risponde 1 o 2. Quante sinusoidi vuoi graficizzare ? (1 o 2) :');
  // An empty answer is refused too, and told again.
  await web.type(page, ['Enter']);
  assert.equal(await announced(), 'Risposta rifiutata: si risponde 1 o 2. Quante sinusoidi vuoi graficizzare ? (1 o 2) :');
  await web.type(page, ['1', 'Enter']);
  assert.equal(await announced(), 'Valor massimo della sinusoide1 :');
  await web.type(page, ['1', '2', 'Backspace']);
  assert.equal(await announced(), '1');
  assert.match(await layer(), /\(1 o 2\) : 1 Valor massimo della sinusoide1 : 1$/);
  // The field the keys are typed into tells the question and the answer so
  // far, then what it is for.
  const field = (await accessibilityTree(page)).find((n) => roleOf(n) === 'textbox');
  assert.equal(nameOf(field), 'Tastiera del programma');
  assert.equal(descriptionOf(field), 'Valor massimo della sinusoide1 : 1 I tasti premuti qui vanno al programma: ' +
    'con un lettore di schermo, nella modalità modulo (focus) ogni tasto arriva al programma.');
  // The figure, then back on the text screen: only the question is new.
  await web.type(page, ['Backspace', '10', 'Enter', '314.16', 'Enter', '30', 'Enter']);
  assert.equal(await lastAnnounced(), 'Una sinusoide: valore massimo 10, frequenza 50 hertz, argomento iniziale 30 gradi.');
  await web.type(page, ['Escape']);
  assert.equal(await lastAnnounced(), 'Vuoi continuare ? (S/N) :');
  await web.type(page, ['S', 'Enter']);
  assert.equal(await lastAnnounced(), 'Quante sinusoidi vuoi graficizzare ? (1 o 2) :');
  await web.type(page, ['1', 'Enter', '1']);
  assert.equal(await lastAnnounced(), '1');
  await web.type(page, ['Control+Pause']);
  await web.waitFor(page, 'ended');
  assert.match(await announced(), /^Il programma è stato interrotto\./);
  assert.match(await layer(), /Valor massimo della sinusoide1 : 1\^C$/);
});

test('one h1, one main, every part of the page in a named region, in every language', async () => {
  const page = await web.open(browser);
  await web.type(page, web.TWO_SINUSOIDS);
  const parts = async () => {
    const nodes = await accessibilityTree(page);
    const headings = nodes.filter((n) => roleOf(n) === 'heading')
      .map((n) => [nameOf(n), (n.properties || []).find((p) => p.name === 'level').value.value]);
    return {
      h1: headings.filter((h) => h[1] === 1).map((h) => h[0]),
      main: nodes.filter((n) => roleOf(n) === 'main').length,
      regions: nodes.filter((n) => roleOf(n) === 'region').map(nameOf),
      h2: headings.filter((h) => h[1] === 2).map((h) => h[0]),
    };
  };
  assert.deepEqual(await parts(), {
    h1: ['ondaviva: sinusoidi e vettori rotanti'], main: 1,
    regions: ['Schermo e tastiera del programma', 'Comandi della pagina', 'Testo dello schermo'],
    h2: ['Descrizione', 'Grafico nel tempo', "Pannello dell'angolo", 'Piano di Gauss', 'Valori al cursore'],
  });
  // A new language names them all at once: the layer's headings, read
  // before the program has drawn its screen again, and the field's words.
  const atOnce = await page.evaluate(() => {
    const menu = document.getElementById('language');
    menu.value = 'en';
    menu.dispatchEvent(new Event('change'));
    return [[...document.querySelectorAll('#screen-text h2')].map((h) => h.textContent),
      document.getElementById('typing-about').textContent];
  });
  assert.deepEqual(atOnce, [['Description', 'Graph against time', 'Angle panel', 'Complex plane', 'Values at the cursor'],
    'A graph: right arrow and left arrow move the cross cursor, Esc leaves the graph.']);
  await web.type(page, []);
  assert.deepEqual(await parts(), {
    h1: ['ondaviva: sinusoids and rotating vectors'], main: 1,
    regions: ["The program's screen and keyboard", 'Page controls', 'Text of the screen'],
    h2: ['Description', 'Graph against time', 'Angle panel', 'Complex plane', 'Values at the cursor'],
  });
  // The figure's summary, under its heading, in the new language too.
  assert.equal(await page.textContent('#screen-lines > section:first-child p'),
    'Two sinusoids at the same frequency, 50 hertz: y1 leads y2 by 90 degrees.');
  assert.deepEqual(await axeViolations(page), []);
});

test('the live region is emptied once it has spoken: the figure and its summary stand once in the page', async () => {
  const page = await web.open(browser);
  await web.type(page, web.WORKED_EXAMPLE);
  await page.waitForFunction(() => /^Una sinusoide: valore massimo 10/.test(document.getElementById('announce').textContent));
  await page.waitForFunction(() => document.getElementById('announce').textContent === '', null, { timeout: 8000 });
  const nodes = await accessibilityTree(page);
  const statics = nodes.filter((n) => roleOf(n) === 'StaticText').map(nameOf);
  assert.equal(statics.filter((t) => t === 'y uguale f di t').length, 1);
  assert.equal(statics.filter((t) => t === 't uguale 0 secondi').length, 1);
  // The summary announced stays in the layer alone, after its heading.
  const summary = statics.filter((t) => t.startsWith('Una sinusoide: valore massimo 10'));
  assert.deepEqual(summary, ['Una sinusoide: valore massimo 10, frequenza 50 hertz, argomento iniziale 30 gradi.']);
  assert.equal(statics[statics.indexOf(summary[0]) - 1], 'Descrizione');
  // A new move is announced again, however like the last its words are.
  await web.type(page, ['ArrowRight', 'ArrowLeft']);
  await page.waitForFunction(() => /^t 0 secondi, y 5/.test(document.getElementById('announce').textContent));
});

// The contrast of two colours [r, g, b], as WCAG works it out.
function contrastOf(a, b) {
  const channel = (v) => { const c = v / 255; return c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4); };
  const lum = (c) => 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2]);
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// The focus ring as the screen shows it: on each side of the canvas, across
// the middle of that side, how many pixels (within the window, up to 8 each
// way from the canvas's edge) change by at least 3:1 (two at least, as a
// focus ring needs) between the page's
// picture with the screen focused and with another control focused.
async function ringSides(page) {
  const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  const ringed = (await page.screenshot()).toString('base64');
  await page.focus('#save');
  const plain = (await page.screenshot()).toString('base64');
  assert.deepEqual(await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON()), box, 'the picture stays put');
  return page.evaluate(async ([shots, box, source]) => {
    const contrast = eval('(' + source + ')'); // eslint-disable-line no-eval
    const [focused, unfocused] = await Promise.all(shots.map(async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    }));
    const at = (img, x, y) => Array.from(img.data.subarray((y * img.width + x) * 4, (y * img.width + x) * 4 + 3));
    const changed = (points) => points.filter(([x, y]) => x >= 0 && y >= 0 && x < focused.width && y < focused.height &&
      contrast(at(focused, x, y), at(unfocused, x, y)) >= 3).length;
    const across = (from, make) => Array.from({ length: 16 }, (_, i) => make(from - 8 + i));
    const midX = Math.round(box.x + box.width / 2), midY = Math.round(box.y + box.height / 2);
    return {
      top: changed(across(Math.round(box.top), (y) => [midX, y])),
      bottom: changed(across(Math.round(box.bottom), (y) => [midX, y])),
      left: changed(across(Math.round(box.left), (x) => [x, midY])),
      right: changed(across(Math.round(box.right), (x) => [x, midY])),
    };
  }, [[ringed, plain], box, contrastOf.toString()]);
}

test('a click on the screen gives it the keys and a focus ring on every side, at every fit, in every colour scheme and with forced colours', async () => {
  // Beside the controls (the picture at the window's top, left and bottom),
  // under them across the whole width, and under them with room around.
  for (const [width, height] of [[1280, 720], [700, 1000], [1024, 768]]) {
    const page = await web.open(browser, { options: { viewport: { width, height } } });
    await web.type(page, web.WORKED_EXAMPLE);
    await page.click('#figures');
    for (const scheme of ['standard', 'print', 'contrast', 'forced colours']) {
      if (scheme === 'print') await page.check('#print-theme');
      if (scheme === 'contrast') {
        await page.uncheck('#print-theme');
        await page.click('#panel-toggle');
        await page.check('#high-contrast');
      }
      // The system's forced colours over the page's own.
      if (scheme === 'forced colours') await (await page.context().newCDPSession(page))
        .send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
      await page.focus('#save');
      // A click on the plot walks the cursor and gives the screen the keys.
      await page.click('#screen', { position: { x: 150, y: 100 } });
      await web.type(page, []);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', scheme);
      const sides = await ringSides(page);
      for (const [side, n] of Object.entries(sides))
        assert.ok(n >= 2, `${width}x${height} ${scheme}: the ring's ${side} side, ${JSON.stringify(sides)}`);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

// Key lists after which the screen's readouts are compared with the runner's.
const READOUT_CASES = [
  ['one sinusoid, as it opens', web.WORKED_EXAMPLE],
  ['one sinusoid, the cursor three samples on', [...web.WORKED_EXAMPLE, 'ArrowRight', 'ArrowRight', 'ArrowRight']],
  ['one sinusoid, the cursor back past the start', [...web.WORKED_EXAMPLE, 'ArrowRight', 'ArrowLeft', 'ArrowLeft']],
  ['two sinusoids, as they open', web.TWO_SINUSOIDS],
  ['two sinusoids, the cursor walked', [...web.TWO_SINUSOIDS, 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft']],
];

for (const [name, keys] of READOUT_CASES) {
  test(`with "Cifre dello schermo" the accessibility tree holds every string of the screen with the runner's digits: ${name}`, async () => {
    // The choice made on an earlier visit.
    const page = await web.open(browser, { init: () => localStorage.setItem('ondaviva.cifreDelloSchermo', '1') });
    await web.type(page, keys);
    const want = runnerTexts(web.scriptOf(keys));
    const shown = [...want.captions, ...want.readouts].map(squeeze);
    const have = await placesOf(page);
    // Each string as often as the screen shows it: once in the layer, not
    // again in the image's description or the typing field's.
    for (const text of shown)
      assert.equal(have.count(text), shown.filter((t) => t === text).length, `"${text}" in the accessibility tree`);
    assert.equal(have.imageName, 'Lo schermo di ondaviva');
    // The readouts are in the layer's readout section, in the screen's order.
    const section = await page.$$eval('#screen-text section', (s) =>
      s.map((e) => [...e.querySelectorAll('p:not(.about)')].map((p) => p.textContent)));
    assert.deepEqual(section[section.length - 1].map(squeeze), want.readouts.map(squeeze));
  });
}

test('while a key is held the readouts are announced at most twice a second, and the last one always', async () => {
  const page = await web.open(browser, {
    init: () => {
      window.announced = [];
      document.addEventListener('DOMContentLoaded', () => {
        const live = document.getElementById('announce');
        new MutationObserver(() => window.announced.push([performance.now(), live.textContent]))
          .observe(live, { subtree: true, childList: true, characterData: true });
      });
    },
  });
  await web.type(page, web.WORKED_EXAMPLE);
  await page.waitForTimeout(600);
  await page.evaluate(() => { window.announced = []; });
  // The time readout's paragraph, which the moves change in place.
  const timeLine = await page.$('#screen-text section:last-of-type p:not(.about)');
  const timeBefore = await timeLine.textContent();
  const cdp = await page.context().newCDPSession(page);
  const key = { key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 };
  const heldMs = 2500;
  const start = Date.now();
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key });
  while (Date.now() - start < heldMs) {
    await page.waitForTimeout(30);
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', autoRepeat: true, ...key });
  }
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  await web.type(page, []);
  await page.waitForTimeout(700);
  const announced = await page.evaluate(() => window.announced);
  const times = announced.map((a) => a[0]);
  assert.ok(announced.length >= 3, `${announced.length} announcements`);
  assert.ok(announced.length <= Math.ceil(heldMs / 500) + 2, `${announced.length} announcements`);
  for (let i = 1; i < times.length; i++)
    assert.ok(times[i] - times[i - 1] >= 490, `two a second at most: ${times.map(Math.round)}`);
  // The last one is the response at the sample the screen shows now: its
  // time and value, as the layer says them.
  const shown = await page.$$eval('#screen-text section:last-of-type p:not(.about)', (p) => p.map((e) => e.textContent));
  assert.match(shown[0], /^t uguale /);
  const values = shown.slice(0, 2).map((line) => line.replace(' uguale ', ' ')).join(', ');
  const last = squeeze(announced[announced.length - 1][1]);
  assert.ok(last.startsWith(values + '; in '), `${last} says ${values}`);
  // A reader's place in the layer is kept: the paragraph is the same, its words new.
  assert.equal(await timeLine.evaluate((p) => p.isConnected), true);
  assert.notEqual(await timeLine.textContent(), timeBefore);
});

test('Tab and Shift+Tab go through the page\'s controls in order and leave the page', async () => {
  const page = await web.open(browser);
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    return !e || e === document.body ? 'body' : e.id || e.parentElement.id + ' ' + e.tagName.toLowerCase();
  });
  // The page opens with the focus on the screen, where the program's keys
  // go; the first Tab brings it to the field under it (the keys go there too).
  assert.equal(await focused(), 'screen');
  const forward = [];
  for (let i = 0; i < 19; i++) {
    await page.keyboard.press('Tab');
    forward.push(await focused());
  }
  const controls = ['typing', 'touch-keys button', 'touch-keys button', 'touch-keys button', 'touch-keys button', 'describe',
    'panel-toggle', 'animate', 'keypad-toggle', 'save', 'figures', 'fullscreen', 'voice', 'copy-link', 'interrupt', 'whole-scale', 'language',
    'keys-help summary'];
  assert.deepEqual(forward.slice(0, controls.length), controls);
  // Past the last control the focus leaves the page (for the browser's own controls).
  assert.equal(forward[controls.length], 'body');
  // Back from the last control through all of them, and out.
  const backward = [];
  await page.focus('#keys-help summary');
  for (let i = 0; i < controls.length - 1; i++) {
    await page.keyboard.press('Shift+Tab');
    backward.push(await focused());
  }
  assert.deepEqual(backward, controls.slice(0, -1).reverse());
  // Before the keyboard's field, the page ends (where the browser has no
  // frame of its own, it comes round to the last control).
  await page.keyboard.press('Shift+Tab');
  assert.ok(['body', 'keys-help summary'].includes(await focused()));
  // The focus ring shows.
  await page.focus('#figures');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'save');
  assert.notEqual(await page.$eval('#save', (e) => getComputedStyle(e).outlineStyle), 'none');
});

test('Voce speaks the announcements with an Italian voice, off until chosen, and is remembered', async () => {
  const fakeVoice = () => {
    window.spoken = [];
    const voices = [{ lang: 'en-US', name: 'en' }, { lang: 'it-IT', name: 'it' }];
    const synth = new EventTarget();
    synth.getVoices = () => voices;
    synth.speak = (u) => window.spoken.push([u.lang, u.text]);
    synth.cancel = () => {};
    synth.onvoiceschanged = null;
    Object.defineProperty(window, 'speechSynthesis', { value: synth });
    window.SpeechSynthesisUtterance = function (text) { this.text = text; };
  };
  // An Italian browser: the page speaks Italian.
  const context = await browser.newContext({ locale: 'it-IT' });
  await context.addInitScript(fakeVoice);
  const page = await context.newPage();
  await page.goto('file://' + web.PAGE_FILE);
  await web.waitFor(page, 'waiting');
  assert.equal(await page.getAttribute('#voice', 'aria-pressed'), 'false');
  await web.type(page, ['3']);
  await page.waitForTimeout(600);
  assert.deepEqual(await page.evaluate(() => window.spoken), []);
  await page.click('#voice');
  assert.equal(await page.getAttribute('#voice', 'aria-pressed'), 'true');
  await page.focus('#typing');
  await web.type(page, ['Enter']);
  await page.waitForFunction(() => window.spoken.length > 0);
  assert.deepEqual(await page.evaluate(() => window.spoken),
    [['it-IT', 'Risposta rifiutata: si risponde 1 o 2. Quante sinusoidi vuoi graficizzare ? (1 o 2) :']]);
  await page.reload();
  await web.waitFor(page, 'waiting');
  assert.equal(await page.getAttribute('#voice', 'aria-pressed'), 'true');
  await context.close();

  // A browser without a voice for the language: the control is there, off.
  const plain = await web.open(browser, { init: () => {
    Object.defineProperty(window, 'speechSynthesis', { value: undefined });
  } });
  assert.equal(await plain.getAttribute('#voice', 'aria-disabled'), 'true');
  await plain.$eval('#voice', (b) => b.click());
  assert.equal(await plain.getAttribute('#voice', 'aria-pressed'), 'false');
});

test('with reduced motion asked for, the text cursor stays lit', async () => {
  const canvasAfter = async (page, ms) => {
    await page.waitForTimeout(ms);
    return page.evaluate(() => document.getElementById('screen').toDataURL());
  };
  for (const [reducedMotion, blinks] of [['reduce', false], ['no-preference', true]]) {
    const page = await web.open(browser, { options: { reducedMotion } });
    const shots = new Set();
    for (let i = 0; i < 5; i++) shots.add(await canvasAfter(page, 130));
    assert.equal(shots.size > 1, blinks, reducedMotion);
  }
});
