// The page's text layer: what the screen says, as text a screen reader
// reads, kept in step with the canvas, and the announcements of what
// changed (a polite live region and, when the user turns it on, the
// browser's voice). The texts come from the program (platform/web/
// text_bridge.cpp: the console's rows, the strings the graph screens drew);
// this script only places them and picks which to announce.
Module.ondavivaText = (function () {
  'use strict';
  var ANNOUNCE_EVERY_MS = 500; // at most two announcements a second; the last is never dropped
  var VOICE_KEY = 'ondaviva.voce';
  // The parts of a graph screen, as graph/screen_areas.h numbers them.
  var AREA_NAMES = { 1: 'Grafico nel tempo', 2: 'Pannello dell\'angolo', 3: 'Piano di Gauss',
    4: 'Valori al cursore' };
  var REFUSED = 'Risposta rifiutata.';

  // The page's own words in the language on show, where the page has a
  // language menu (Module.ondavivaLanguage); Italian otherwise.
  function words(msgid) {
    var language = Module.ondavivaLanguage;
    return language && language.text ? language.text(msgid) : msgid;
  }

  var layer = document.getElementById('screen-text');
  var live = document.getElementById('announce');
  var voiceButton = document.getElementById('voice');
  var root = document.documentElement;

  // --- announcements ---
  var lastAnnounced = -ANNOUNCE_EVERY_MS, held = null, heldTimer = 0, count = 0;
  function announce(text) {
    if (!text) return;
    held = text;
    if (heldTimer) return;
    var wait = lastAnnounced + ANNOUNCE_EVERY_MS - performance.now();
    if (wait > 0) heldTimer = setTimeout(sayHeld, Math.ceil(wait));
    else sayHeld();
  }
  function sayHeld() {
    heldTimer = 0;
    var text = held;
    held = null;
    if (text) say(text);
  }
  function say(text) {
    lastAnnounced = performance.now();
    count++;
    // The same words again are a new announcement: a blank changes them.
    if (live.textContent === text) text += '\u00a0';
    live.textContent = text;
    root.dataset.announcements = String(count);
    speak(text);
  }

  // --- the voice ---
  var voiceOn = false;
  function voiceFor(lang) {
    if (!window.speechSynthesis) return null;
    var voices = window.speechSynthesis.getVoices();
    var base = lang.split('-')[0].toLowerCase();
    for (var i = 0; i < voices.length; i++)
      if (voices[i].lang && voices[i].lang.toLowerCase().split(/[-_]/)[0] === base) return voices[i];
    return null;
  }
  function speak(text) {
    if (!voiceOn) return;
    var voice = voiceFor(root.lang || 'it');
    if (!voice) return;
    var utterance = new SpeechSynthesisUtterance(text);
    utterance.voice = voice;
    utterance.lang = voice.lang;
    // The newest words replace what is still being said.
    window.speechSynthesis.cancel();
    window.speechSynthesis.speak(utterance);
  }
  function showVoice() {
    var available = !!voiceFor(root.lang || 'it');
    // Without a voice the control stays in the Tab order and says why.
    voiceButton.setAttribute('aria-disabled', available ? 'false' : 'true');
    voiceButton.setAttribute('aria-pressed', voiceOn && available ? 'true' : 'false');
    voiceButton.title = words(available ? 'Legge ad alta voce ciò che cambia sullo schermo'
      : 'Il browser non ha una voce per questa lingua');
  }
  function setVoice(on) {
    voiceOn = on;
    try { localStorage.setItem(VOICE_KEY, on ? '1' : '0'); } catch (e) { /* not kept */ }
    if (!on && window.speechSynthesis) window.speechSynthesis.cancel();
    showVoice();
  }

  // --- the layer ---
  function paragraph(text) {
    var p = document.createElement('p');
    p.textContent = text;
    return p;
  }
  function heading(text) {
    var h = document.createElement('h3');
    h.textContent = text;
    return h;
  }
  // The layer is built anew when the screen's lines moved; when only their
  // words changed (a cursor move, a character typed) just those paragraphs
  // change, so that a reader's place in the layer is kept.
  var paragraphs = [];
  function sameShape(a, b) {
    if (!a || !b || a.graphics !== b.graphics || a.lines.length !== b.lines.length) return false;
    for (var i = 0; i < a.lines.length; i++) {
      var x = a.lines[i], y = b.lines[i];
      if (x.area !== y.area || x.x !== y.x || x.y !== y.y) return false;
    }
    return true;
  }
  function showLayer(reading, before) {
    if (sameShape(reading, before)) {
      reading.lines.forEach(function (line, i) {
        if (line.text !== before.lines[i].text) paragraphs[i].textContent = line.text;
      });
      return;
    }
    var parts = [];
    paragraphs = reading.lines.map(function (line) { return paragraph(line.text); });
    if (reading.graphics) {
      var area = -1;
      reading.lines.forEach(function (line, i) {
        if (line.area !== area) {
          area = line.area;
          var section = document.createElement('section');
          var name = AREA_NAMES[area] ? words(AREA_NAMES[area]) : '';
          section.setAttribute('aria-label', name);
          section.appendChild(heading(name));
          parts.push(section);
        }
        parts[parts.length - 1].appendChild(paragraphs[i]);
      });
    } else {
      parts = paragraphs;
    }
    layer.replaceChildren.apply(layer, parts);
    root.dataset.screenText = reading.graphics ? 'graph' : 'text';
  }

  // What to announce: on the text screen the rows that changed when a
  // question is asked, the answer as it is typed, a refusal with the
  // question asked again; on a graph screen the whole figure when it
  // appears, then the readouts that changed at each move.
  var previous = null;
  function rowText(reading, row) {
    for (var i = 0; i < reading.lines.length; i++)
      if (reading.lines[i].y === row) return reading.lines[i].text;
    return '';
  }
  function answerOf(reading) {
    var parts = [];
    for (var row = reading.askedRow; row <= reading.cursorRow; row++) {
      var text = rowText(reading, row);
      parts.push(row === reading.askedRow ? text.slice(reading.askedColumn - 1) : text);
    }
    return parts.join('').trim();
  }
  function changedLines(reading, before) {
    var had = {};
    if (before && before.graphics === reading.graphics)
      before.lines.forEach(function (l) { had[l.area + ' ' + l.x + ' ' + l.y + ' ' + l.text] = true; });
    return reading.lines.filter(function (l) { return !had[l.area + ' ' + l.x + ' ' + l.y + ' ' + l.text]; })
      .map(function (l) { return l.text; });
  }
  function announcementOf(reading, before) {
    if (reading.graphics) return changedLines(reading, before).join('. ');
    var question = rowText(reading, reading.askedRow).trim();
    if (reading.refused) return words(REFUSED) + ' ' + question;
    var asking = !before || before.graphics || before.askedRow !== reading.askedRow ||
      before.askedColumn !== reading.askedColumn;
    if (asking) return changedLines(reading, before).map(function (t) { return t.trim(); }).join(' ');
    return answerOf(reading) || question;
  }

  // Keys the page keeps for itself, so that the keyboard alone reaches every
  // control and leaves the page: Tab and Shift+Tab move the focus, and Enter
  // and Space press the control Tab brought the focus to (a control just
  // clicked leaves them to the program, whose answers they end and type).
  var tabbedTo = null, tabPressedAt = -Infinity;
  function keptByPage(e) {
    if (e.ctrlKey || e.altKey) return false;
    if (e.key === 'Tab') return true;
    return (e.key === 'Enter' || e.key === ' ') && !!tabbedTo && e.target === tabbedTo &&
      !!tabbedTo.matches && tabbedTo.matches('button, summary, a[href]');
  }
  document.addEventListener('keydown', function (e) {
    if (e.key === 'Tab') tabPressedAt = performance.now();
  }, true);
  document.addEventListener('focusin', function (e) {
    tabbedTo = performance.now() - tabPressedAt < 1000 ? e.target : null;
  });
  document.addEventListener('pointerdown', function () { tabbedTo = null; }, true);

  var building = null;
  return {
    keptByPage: keptByPage,
    // The program's reading of its screen, a line at a time.
    begin: function (graphics, cursorColumn, cursorRow, askedColumn, askedRow, refused) {
      building = { graphics: graphics, cursorColumn: cursorColumn, cursorRow: cursorRow,
        askedColumn: askedColumn, askedRow: askedRow, refused: refused, lines: [] };
    },
    line: function (area, x, y, text) {
      if (building) building.lines.push({ area: area, x: x, y: y, text: text });
    },
    end: function () {
      var reading = building;
      building = null;
      if (!reading) return;
      showLayer(reading, previous);
      announce(announcementOf(reading, previous));
      previous = reading;
    },
    // The page announces its own news (the end of the run) the same way.
    announce: announce,
    start: function () {
      try { voiceOn = localStorage.getItem(VOICE_KEY) === '1'; } catch (e) { voiceOn = false; }
      voiceButton.addEventListener('click', function () {
        if (voiceFor(root.lang || 'it')) setVoice(!voiceOn);
      });
      if (window.speechSynthesis && 'onvoiceschanged' in window.speechSynthesis)
        window.speechSynthesis.addEventListener('voiceschanged', showVoice);
      showVoice();
      // The end of the run and a fresh one are news too.
      var end = document.getElementById('end');
      new MutationObserver(function () {
        if (!end.hidden) announce(document.getElementById('end-text').textContent);
      }).observe(end, { attributes: true, attributeFilter: ['hidden'] });
      document.getElementById('restart').addEventListener('click', function () { previous = null; });
      // Without motion the text cursor stays lit instead of blinking.
      if (window.matchMedia) {
        var still = window.matchMedia('(prefers-reduced-motion: reduce)');
        var apply = function () { Module._ondaviva_steady_cursor(still.matches ? 1 : 0); };
        if (still.addEventListener) still.addEventListener('change', apply);
        apply();
      }
    },
  };
})();

// The text layer starts before the program's first run (page.js's start),
// so that the first screen is read and the cursor is steady from the start.
(function () {
  'use strict';
  var startPage = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    Module.ondavivaText.start();
    if (startPage) startPage();
  };
})();
