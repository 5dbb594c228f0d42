// The page's figures and samples: Salva SVG, Salva PDF and Salva CSV give the
// very files the runner writes for the same keys, and "Colori per la stampa"
// shows and saves every picture as the runner's --theme print does, chosen
// before the keys or in the middle of a graph screen, and kept for the next
// visit.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./page');

const HEADLESS = process.env.ONDAVIVA_HEADLESS || path.join(__dirname, '../../build/ondaviva-headless');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

// The runner's files for a script whose first <Snap> is the moment compared:
// 001.png, 001.svg, 001.pdf and the CSV of the samples (null: none).
function runnerFiles(script, options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-web-figures-'));
  try {
    fs.writeFileSync(path.join(dir, 'keys'), script);
    const csv = path.join(dir, 'samples.csv');
    try {
      execFileSync(HEADLESS, ['--keys', path.join(dir, 'keys'), '--snap', path.join(dir, 'snap'),
        '--svg', '--pdf', '--csv', csv, ...options], { stdio: 'pipe' });
    } catch (e) {
      // 3: the script ended at a wait, as meant; 4: no graph screen for the CSV.
      if (e.status !== 3 && e.status !== 4) throw e;
    }
    const snap = (name) => fs.readFileSync(path.join(dir, 'snap', name));
    return { png: snap('001.png'), svg: snap('001.svg'), pdf: snap('001.pdf'),
      csv: fs.existsSync(csv) ? fs.readFileSync(csv) : null };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function saved(page, id) {
  await unfold(page);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#' + id)]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

// What the files of a screen are named after: its sinusoids' values.
const ONE_NAMED = '_y_10_314.16_30';
const TWO_NAMED = '_y1_10_314.16_30_y2_5_314.16_-60';

// named: what the names add for the screen on show ('' on a text screen).
async function assertSavesAsRunner(page, want, named) {
  const svg = await saved(page, 'save-svg');
  assert.equal(svg.name, `ondaviva${named}.svg`);
  assert.ok(svg.bytes.equals(want.svg), 'the SVG differs from the runner\'s');
  const pdf = await saved(page, 'save-pdf');
  assert.equal(pdf.name, `ondaviva${named}.pdf`);
  assert.ok(pdf.bytes.equals(want.pdf), 'the PDF differs from the runner\'s');
}

// The page's CSV against the runner's: the same header, rows and instants,
// the same bytes but for the last digit or so of a value, as the browser's
// sine may differ from the runner's in the last bit of a sample.
function assertSameSamples(got, want, separator = ',') {
  const rows = (b) => b.toString('utf8').split('\r\n').map((r) => r.split(separator));
  const g = rows(got), w = rows(want);
  assert.deepEqual(g[0], w[0]);
  assert.equal(g.length, w.length);
  let differing = 0;
  for (let i = 1; i < w.length; i++) {
    assert.equal(g[i].length, w[i].length, `row ${i}`);
    assert.deepEqual(g[i].slice(0, 2), w[i].slice(0, 2), `row ${i}: index and t`);
    for (let k = 2; k < w[i].length; k++) {
      if (g[i][k] === w[i][k]) continue;
      differing++;
      const a = Number(g[i][k].replace(',', '.')), b = Number(w[i][k].replace(',', '.'));
      assert.ok(Math.abs(a - b) <= 4 * Number.EPSILON * Math.max(1, Math.abs(b)), `row ${i}: ${a} and ${b}`);
    }
  }
  assert.ok(differing < w.length / 4, `${differing} values differ in the last bit`);
}

// The figures' controls are in a row of their own that "Figure…" shows.
async function unfold(page) {
  if (await page.isHidden('#figures-bar')) await page.click('#figures');
  assert.equal(await page.getAttribute('#figures', 'aria-expanded'), 'true');
}

const WALKED = [...web.WORKED_EXAMPLE, 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft'];

test('on a graph screen, SVG, PDF and CSV are the runner\'s; on the text screen SVG and PDF are', async () => {
  const page = await web.open(browser);
  // Before any graph screen there are no samples: a notice, no file.
  await unfold(page);
  await page.click('#save-csv');
  assert.match(await page.textContent('#notice'), /Non ci sono ancora campioni/);

  await web.type(page, WALKED);
  // Italian writes a decimal comma: the CSV is suggested with it.
  assert.equal(await page.isChecked('#csv-comma'), true);
  await page.uncheck('#csv-comma');
  const want = runnerFiles(web.scriptOf(WALKED) + '<Snap>');
  await assertSavesAsRunner(page, want, ONE_NAMED);
  const csv = await saved(page, 'save-csv');
  assert.equal(csv.name, `ondaviva-campioni${ONE_NAMED}.csv`);
  assertSameSamples(csv.bytes, want.csv);

  // The two-sinusoid screen, and after it the text screen the run goes on with.
  const two = ['Escape', 'S', 'Enter', ...web.TWO_SINUSOIDS];
  await web.type(page, two);
  const keys = [...WALKED, ...two];
  const wantTwo = runnerFiles(web.scriptOf(keys) + '<Snap>');
  await assertSavesAsRunner(page, wantTwo, TWO_NAMED);
  assertSameSamples((await saved(page, 'save-csv')).bytes, wantTwo.csv);
  await web.type(page, ['Escape']);
  await assertSavesAsRunner(page, runnerFiles(web.scriptOf([...keys, 'Escape']) + '<Snap>'), '');
  // The samples are still the last graph screen's, and so is their name.
  assert.equal((await saved(page, 'save-csv')).name, `ondaviva-campioni${TWO_NAMED}.csv`);
  assert.deepEqual(page.errors, []);
});

test('the print colours, chosen first, show and save every picture as the runner\'s --theme print', async () => {
  const page = await web.open(browser);
  await unfold(page);
  await page.check('#print-theme');
  assert.equal(await page.getAttribute('html', 'data-theme'), 'print');
  // The title screen at once (as saved: the canvas has the blinking cursor
  // too), then the graph screen.
  const title = runnerFiles('<Snap>', ['--theme', 'print']);
  await web.assertSameImage(page, await web.savedPng(page), title.png);
  await web.type(page, WALKED);
  const want = runnerFiles(web.scriptOf(WALKED) + '<Snap>', ['--theme', 'print']);
  await web.assertCanvasIs(page, want.png);
  await web.assertSameImage(page, await web.savedPng(page), want.png);
  await assertSavesAsRunner(page, want, ONE_NAMED);

  // Kept for the next visit, and so is the row of the figures' controls;
  // unchecked, the program's own colours again.
  await page.reload();
  await web.waitFor(page, 'waiting');
  assert.equal(await page.isVisible('#save-svg'), true);
  await unfold(page);
  assert.equal(await page.isChecked('#print-theme'), true);
  await web.assertSameImage(page, await web.savedPng(page), title.png);
  await page.uncheck('#print-theme');
  await web.assertSameImage(page, await web.savedPng(page), web.runnerSnapshot('<Snap>'));
});

test('the print colours chosen on a graph screen, and back, recolour all of it', async () => {
  const page = await web.open(browser);
  const keys = [...web.TWO_SINUSOIDS, 'ArrowRight', 'ArrowRight'];
  await web.type(page, keys);
  await unfold(page);
  await page.check('#print-theme');
  const print = runnerFiles(web.scriptOf(keys) + '<Snap>', ['--theme', 'print']);
  await web.assertCanvasIs(page, print.png);
  await assertSavesAsRunner(page, print, TWO_NAMED);
  await page.uncheck('#print-theme');
  const standard = runnerFiles(web.scriptOf(keys) + '<Snap>');
  await web.assertCanvasIs(page, standard.png);
  await assertSavesAsRunner(page, standard, TWO_NAMED);
  // A cursor move draws on in the colours chosen.
  await page.check('#print-theme');
  await web.type(page, ['ArrowRight']);
  await web.assertCanvasIs(page, runnerFiles(web.scriptOf([...keys, 'ArrowRight']) + '<Snap>',
    ['--theme', 'print']).png);
});

// The CSV for a spreadsheet set to a comma language: ';' and ',' and, when
// chosen, a byte order mark; read back by Python's csv module as the
// runner's own. The choice follows the language until it is made by hand.
test('Salva CSV offers the decimal comma where the language writes one, and a byte order mark', async () => {
  const page = await web.open(browser);
  await unfold(page);
  await web.type(page, WALKED);
  assert.equal(await page.isChecked('#csv-comma'), true);
  await page.check('#csv-bom');
  const marked = await saved(page, 'save-csv');
  const want = runnerFiles(web.scriptOf(WALKED) + '<Snap>', ['--csv-decimal-comma', '--csv-bom']);
  assert.deepEqual([...marked.bytes.subarray(0, 3)], [0xEF, 0xBB, 0xBF]);
  assertSameSamples(marked.bytes, want.csv, ';');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-web-csv-'));
  try {
    const file = path.join(dir, 'page.csv');
    fs.writeFileSync(file, marked.bytes);
    const read = execFileSync('python3', ['-c', [
      'import csv, sys',
      "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8-sig'), delimiter=';'))",
      "assert rows[0][:2] == ['indice', 't [s]'], rows[0]",
      "assert '314,16' in rows[0][2], rows[0]",
      "print(len(rows), float(rows[5][1].replace(',', '.')) > 0)",
    ].join('\n'), file]).toString().trim();
    assert.equal(read, '202 True');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  // English writes a decimal point: the suggestion follows it, until the
  // choice is made by hand.
  await page.selectOption('#language', 'en');
  assert.equal(await page.isChecked('#csv-comma'), false);
  await page.check('#csv-comma');
  await page.selectOption('#language', 'de');
  await page.selectOption('#language', 'en');
  assert.equal(await page.isChecked('#csv-comma'), true);
  assert.deepEqual(page.errors, []);
});

// Salva PNG enlarged for slides: each pixel a square, as the runner's --png-scale.
test('Salva PNG enlarges the picture as the runner\'s --png-scale does', async () => {
  const page = await web.open(browser);
  await unfold(page);
  await page.selectOption('#png-scale', '3');
  await web.type(page, WALKED);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  assert.equal(download.suggestedFilename(), `ondaviva${ONE_NAMED}.png`);
  const png = fs.readFileSync(await download.path());
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-web-png-'));
  try {
    fs.writeFileSync(path.join(dir, 'keys'), web.scriptOf(WALKED) + '<Snap>');
    try {
      execFileSync(HEADLESS, ['--keys', path.join(dir, 'keys'), '--snap', path.join(dir, 'snap'),
        '--png-scale', '3'], { stdio: 'pipe' });
    } catch (e) {
      if (e.status !== 3) throw e;
    }
    await web.assertSameImage(page, png, fs.readFileSync(path.join(dir, 'snap', '001.png')));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  // Remembered for the next visit.
  await page.reload();
  await web.waitFor(page, 'waiting');
  assert.equal(await page.inputValue('#png-scale'), '3');
});
