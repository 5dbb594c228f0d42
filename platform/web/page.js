// The page side of the web backend: the canvas, the keys typed or tapped,
// the tone, the page's state and its buttons. It runs inside the compiled
// module (Module is the module), before the program starts; the program's
// calls arrive through Module.ondavivaPage (platform/web/page_bridge.cpp),
// and the page's events reach the program through the module's exports.
Module.ondavivaPage = (function () {
  'use strict';
  var WIDTH = 640, HEIGHT = 480;
  var BEEP_VOLUME = 0.08;   // of full scale: a quiet beep
  var RAMP_SECONDS = 0.005; // fade in and out, so a tone starts and stops without a click
  var REPEAT_DELAY_MS = 400, REPEAT_EVERY_MS = 50; // a held on-screen key repeats

  var root = document.documentElement;
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d');
  var typing = document.getElementById('typing');
  var touchKeys = document.getElementById('touch-keys');
  var notice = document.getElementById('notice');
  var endPanel = document.getElementById('end');
  var endText = document.getElementById('end-text');
  var interrupt = document.getElementById('interrupt');

  // --- the state, for embedding pages and tests ---
  function setState(state) {
    root.dataset.state = state;
    interrupt.disabled = state === 'ended';
    Module.ondavivaLinks.stateChanged(state);
  }

  // --- the canvas ---
  var image = null;
  function present(pixels, x, y, w, h) {
    if (!image || image.data.buffer !== HEAPU8.buffer || image.pixels !== pixels) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
      image.pixels = pixels;
    }
    context.putImageData(image, 0, 0, x, y, w, h);
    Module.ondavivaScreen.presented(x, y, w, h);
  }

  // --- waits ---
  var pending = null; // {resolve, forKey, timer}
  function wait(ms, forKey) {
    return new Promise(function (resolve) {
      pending = { resolve: resolve, forKey: forKey, timer: 0 };
      if (ms >= 0) pending.timer = setTimeout(function () { finish(); }, ms);
      if (forKey) setState('waiting');
    });
  }
  function finish() {
    var p = pending;
    if (!p) return;
    pending = null;
    clearTimeout(p.timer);
    p.resolve();
  }
  // A moment for the browser to show the picture: after its next frame (or
  // 100 ms, should no frame come). A hidden page shows nothing and has its
  // timers held back: it gets only a turn for its other events.
  var turns = null;
  function frame() {
    return new Promise(function (resolve) {
      if (document.hidden) {
        if (!turns) turns = new MessageChannel();
        turns.port1.onmessage = function () { resolve(); };
        turns.port2.postMessage(0);
        return;
      }
      var timer = setTimeout(resolve, 100);
      requestAnimationFrame(function () { setTimeout(function () { clearTimeout(timer); resolve(); }, 0); });
    });
  }
  // Called while an event handler delivers a key (forKey) or Ctrl-Break: the
  // state turns to running in that same handler.
  function wake(forKey) {
    if (!pending || (forKey && !pending.forKey)) return;
    setState('running');
    finish();
  }

  // --- the tone ---
  var audio = null, audioFailed = false, tone = null;
  // Browsers let a page sound only after the user acted: the context is made
  // at the first key or tap. Without it the beep is silent, its time kept.
  function startAudio() {
    if (audioFailed) return;
    try {
      if (!audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) { audioFailed = true; return; }
        audio = new Context();
      }
      if (audio.state === 'suspended') audio.resume();
    } catch (e) {
      audioFailed = true;
      audio = null;
    }
  }
  function toneStart(hz) {
    if (!audio) return;
    if (tone) { tone.oscillator.frequency.value = hz; return; }
    var now = audio.currentTime;
    var oscillator = audio.createOscillator();
    var gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    gain.gain.setValueAtTime(0, now);
    gain.gain.linearRampToValueAtTime(BEEP_VOLUME, now + RAMP_SECONDS);
    oscillator.connect(gain);
    gain.connect(audio.destination);
    oscillator.start(now);
    tone = { oscillator: oscillator, gain: gain };
  }
  function toneStop() {
    if (!tone || !audio) return;
    var now = audio.currentTime;
    tone.gain.gain.cancelScheduledValues(now);
    tone.gain.gain.setValueAtTime(tone.gain.gain.value, now);
    tone.gain.gain.linearRampToValueAtTime(0, now + RAMP_SECONDS);
    tone.oscillator.stop(now + RAMP_SECONDS);
    tone = null;
  }

  // --- keys ---
  function withString(text, use) {
    var p = allocateUTF8(text);
    try { return use(p); } finally { _free(p); }
  }
  var sources = {};
  var nextSource = 1;
  function sourceOf(code) {
    if (!code) return 0;
    if (!sources[code]) sources[code] = nextSource++;
    return sources[code];
  }
  function sendKey(name, ctrl, alt, source, repeat) {
    if (root.dataset.state === 'ended') return false;
    return withString(name, function (p) {
      return Module._ondaviva_key(p, ctrl ? 1 : 0, alt ? 1 : 0, source, repeat ? 1 : 0) !== 0;
    });
  }
  // The keys stay the browser's unless the screen has the focus (the canvas,
  // or the field the system keyboard types into); and even then shortcuts
  // with Ctrl, Alt or Meta (but Ctrl+Pause, Ctrl+Break), Tab and the
  // browser's function keys. AltGr, which types characters, is no shortcut.
  // The program says which of the others it takes (not the keys it has no
  // use for, such as F1 or Home).
  var BROWSER_KEYS = { Tab: 1, F5: 1, F6: 1, F11: 1, F12: 1 };
  function screenFocused() {
    return document.activeElement === canvas || document.activeElement === typing;
  }
  function onKeyDown(e) {
    startAudio();
    if (e.isComposing || !screenFocused() || BROWSER_KEYS[e.key]) return;
    var breakKey = e.ctrlKey && (e.key === 'Pause' || e.key === 'Cancel');
    var altGr = e.getModifierState && e.getModifierState('AltGraph') && e.key.length === 1;
    if (!breakKey && !altGr && (e.ctrlKey || e.altKey || e.metaKey)) return;
    if (Module.ondavivaText && Module.ondavivaText.keptByPage(e)) return;
    if (sendKey(e.key, breakKey, false, sourceOf(e.code), e.repeat)) e.preventDefault();
  }
  // The system's on-screen keyboard types into the hidden field: what it
  // types goes to the program (a composed word once it is complete), and the
  // field is emptied again. Enter and Backspace there are the program's keys.
  function onBeforeInput(e) {
    if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      sendKey('Enter', false, false, 0, false);
      e.preventDefault();
    } else if (e.inputType === 'deleteContentBackward' && !typing.value) {
      sendKey('Backspace', false, false, 0, false);
      e.preventDefault();
    }
  }
  function takeTyped() {
    var text = typing.value;
    typing.value = '';
    if (text && root.dataset.state !== 'ended')
      withString(text, function (p) { Module._ondaviva_text(p); });
  }

  // On a touch screen the page says how to bring up the system keyboard.
  function touchScreen() {
    var hint = document.getElementById('tap-hint');
    if (!hint.hidden) return;
    hint.hidden = false;
    Module.ondavivaScreen.fit();
  }
  function showKeyboard() { typing.focus({ preventScroll: true }); }
  function wireTouchKey(button, index) {
    var name = button.dataset.key, timer = 0, source = 1000 + index;
    function release() { clearTimeout(timer); timer = 0; }
    function repeat() {
      sendKey(name, false, false, source, true);
      timer = setTimeout(repeat, REPEAT_EVERY_MS);
    }
    button.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      startAudio();
      release();
      sendKey(name, false, false, source, false);
      if (button.dataset.repeat) timer = setTimeout(repeat, REPEAT_DELAY_MS);
      if (e.pointerType === 'touch' || e.pointerType === 'pen') touchScreen();
    });
    ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (type) {
      button.addEventListener(type, release);
    });
    button.addEventListener('click', function (e) {
      // Enter or Space on the focused key: its own press.
      if (e.detail === 0) { sendKey(name, false, false, source, false); return; }
      // A tap brings up the system keyboard, after the press, which would
      // otherwise take the focus back.
      if (!touchScreenKnown()) return;
      showKeyboard();
    });
  }
  function touchScreenKnown() { return !document.getElementById('tap-hint').hidden; }

  // --- the buttons ---
  // Offers the file to the browser's downloads under the given name.
  function download(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }
  function savePng() {
    var size = _malloc(8);
    try {
      var pixels = Module._ondaviva_snapshot(size, size + 4);
      var w = HEAP32[size >> 2], h = HEAP32[(size >> 2) + 1];
      if (!pixels || !w || !h) return;
      var shot = document.createElement('canvas');
      shot.width = w;
      shot.height = h;
      var copy = new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + w * h * 4));
      shot.getContext('2d').putImageData(new ImageData(copy, w, h), 0, 0);
      shot.toBlob(function (blob) { download(blob, 'ondaviva.png'); }, 'image/png');
    } finally {
      _free(size);
    }
  }

  // --- runs ---
  function run(script) {
    restarting = null;
    endPanel.hidden = true;
    delete root.dataset.exitCode;
    setState('running');
    var bytes = lengthBytesUTF8(script);
    var p = _malloc(bytes + 1);
    stringToUTF8(script, p, bytes + 1);
    try {
      Module._ondaviva_run(p, bytes);
    } finally {
      // The script is parsed before the program's first wait.
      _free(p);
    }
  }
  // The module stopped on an error of its own: nothing can run in it any
  // more, so starting again means loading the page again.
  var broken = false;
  // {script} while the run on show is being ended to start again with the
  // script of a new link.
  var restarting = null;
  function aborted(what) {
    broken = true;
    Module.ondavivaLanguage.show(endText, 'Il programma si è interrotto per un errore interno (%s).', [what]);
    endPanel.hidden = false;
    setState('ended');
  }
  // Whole sentences, each a message of the catalogues.
  var END_WORDS = {
    255: 'Il programma è stato interrotto. Per usarlo di nuovo premi «Ricomincia».',
    1: 'Il programma si è fermato: lo schermo grafico non si è potuto aprire. ' +
      'Per usarlo di nuovo premi «Ricomincia».',
  };
  function ended(code) {
    root.dataset.exitCode = String(code);
    if (restarting !== null) {
      // Ended to start again with the script of a new link.
      var script = restarting.script;
      setTimeout(function () { runFromLink(script); }, 0);
      return;
    }
    Module.ondavivaLanguage.show(endText, END_WORDS[code] ||
      'Il programma è terminato. Per usarlo di nuovo premi «Ricomincia».');
    endPanel.hidden = false;
    setState('ended');
    Module.ondavivaScreen.fit();
  }
  function scriptRefused(message) {
    Module.ondavivaLanguage.show(notice,
      'Lo script dei tasti del link non è valido (%s): il programma parte senza.', [message]);
    notice.hidden = false;
    Module.ondavivaScreen.fit();
  }
  // A run with the key script of a link (null: a link whose percent-encoding
  // is broken, refused).
  function runFromLink(script) {
    notice.hidden = true;
    if (script === null) {
      scriptRefused(Module.ondavivaLanguage.text('la codifica percentuale del link non è valida'));
      script = '';
    }
    run(script);
  }
  // A new link in the same tab: the run on show ends (as by Ctrl-Break) and
  // the program starts again with the link's script.
  function restart(script) {
    if (broken) { location.reload(); return; }
    if (root.dataset.state === 'ended') { runFromLink(script); return; }
    if (root.dataset.state === 'loading') return; // the first run reads the address itself
    restarting = { script: script };
    breakRun();
  }
  function breakRun() {
    if (root.dataset.state !== 'ended') sendKey('Pause', true, false, 0, false);
  }
  // The script that rebuilds the screen on show, in the runner's syntax
  // (null: too many keys for a script).
  function linkScript() {
    var p = Module._ondaviva_link_script();
    return p ? UTF8ToString(p) : null;
  }

  function start() {
    document.addEventListener('keydown', onKeyDown);
    typing.addEventListener('beforeinput', onBeforeInput);
    typing.addEventListener('input', function (e) { if (!e.isComposing) takeTyped(); });
    typing.addEventListener('compositionend', takeTyped);
    ['focus', 'blur'].forEach(function (type) {
      typing.addEventListener(type, function () {
        document.getElementById('stage').classList.toggle('typing', type === 'focus');
        Module.ondavivaScreen.fit();
      });
    });
    canvas.addEventListener('pointerdown', function (e) {
      startAudio();
      if (e.pointerType === 'touch' || e.pointerType === 'pen') touchScreen();
    });
    // A tap brings up the system keyboard for the typed answers (after the
    // press, which would otherwise take the focus back); a click gives the
    // screen the keyboard's focus.
    canvas.addEventListener('click', function () {
      if (touchScreenKnown() && !Module.ondavivaScreen.pointerWalked()) showKeyboard();
      else canvas.focus({ preventScroll: true });
    });
    Array.prototype.forEach.call(touchKeys.querySelectorAll('button'), wireTouchKey);
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) touchScreen();
    // A mouse click on a control does its job and leaves the keyboard's
    // focus where it was (on the screen); Tab still reaches every control.
    document.addEventListener('mousedown', function (e) {
      if (e.target.closest && e.target.closest('button, label, summary')) e.preventDefault();
      else if (e.target === document.body || e.target === document.documentElement ||
               e.target.id === 'stage' || e.target.id === 'controls') canvas.focus({ preventScroll: true });
    });
    document.getElementById('save').addEventListener('click', savePng);
    document.getElementById('fullscreen').addEventListener('click', Module.ondavivaScreen.toggleFullscreen);
    interrupt.addEventListener('click', breakRun);
    document.getElementById('restart').addEventListener('click', function () {
      if (broken) { location.reload(); return; }
      notice.hidden = true;
      run('');
      canvas.focus({ preventScroll: true });
    });
    // A canvas whose pixels the browser dropped (memory pressure) gets
    // them all back.
    canvas.addEventListener('contextrestored', function () { Module._ondaviva_repaint(); });
    Module.ondavivaScreen.start();
    Module.ondavivaLinks.start();
    Module.ondavivaFigures.start();
    canvas.focus({ preventScroll: true });
    runFromLink(Module.ondavivaLinks.scriptOfAddress());
  }

  return {
    present: present, wait: wait, frame: frame, wake: wake, toneStart: toneStart, toneStop: toneStop,
    ended: ended, scriptRefused: scriptRefused, start: start, aborted: aborted,
    restart: restart, linkScript: linkScript, download: download,
    hasEnded: function () { return root.dataset.state === 'ended'; },
  };
})();

Module.onRuntimeInitialized = function () {
  // The language before the first run.
  Module.ondavivaLanguage.prepare().then(function () { Module.ondavivaPage.start(); });
};
Module.onAbort = function (what) { Module.ondavivaPage.aborted(String(what)); };
