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

  // --- the state, for embedding pages and tests ---
  function setState(state) { root.dataset.state = state; }

  // --- the canvas ---
  var image = null;
  function present(pixels, x, y, w, h) {
    if (!image || image.data.buffer !== HEAPU8.buffer || image.pixels !== pixels) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
      image.pixels = pixels;
    }
    context.putImageData(image, 0, 0, x, y, w, h);
  }

  // The largest whole-number scale at which the canvas and the controls fit
  // the viewport; pixels stay crisp (image-rendering: pixelated). Where not
  // even the canvas's own size fits (a phone), it is shrunk to fit, smoothly,
  // so that no thin line drops out.
  function fitCanvas() {
    var stage = document.getElementById('stage');
    var others = stage.getBoundingClientRect().height - canvas.getBoundingClientRect().height;
    // The layout viewport: on a phone the visual one grows as content overflows.
    var room = Math.min(root.clientWidth / WIDTH, (root.clientHeight - others) / HEIGHT);
    var scale = room >= 1 ? Math.floor(room + 1e-6) : Math.max(0.25, room);
    canvas.style.width = WIDTH * scale + 'px';
    canvas.style.height = HEIGHT * scale + 'px';
    canvas.classList.toggle('shrunk', scale < 1);
    root.dataset.scale = String(scale);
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
  function onKeyDown(e) {
    startAudio();
    if (e.metaKey || e.isComposing) return;
    if (Module.ondavivaText && Module.ondavivaText.keptByPage(e)) return;
    if (sendKey(e.key, e.ctrlKey, e.altKey, sourceOf(e.code), e.repeat)) e.preventDefault();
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

  // The on-screen keys: a press types the key, holding it repeats it.
  function showTouchKeys() {
    if (!touchKeys.hidden) return;
    touchKeys.hidden = false;
    fitCanvas();
  }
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
    });
    ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (type) {
      button.addEventListener(type, release);
    });
  }

  // --- the buttons ---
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
      shot.toBlob(function (blob) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = 'ondaviva.png';
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
      }, 'image/png');
    } finally {
      _free(size);
    }
  }
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (root.requestFullscreen) root.requestFullscreen().catch(function () {});
  }

  // --- runs ---
  function run(script) {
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
  function aborted(what) {
    broken = true;
    endText.textContent = 'Il programma si è interrotto per un errore interno (' + what + ').';
    endPanel.hidden = false;
    setState('ended');
  }
  function ended(code) {
    root.dataset.exitCode = String(code);
    endText.textContent = 'Il programma è terminato (codice di uscita ' + code + ').';
    endPanel.hidden = false;
    setState('ended');
  }
  function scriptRefused(message) {
    notice.textContent = 'Lo script dei tasti dell\'indirizzo è stato rifiutato: ' + message;
    notice.hidden = false;
  }
  // The key script of the address: #keys= and the percent-encoded script.
  function scriptOfAddress() {
    var hash = location.hash;
    if (hash.indexOf('#keys=') !== 0) return '';
    try {
      return decodeURIComponent(hash.slice('#keys='.length));
    } catch (e) {
      scriptRefused('#keys: la codifica percentuale dell\'indirizzo non è valida');
      return '';
    }
  }

  function start() {
    document.addEventListener('keydown', onKeyDown);
    typing.addEventListener('beforeinput', onBeforeInput);
    typing.addEventListener('input', function (e) { if (!e.isComposing) takeTyped(); });
    typing.addEventListener('compositionend', takeTyped);
    canvas.addEventListener('pointerdown', function (e) {
      startAudio();
      if (e.pointerType === 'touch' || e.pointerType === 'pen') showTouchKeys();
    });
    // A tap brings up the system keyboard for the typed answers (after the
    // press, which would otherwise take the focus back).
    canvas.addEventListener('click', function () { typing.focus({ preventScroll: true }); });
    Array.prototype.forEach.call(touchKeys.querySelectorAll('button'), wireTouchKey);
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) touchKeys.hidden = false;
    document.getElementById('save').addEventListener('click', savePng);
    document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
    document.getElementById('restart').addEventListener('click', function () {
      if (broken) { location.reload(); return; }
      notice.hidden = true;
      run('');
    });
    // A canvas whose pixels the browser dropped (memory pressure) gets
    // them all back.
    canvas.addEventListener('contextrestored', function () { Module._ondaviva_repaint(); });
    window.addEventListener('resize', fitCanvas);
    document.addEventListener('fullscreenchange', fitCanvas);
    fitCanvas();
    run(scriptOfAddress());
  }

  return {
    present: present, wait: wait, wake: wake, toneStart: toneStart, toneStop: toneStop,
    ended: ended, scriptRefused: scriptRefused, start: start, aborted: aborted,
  };
})();

Module.onRuntimeInitialized = function () { Module.ondavivaPage.start(); };
Module.onAbort = function (what) { Module.ondavivaPage.aborted(String(what)); };
