// "Parametri": a change of a field or a slider shows at once the graph
// screen the dialogue typed with those answers shows (the runner's picture,
// pixel for pixel), the cursor kept on its sample; a value the entry would
// refuse is refused beside its field, with why, and the screen stays.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const web = require('./page');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser.close(); });

// Sets the panel's field of question n (1-6) to text, as typed.
async function setField(page, n, text) {
  await page.fill(`#panel-a${n}`, text);
}
async function settle(page) {
  await web.waitFor(page, 'waiting');
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}
const refusalOf = (page, n) => page.evaluate((k) => ({
  text: document.getElementById('panel-r' + k).textContent,
  invalid: document.getElementById('panel-a' + k).getAttribute('aria-invalid'),
}), n);

test('each change shows the runner\'s figure for the answers, the cursor kept', async () => {
  const page = await web.open(browser);
  await page.click('#panel-toggle');
  await web.type(page, [...web.WORKED_EXAMPLE, 'ArrowRight', 'ArrowRight', 'ArrowRight']);
  // Each step: the field changed, then the answers of the pass it makes.
  const steps = [
    [[3, '45']], '1\n10\n314.16\n45\n',
    [[1, '2.5']], '1\n2.5\n314.16\n45\n',
    [[2, '1e3']], '1\n2.5\n1e3\n45\n',
    // Ends of the range the entry takes.
    [[1, '1.7014118346E38'], [2, '1e-30']], '1\n1.7014118346E38\n1e-30\n45\n',
    [[1, '10'], [2, '314.16'], [3, '-720']], '1\n10\n314.16\n-720\n',
    ['2'], '2\n10\n314.16\n-720\n5\n314.16\n-60\n',
    [[6, '90'], [5, '50']], '2\n10\n314.16\n-720\n5\n50\n90\n',
  ];
  for (let i = 0; i < steps.length; i += 2) {
    for (const change of steps[i]) {
      if (change === '2') await page.check('input[name="panel-choice"][value="2"]');
      else await setField(page, change[0], change[1]);
      await settle(page);
    }
    await web.assertCanvasIs(page, web.runnerSnapshot(steps[i + 1] + '<Right*3><Snap>'));
  }
  // "Copia link" gives the pass on show alone, the cursor's walk with it.
  const link = await page.evaluate(() => window.Module.UTF8ToString(window.Module._ondaviva_link_script()));
  assert.equal(link, '2\n10\n314.16\n-720\n5\n50\n90\n<Right*3>');
  assert.deepEqual(page.errors, []);
});

test('a value the entry would refuse is refused beside its field and the screen stays', async () => {
  const page = await web.open(browser);
  await page.click('#panel-toggle');
  await web.type(page, web.TWO_SINUSOIDS);
  const shown = web.runnerSnapshot(web.scriptOf(web.TWO_SINUSOIDS) + '<Snap>');
  // The panel shows the answers typed: two sinusoids chosen.
  await settle(page);
  assert.equal(await page.isChecked('input[name="panel-choice"][value="2"]'), true);
  await web.assertCanvasIs(page, shown);
  const cases = [
    [1, '2,5', 'i decimali si scrivono con il punto, come in 3.14'],
    [1, '0', 'deve essere maggiore di 0'],
    [2, '', 'manca il numero'],
    [3, '30°', 'dopo il numero c\'è altro, anche solo uno spazio'],
    [4, '1e39', 'il numero è troppo grande (al massimo 1.7014118346E38)'],
    [5, 'abc', 'non è un numero (si scrive per esempio 10, -2.5 o 1e3)'],
  ];
  const good = { 1: '10', 2: '314.16', 3: '30', 4: '5', 5: '314.16' };
  for (const [n, text, reason] of cases) {
    await setField(page, n, text);
    assert.deepEqual(await refusalOf(page, n), { text: reason, invalid: 'true' }, text);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'waiting');
    await web.assertCanvasIs(page, shown);
    await setField(page, n, good[n]);
    assert.deepEqual(await refusalOf(page, n), { text: '', invalid: 'false' });
  }
  // A pair the graph screen cannot draw (the second's samples all near
  // zero on the first's scale): refused at its initial argument.
  await setField(page, 1, '1');
  await setField(page, 2, '1');
  await setField(page, 3, '0');
  await setField(page, 4, '1000');
  await setField(page, 5, '50');
  await setField(page, 6, '0');
  assert.deepEqual(await refusalOf(page, 6),
    { text: 'con questo valore il grafico non si può disegnare', invalid: 'true' });
  await setField(page, 6, '90');
  await settle(page);
  await web.assertCanvasIs(page, web.runnerSnapshot('2\n1\n1\n0\n1000\n50\n90\n<Snap>'));
  assert.deepEqual(page.errors, []);
});

