// The page's text layer: what the screen says, as text a screen reader
// reads, kept in step with the canvas, and the announcements of what
// changed (a polite live region and, when the user turns it on, the
// browser's voice). The texts come from the program (platform/web/
// text_bridge.cpp: the console's rows, the strings the graph screens drew);
// the program picks what to announce (platform/reading/announcement.h), the
// same words the window's voice says; this script places the texts, adds
// its own words and paces the announcements.
Module.ondavivaText = (function () {
  'use strict';
  // At most two announcements a second, the last never dropped (the
  // program says how often: AnnouncementPacer::kEveryMs).
  var announceEveryMs = 500;
  var VOICE_KEY = 'ondaviva.voce';
  // The parts of a graph screen, as graph/screen_areas.h numbers them.
  var AREA_NAMES = { 1: 'Grafico nel tempo', 2: 'Pannello dell\'angolo', 3: 'Piano di Gauss',
    4: 'Valori al cursore' };
  // What each part shows, before the strings it draws (the angle panel
  // draws none).
  var AREA_ABOUT = {
    1: 'Il valore nel tempo, con il cursore a croce sul campione di cui si leggono i valori. Titolo e scale degli assi:',
    2: 'Il cerchio descritto dalla punta di ogni vettore ruotante, con la punta e la sua proiezione sull\'asse verticale al campione del cursore.',
    3: 'Il vettore di ogni sinusoide all\'istante zero, al suo argomento iniziale, con gli assi reale e immaginario e il senso di rotazione:',
    4: 'Il tempo e il valore al campione del cursore, i parametri, la formula e il vettore:' };
  // The program's words before a refusal (platform/reading/announcement.h).
  var REFUSED = 'Risposta rifiutata.';

  // The page's own words in the language on show, where the page has a
  // language menu (Module.ondavivaLanguage); Italian otherwise.
  function words(msgid) {
    var language = Module.ondavivaLanguage;
    return language && language.text ? language.text(msgid) : msgid;
  }

  // The layer's lines, which also describe the canvas.
  var layer = document.getElementById('screen-lines');
  var live = document.getElementById('announce');
  var voiceButton = document.getElementById('voice');
  var root = document.documentElement;

  // --- announcements ---
  var lastAnnounced = -announceEveryMs, held = null, heldTimer = 0, count = 0;
  function announce(text) {
    if (!text) return;
    held = text;
    if (heldTimer) return;
    var wait = lastAnnounced + announceEveryMs - performance.now();
    if (wait > 0) {
      heldTimer = setTimeout(sayHeld, Math.ceil(wait));
      root.dataset.announcementHeld = '1';
    } else {
      sayHeld();
    }
  }
  function sayHeld() {
    heldTimer = 0;
    delete root.dataset.announcementHeld;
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
    var h = document.createElement('h2');
    h.textContent = text;
    return h;
  }
  // The layer is built anew when the screen's lines moved; when only their
  // words changed (a cursor move, a character typed) just those paragraphs
  // change, so that a reader's place in the layer is kept.
  var paragraphs = [];
  var previous = null;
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
      // Every part of the screen in reading order, each with its strings.
      var sections = {};
      Object.keys(AREA_NAMES).forEach(function (area) {
        // Named by its heading only: a name of its own would stand for
        // its words where the layer describes the canvas.
        var section = document.createElement('section');
        section.appendChild(heading(words(AREA_NAMES[area])));
        var about = paragraph(words(AREA_ABOUT[area]));
        about.className = 'about';
        section.appendChild(about);
        sections[area] = section;
        parts.push(section);
      });
      reading.lines.forEach(function (line, i) {
        (sections[line.area] || parts[parts.length - 1]).appendChild(paragraphs[i]);
      });
    } else {
      parts = paragraphs;
    }
    layer.replaceChildren.apply(layer, parts);
    root.dataset.screenText = reading.graphics ? 'graph' : 'text';
  }

  // What the field the keys are typed into describes itself with, so that a
  // reader coming back to it with Tab hears where the program is: on the
  // text screen the question's row as it shows (the answer typed so far
  // with it), on a graph screen the news of the last move.
  var typingAbout = document.createElement('p');
  typingAbout.id = 'typing-about';
  typingAbout.hidden = true;
  typingAbout.setAttribute('translate', 'no');
  document.body.appendChild(typingAbout);
  var typingField = document.getElementById('typing');
  if (typingField) typingField.setAttribute('aria-describedby', 'typing-about');
  function showNow(reading, announcement) {
    var now = '';
    if (!reading.graphics) {
      reading.lines.forEach(function (line) { if (line.y === reading.askedRow) now = line.text.trim(); });
    } else {
      now = announcement || typingAbout.textContent;
    }
    if (typingAbout.textContent !== now) typingAbout.textContent = now;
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
    end: function (announcement, everyMs) {
      var reading = building;
      building = null;
      if (!reading) return;
      if (everyMs > 0) announceEveryMs = everyMs;
      showLayer(reading, previous);
      showNow(reading, announcement);
      // A refusal: the page's words for it first, then the question again.
      announce(reading.refused ? (words(REFUSED) + ' ' + announcement).trim() : announcement);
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
