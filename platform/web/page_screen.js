// How the page shows its 640x480 canvas: as large as the viewport (or the
// full screen) allows, whole-number or not, and sharp; the controls beside or
// under it; a pointer on the time panel walking the cross cursor. It runs
// inside the compiled module after page.js (Module.ondavivaPage), which calls
// fit() and presented().
//
// In shell.html (its comments would go into the page): #picture holds the
// canvas and, between whole-number scales, its enlarged copy #view in one
// grid cell, one over the other; #stage.side puts #controls beside the
// picture, every button in one flow (#bar's box dissolved), the messages
// under them, the column scrolling only if even the smallest picture leaves
// it too little room; #stage.typing (the system keyboard up) hides the hint
// to tap. The keys go to the program while the canvas (a click on it) or the
// field under it (Tab, or a tap for the system keyboard) has the focus.
Module.ondavivaScreen = (function () {
  'use strict';
  var WIDTH = 640, HEIGHT = 480;
  var WHOLE_SCALE_KEY = 'ondaviva.wholeScale';

  var root = document.documentElement;
  var stage = document.getElementById('stage');
  var picture = document.getElementById('picture');
  var controls = document.getElementById('controls');
  var canvas = document.getElementById('screen');
  var view = document.getElementById('view');
  var wholeBox = document.getElementById('whole-scale');

  // --- the setting: whole-number scales only ---
  function storedWholeScale() {
    try { return window.localStorage.getItem(WHOLE_SCALE_KEY) === '1'; } catch (e) { return false; }
  }
  function setWholeScale(on) {
    try { window.localStorage.setItem(WHOLE_SCALE_KEY, on ? '1' : '0'); } catch (e) { /* kept for this visit */ }
    fit();
  }
  function wholeScaleOnly() { return !!(wholeBox && wholeBox.checked); }

  // --- the scale ---
  // The scale in device pixels decides how the picture is drawn: a whole
  // number is the canvas itself with its pixels repeated (as crisp as it
  // gets); above 1 otherwise the picture is drawn into #view, first enlarged
  // by the next whole number with repeated pixels, then reduced to its size
  // with linear filtering, so that every edge is at most one pixel soft and
  // every column of the picture equally wide; below 1 the canvas is shrunk
  // smoothly, so that no thin line drops out.
  var deviceScale = 1, through = null, middle = null, middleScale = 0;
  // The canvas holds a picture: before the first one there is nothing to
  // copy into #view (and the full copy is the dearest part of the start).
  var painted = false;

  function fullScreen() { return document.fullscreenElement === picture; }

  // The room the page gives the picture, in CSS pixels.
  function viewportSize() {
    var w = root.clientWidth, h = root.clientHeight;
    // With the system keyboard up, only the visual viewport is on screen.
    if (window.visualViewport) {
      w = Math.min(w, Math.floor(window.visualViewport.width));
      h = Math.min(h, Math.floor(window.visualViewport.height));
    }
    return { width: w, height: h };
  }

  function scaleFor(room) {
    if (wholeScaleOnly()) return room >= 1 ? Math.floor(room + 1e-6) : Math.max(0.25, room);
    return Math.max(0.25, room);
  }

  // A size the layout holds exactly (it counts in 64ths of a CSS pixel).
  function exactInLayout(cssPixels) {
    return Math.abs(cssPixels * 64 - Math.round(cssPixels * 64)) < 1e-3;
  }
  // The device width of a picture enlarged between whole numbers, at most
  // `most`: a multiple of 4, so that its height (3/4 of it) is whole too,
  // and, where a step down of at most 2% finds one, a width and height whose
  // CSS sizes the layout holds exactly, so that the browser lays the picture
  // on whole device pixels without resampling it again.
  function deviceWidthUnder(most, dpr) {
    var widest = Math.max(4, most - most % 4);
    for (var w = widest; w >= widest * 0.98; w -= 4)
      if (exactInLayout(w / dpr) && exactInLayout(w * 0.75 / dpr)) return w;
    return widest;
  }

  function applyScale(scale) {
    var dpr = window.devicePixelRatio || 1;
    // Whole device pixels, so that nothing resamples the picture again.
    var deviceWidth = Math.max(1, Math.floor(WIDTH * scale * dpr + 1e-6));
    var d = deviceWidth / WIDTH;
    var whole = Math.abs(d - Math.round(d)) < 1e-6;
    if (whole) { d = Math.round(d); deviceWidth = WIDTH * d; }
    else if (d > 1) { deviceWidth = deviceWidthUnder(deviceWidth, dpr); d = deviceWidth / WIDTH; }
    var cssWidth = deviceWidth / dpr, cssHeight = HEIGHT * d / dpr;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    canvas.classList.toggle('shrunk', d < 1);
    deviceScale = d;
    var filtered = d > 1 && !whole;
    view.hidden = !filtered;
    canvas.classList.toggle('under-view', filtered);
    if (filtered) {
      view.style.width = cssWidth + 'px';
      view.style.height = cssHeight + 'px';
      if (view.width !== deviceWidth) view.width = deviceWidth;
      var deviceHeight = Math.round(HEIGHT * d);
      if (view.height !== deviceHeight) view.height = deviceHeight;
      through = view.getContext('2d');
      var k = Math.ceil(d);
      if (!middle) middle = document.createElement('canvas');
      if (middleScale !== k) {
        middle.width = WIDTH * k;
        middle.height = HEIGHT * k;
        middleScale = k;
      }
      if (painted) presented(0, 0, WIDTH, HEIGHT);
    } else {
      through = null;
      // The enlarged copy is let go: it is the largest thing the page holds.
      if (middle) { middle.width = middle.height = 0; middleScale = 0; }
    }
    root.dataset.scale = String(Math.round(d / dpr * 1e6) / 1e6);
  }

  // Lays the page out: the controls under the picture, or beside it where
  // that leaves the picture larger, and the picture as large as leaves every
  // control on screen.
  function fit() {
    if (fullScreen()) {
      stage.classList.remove('side');
      applyScale(scaleFor(Math.min(picture.clientWidth / WIDTH, picture.clientHeight / HEIGHT)));
      return;
    }
    var size = viewportSize();
    // The controls under the picture: held upright, it takes the whole
    // width, the controls following under it (also with the system keyboard
    // up, when the answer being typed matters most); else it leaves them
    // room on screen...
    stage.classList.remove('side');
    if (root.clientHeight > root.clientWidth) {
      applyScale(scaleFor(Math.min(size.width / WIDTH, size.height / HEIGHT)));
      return;
    }
    var under = scaleFor(Math.min(size.width / WIDTH,
      (size.height - (controlsBottom() - picture.getBoundingClientRect().bottom)) / HEIGHT));
    // ... or beside it, where that makes it larger (a wide screen, a phone
    // held sideways): from the picture that leaves a column of at least 220
    // pixels, shrunk until the controls all fit in the column.
    var room = Math.min((size.width - 220) / WIDTH, size.height / HEIGHT);
    if (scaleFor(room) > under * 1.02) {
      stage.classList.add('side');
      for (var i = 0; i < 12; i++) {
        applyScale(scaleFor(room));
        if (controlsBottom() <= size.height + 0.5 && stage.scrollWidth <= size.width + 0.5) break;
        if (room <= 0.25) break;
        room = Math.max(0.25, room * 0.9);
      }
      if (scaleFor(room) > under) return;
      stage.classList.remove('side');
    }
    applyScale(under);
  }
  function controlsBottom() {
    var bottom = 0;
    Array.prototype.forEach.call(controls.children, function (child) {
      // The keys help counts closed: opened, it may scroll.
      var shown = child.tagName === 'DETAILS' && child.open ? child.querySelector('summary') : child;
      if (!child.hidden) bottom = Math.max(bottom, shown.getBoundingClientRect().bottom);
    });
    return bottom;
  }

  // The canvas changed in the box (x, y, w, h): #view, when it shows the
  // picture, is drawn again there.
  function presented(x, y, w, h) {
    painted = true;
    if (!through) return;
    var k = middleScale, d = deviceScale;
    var g = middle.getContext('2d');
    g.imageSmoothingEnabled = false;
    g.drawImage(canvas, x, y, w, h, x * k, y * k, w * k, h * k);
    // The box in #view, widened by a pixel each way for the filter's reach.
    var x1 = Math.max(0, Math.floor(x * d) - 1), y1 = Math.max(0, Math.floor(y * d) - 1);
    var x2 = Math.min(view.width, Math.ceil((x + w) * d) + 1);
    var y2 = Math.min(view.height, Math.ceil((y + h) * d) + 1);
    through.save();
    through.beginPath();
    through.rect(x1, y1, x2 - x1, y2 - y1);
    through.clip();
    through.imageSmoothingEnabled = true;
    through.imageSmoothingQuality = 'low';
    through.drawImage(middle, 0, 0, view.width, view.height);
    through.restore();
  }

  // --- full screen: the picture alone ---
  function toggleFullscreen() {
    if (document.fullscreenElement) { document.exitFullscreen(); return; }
    if (!picture.requestFullscreen) return;
    picture.requestFullscreen().then(function () {
      // Esc is the program's key: held down it still leaves the full screen.
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function () {});
    }, function () {
      Module.ondavivaLinks.say('Lo schermo intero non è disponibile qui: una pagina che incorpora ' +
        'ondaviva deve permetterlo (allow="fullscreen").');
    });
  }

  // --- a pointer on the time panel ---
  // The surface pixel under a pointer event.
  function surfacePoint(e) {
    var box = canvas.getBoundingClientRect();
    return { x: (e.clientX - box.left) * WIDTH / box.width, y: (e.clientY - box.top) * HEIGHT / box.height };
  }
  var dragging = null, walked = false;
  function pointer(e, press) {
    var p = surfacePoint(e);
    return Module._ondaviva_pointer(p.x, p.y, press ? 1 : 0) !== 0;
  }
  function wirePointer() {
    canvas.addEventListener('pointerdown', function (e) {
      walked = false;
      if (e.button !== 0 || Module.ondavivaPage.hasEnded()) return;
      if (pointer(e, true)) {
        walked = true;
        dragging = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* released already */ }
        e.preventDefault();
      }
    });
    canvas.addEventListener('pointermove', function (e) {
      if (dragging === e.pointerId) pointer(e, false);
    });
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
      canvas.addEventListener(type, function (e) { if (dragging === e.pointerId) dragging = null; });
    });
  }
  // Whether the last press on the canvas walked the cursor (a tap that did
  // is not a request for the system keyboard).
  function pointerWalked() { return walked; }

  function start() {
    if (wholeBox) {
      wholeBox.checked = storedWholeScale();
      wholeBox.addEventListener('change', function () { setWholeScale(wholeBox.checked); });
    }
    wirePointer();
    window.addEventListener('resize', fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);
    fit();
  }

  return {
    start: start, fit: fit, presented: presented, toggleFullscreen: toggleFullscreen,
    pointerWalked: pointerWalked,
  };
})();
