// Printing the page prints the figure alone: the screen's vector figure in
// the print colours, as wide as the sheet, its title and description under
// it; the screen itself stays in its own colours.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

// The PDF's text, and its first page as RGB pixels at 20 dots a cm.
function readPdf(pdf) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-print-'));
  try {
    const file = path.join(dir, 'page.pdf');
    fs.writeFileSync(file, pdf);
    const text = execFileSync('pdftotext', [file, '-']).toString();
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file]).toString())[1]);
    execFileSync('pdftoppm', ['-r', '51', '-f', '1', '-l', '1', file, path.join(dir, 'p')]);
    const ppm = fs.readFileSync(fs.readdirSync(dir).filter((n) => n.endsWith('.ppm')).map((n) => path.join(dir, n))[0]);
    // P6 width height 255, then the pixels.
    const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.toString('latin1', 0, 40));
    return { text, pages, width: Number(header[1]), height: Number(header[2]), rgb: ppm.subarray(header[0].length) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('the print holds the figure alone in the print colours, with its title and description', async () => {
  const page = await web.open(browser);
  await web.type(page, web.WORKED_EXAMPLE);
  const shown = web.runnerSnapshot(web.scriptOf(web.WORKED_EXAMPLE) + '<Snap>');
  const printed = readPdf(await page.pdf({ format: 'A4', margin: { top: '1cm', bottom: '1cm', left: '1cm', right: '1cm' } }));
  assert.equal(printed.pages, 1);
  const words = printed.text.replace(/\s+/g, ' ');
  assert.match(words, /Grafico di y\(t\) = 10·sin\(314,16·t \+ 30°\)/);
  assert.match(words, /Una sinusoide .* con Ym = 10, ω = 314,16 rad\/s, α = 30°/);
  // None of the page's controls is printed.
  for (const control of ['Salva PNG', 'Copia link', 'Interrompi', 'Parametri']) assert.ok(!words.includes(control), control);
  // White paper: no dark screen; ink across the sheet's width.
  let dark = 0, left = printed.width, right = 0;
  for (let y = 0; y < printed.height; y++) {
    for (let x = 0; x < printed.width; x++) {
      const i = (y * printed.width + x) * 3;
      const sum = printed.rgb[i] + printed.rgb[i + 1] + printed.rgb[i + 2];
      if (sum < 150) dark++;
      if (sum < 600) { left = Math.min(left, x); right = Math.max(right, x); }
    }
  }
  assert.ok(dark < printed.width * printed.height * 0.05, `dark pixels: ${dark}`);
  assert.ok(right - left > printed.width * 0.8, `the figure spans ${left}..${right} of ${printed.width}`);
  // The screen is back in its own colours, the print's figure let go.
  await web.assertCanvasIs(page, shown);
  assert.equal(await page.evaluate(() => document.getElementById('print-figure').childElementCount), 0);
  assert.deepEqual(page.errors, []);
});
