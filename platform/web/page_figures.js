// The page's figures and samples, in a row "Figure…" shows: "Salva SVG" and "Salva PDF" save the
// screen on show as a vector figure, "Salva CSV" the samples of the last
// graph screen shown, each the same file the runner writes for the same
// keys; "Colori per la stampa" shows and saves every picture in the colours
// for white paper (kept for the next visits). It runs inside the compiled
// module after page.js, which calls start() before the first run.
Module.ondavivaFigures = (function () {
  'use strict';
  var THEME_KEY = 'ondaviva.printTheme';
  var ROW_KEY = 'ondaviva.figuresShown';
  var KINDS = {
    svg: { kind: 0, type: 'image/svg+xml', name: 'ondaviva.svg' },
    pdf: { kind: 1, type: 'application/pdf', name: 'ondaviva.pdf' },
    csv: { kind: 2, type: 'text/csv;charset=utf-8', name: 'ondaviva-campioni.csv' },
  };

  var notice = document.getElementById('notice');
  var themeBox = document.getElementById('print-theme');

  // The file's bytes from the program (null: it has none to give).
  function bytesOf(kind) {
    var size = _malloc(4);
    try {
      var p = Module._ondaviva_figure(kind, size);
      var n = HEAP32[size >> 2];
      return p ? new Uint8Array(HEAPU8.subarray(p, p + n)) : null;
    } finally {
      _free(size);
    }
  }

  function save(what) {
    var k = KINDS[what];
    var bytes = bytesOf(k.kind);
    if (!bytes) {
      notice.textContent = 'Non ci sono ancora campioni da salvare: Salva CSV salva quelli dell\'ultimo grafico mostrato.';
      notice.hidden = false;
      return;
    }
    // The file's name in the page's language where it has one.
    var language = Module.ondavivaLanguage;
    Module.ondavivaPage.download(new Blob([bytes], { type: k.type }),
      language ? language.text(k.name) : k.name);
  }

  function storedPrintTheme() {
    try { return window.localStorage.getItem(THEME_KEY) === '1'; } catch (e) { return false; }
  }
  function setPrintTheme(on) {
    Module._ondaviva_theme(on ? 1 : 0);
    document.documentElement.dataset.theme = on ? 'print' : 'standard';
  }

  // "Figure…" shows and hides the row of the figures' controls; the row
  // stays as it was left for the next visits, so one click saves a figure.
  function wireToggle() {
    var toggle = document.getElementById('figures');
    var bar = document.getElementById('figures-bar');
    if (!toggle || !bar) return;
    function show(shown) {
      bar.hidden = !shown;
      toggle.setAttribute('aria-expanded', String(shown));
      if (Module.ondavivaScreen) Module.ondavivaScreen.fit();
    }
    try { if (window.localStorage.getItem(ROW_KEY) === '1') show(true); } catch (e) { /* folded */ }
    toggle.addEventListener('click', function () {
      show(bar.hidden);
      try { window.localStorage.setItem(ROW_KEY, bar.hidden ? '0' : '1'); } catch (e) { /* kept for this visit */ }
    });
  }

  function start() {
    wireToggle();
    ['svg', 'pdf', 'csv'].forEach(function (what) {
      var button = document.getElementById('save-' + what);
      if (button) button.addEventListener('click', function () { save(what); });
    });
    if (!themeBox) return;
    themeBox.checked = storedPrintTheme();
    setPrintTheme(themeBox.checked);
    themeBox.addEventListener('change', function () {
      try { window.localStorage.setItem(THEME_KEY, themeBox.checked ? '1' : '0'); } catch (e) { /* kept for this visit */ }
      setPrintTheme(themeBox.checked);
    });
  }

  return { start: start };
})();