test('from the first question, the continue question, or in the middle of the dialogue', async () => {
  const page = await web.open(browser);
  await page.click('#panel-toggle');
  // At the first question the panel types the whole pass.
  await setField(page, 3, '60');
  await settle(page);
  await web.assertCanvasIs(page, web.runnerSnapshot('1\n10\n314.16\n60\n<Snap>'));
  // At the continue question, S and the pass. (The keys go to the screen,
  // not to the field last changed.)
  await page.focus('#screen');
  await web.type(page, ['Escape']);
  await setField(page, 3, '15');
  await settle(page);
  await web.assertCanvasIs(page, web.runnerSnapshot('1\n10\n314.16\n15\n<Snap>'));
  // In the middle of the dialogue it types nothing and says so.
  await page.focus('#screen');
  await web.type(page, ['Escape', 'S', 'Enter', '1', 'Enter', '4']);
  await setField(page, 3, '20');
  await page.waitForTimeout(100);
  assert.match(await page.textContent('#panel-status'), /Completa prima la risposta/);
  await page.focus('#screen');
  await web.type(page, ['Enter', '100', 'Enter', '0', 'Enter']);
  await web.assertCanvasIs(page, web.runnerSnapshot('1\n4\n100\n0\n<Snap>'));
  // The slider types its value as the field shows it, with the answers the
  // dialogue took.
  await page.evaluate(() => {
    const slider = document.querySelector('[data-slider="3"]');
    slider.value = '-90';
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await settle(page);
  assert.equal(await page.inputValue('#panel-a3'), '-90');
  await web.assertCanvasIs(page, web.runnerSnapshot('1\n4\n100\n-90\n<Snap>'));
  assert.equal(await page.textContent('#panel-hz2'), '= 15.915 Hz');
  assert.deepEqual(page.errors, []);
});

test('answers typed in the dialogue show in the panel, which goes on from them', async () => {
  const page = await web.open(browser);
  await page.click('#panel-toggle');
  await page.focus('#screen');
  const fields = () => page.evaluate(() => [1, 2, 3, 4, 5, 6].map((n) => document.getElementById('panel-a' + n).value));
  await web.type(page, ['2', 'Enter', '10', 'Enter', '314.16', 'Enter', '30', 'Enter',
    '7.5', 'Enter', '628.32', 'Enter', '90', 'Enter']);
  await settle(page);
  assert.equal(await page.isChecked('input[name="panel-choice"][value="2"]'), true);
  assert.equal(await page.isVisible('#panel-s2'), true);
  assert.deepEqual(await fields(), ['10', '314.16', '30', '7.5', '628.32', '90']);
  // One sinusoid: the choice and its answers follow, the second's stay for later.
  await web.type(page, ['Escape', 'S', 'Enter', '1', 'Enter', '2.5', 'Enter', '1e3', 'Enter', '-45', 'Enter']);
  await settle(page);
  assert.equal(await page.isChecked('input[name="panel-choice"][value="1"]'), true);
  assert.equal(await page.isHidden('#panel-s2'), true);
  assert.deepEqual(await fields(), ['2.5', '1000', '-45', '7.5', '628.32', '90']);
  assert.equal(await page.inputValue('[data-slider="3"]'), '-45');
  assert.equal(await page.textContent('#panel-hz2'), '= 159.155 Hz');
  // A change in the panel starts from them.
  await setField(page, 3, '60');
  await settle(page);
  await web.assertCanvasIs(page, web.runnerSnapshot('1\n2.5\n1e3\n60\n<Snap>'));
  assert.deepEqual(page.errors, []);
});

test('beside the screen the panel keeps to its column in every language, its long words broken', async () => {
  const first = await web.open(browser);
  const languages = await first.evaluate(() => [...document.querySelectorAll('#language option')].map((o) => o.value));
  await first.close();
  let beside = 0;
  for (const lang of languages) {
    const page = await web.open(browser, { hash: '?lang=' + lang });
    await page.click('#panel-toggle');
    await page.check('input[name="panel-choice"][value="2"]');
    await settle(page);
    const { layout, room, wide } = await page.evaluate(() => {
      const controls = document.getElementById('controls');
      return { layout: document.getElementById('stage').className, room: controls.clientWidth, wide: controls.scrollWidth };
    });
    if (layout === 'side') {
      beside += 1;
      assert.ok(wide <= room, `${lang}: the panel is ${wide} px wide in a column of ${room} px`);
    }
    await page.close();
  }
  assert.ok(beside > 0, 'no language put the controls beside the screen');
});
