// How the page shows its 640x480 canvas: as large as the viewport (or the
// full screen) allows, whole-number or not, and sharp; the controls beside
// or under it; a pointer on the time panel walking the cross cursor.
//
// In shell.html: #picture holds the canvas and, between whole-number
// scales, its enlarged copy #view in one grid cell, #view over the canvas,
// which is then not painted but keeps the focus and the pointer;
// #stage.side puts #controls beside the picture, every button in one flow
// (#bar's box dissolved), the messages under them, the column scrolling
// only if even the smallest picture leaves it too little room;
// #stage.typing (the system keyboard up) hides the hint to tap.
const WHOLE_SCALE_KEY = 'ondaviva.wholeScale';
// The controls under the picture are never lower than one row of buttons:
// each control at least 44 px high, the row 6 px from either side
// (web/shell.html).
const LEAST_CONTROLS_HEIGHT = 56;

class Screen {
  constructor({ document, window, settings, bridge }) {
    this.document = document;
    this.window = window;
    this.settings = settings;
    this.bridge = bridge;
    this.root = document.documentElement;
    this.stage = document.getElementById('stage');
    this.picture = document.getElementById('picture');
    this.controls = document.getElementById('controls');
    this.canvas = document.getElementById('screen');
    this.context = this.canvas.getContext('2d');
    this.view = document.getElementById('view');
    this.wholeBox = document.getElementById('whole-scale');
    // The scale on show; between whole numbers above 1 the picture is
    // drawn into #view through `middle`, enlarged by the next whole number.
    this.plan = null;
    this.through = null;
    this.middle = null;
    this.middleScale = 0;
    // The canvas holds a picture: before the first one there is nothing to
    // copy into #view (and the full copy is the dearest part of the start).
    this.painted = false;
    this.fitsHeld = false;
    this.fitWanted = false;
    this.room = null; // the room measured before the start's changes (measureRoom)
    this.pending = null; // the box of the canvas #view has still to show: [x1, y1, x2, y2]
    this.frameAsked = false;
    this.dragging = null;
    this.walked = false;
    this.refused = () => {}; // told when the full screen is refused
  }

  // --- the picture ---
  // The box (x, y, w, h) of image (the module's picture) goes to the canvas.
  present(image, x, y, w, h) {
    this.context.putImageData(image, 0, 0, x, y, w, h);
    this.presented(x, y, w, h);
  }
  // The canvas changed in the box: #view, when it shows the picture, is
  // drawn again there, once for every frame whatever the changes before
  // it (the boxes joined), just before the frame is shown; a hidden page,
  // which gets no frames, at once.
  presented(x, y, w, h) {
    this.painted = true;
    if (!this.through) return;
    const box = this.pending;
    this.pending = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x + w), Math.max(box[3], y + h)]
      : [x, y, x + w, y + h];
    if (this.document.hidden) {
      this.enlarge();
    } else if (!this.frameAsked) {
      this.frameAsked = true;
      this.window.requestAnimationFrame(() => {
        this.frameAsked = false;
        this.enlarge();
      });
    }
  }
  // Draws the box changed since the last frame into #view: the canvas
  // enlarged by the next whole number pixel by pixel, then reduced smoothly.
  enlarge() {
    const box = this.pending;
    this.pending = null;
    if (!box || !this.through) return;
    const x = box[0], y = box[1], w = box[2] - box[0], h = box[3] - box[1];
    const k = this.middleScale, d = this.plan.deviceScale, view = this.view, through = this.through;
    const g = this.middle.getContext('2d');
    g.imageSmoothingEnabled = false;
    g.drawImage(this.canvas, x, y, w, h, x * k, y * k, w * k, h * k);
    // The box in #view, widened by a pixel each way for the filter's reach.
    const x1 = Math.max(0, Math.floor(x * d) - 1), y1 = Math.max(0, Math.floor(y * d) - 1);
    const x2 = Math.min(view.width, Math.ceil((x + w) * d) + 1);
    const y2 = Math.min(view.height, Math.ceil((y + h) * d) + 1);
    // A box that is the whole of #view (the first picture, a new scale)
    // needs no clip, which makes the filtered drawing dearer.
    const whole = x1 === 0 && y1 === 0 && x2 === view.width && y2 === view.height;
    through.save();
    if (!whole) {
      through.beginPath();
      through.rect(x1, y1, x2 - x1, y2 - y1);
      through.clip();
    }
    through.imageSmoothingEnabled = true;
    through.imageSmoothingQuality = 'low';
    through.drawImage(this.middle, 0, 0, view.width, view.height);
    through.restore();
  }

  // --- the scale ---
  wholeScaleOnly() { return !!(this.wholeBox && this.wholeBox.checked); }
  // The scale in device pixels decides how the picture is drawn: a whole
  // number is the canvas itself with its pixels repeated (as crisp as it
  // gets); above 1 otherwise the picture is drawn into #view, first enlarged
  // by the next whole number with repeated pixels, then reduced to its size
  // with linear filtering, so that every edge is at most one pixel soft and
  // every column of the picture equally wide; below 1 the canvas is shrunk
  // smoothly, so that no thin line drops out.
  applyScale(scale) {
    const dpr = this.window.devicePixelRatio || 1;
    const plan = planScale(scale, dpr);
    const was = this.plan;
    if (was && was.deviceScale === plan.deviceScale && was.cssWidth === plan.cssWidth) return;
    this.plan = plan;
    const canvas = this.canvas, view = this.view;
    canvas.style.width = plan.cssWidth + 'px';
    canvas.style.height = plan.cssHeight + 'px';
    canvas.classList.toggle('shrunk', plan.shrunk);
    view.hidden = !plan.filtered;
    // Under #view the canvas is not painted (web/shell.html), so that a
    // frame hands over the one picture shown.
    canvas.classList.toggle('under-view', plan.filtered);
    if (plan.filtered) {
      view.style.width = plan.cssWidth + 'px';
      view.style.height = plan.cssHeight + 'px';
      if (view.width !== plan.deviceWidth) view.width = plan.deviceWidth;
      if (view.height !== plan.deviceHeight) view.height = plan.deviceHeight;
      this.through = view.getContext('2d');
      const k = Math.ceil(plan.deviceScale);
      if (!this.middle) this.middle = this.document.createElement('canvas');
      if (this.middleScale !== k) {
        this.middle.width = PICTURE_WIDTH * k;
        this.middle.height = PICTURE_HEIGHT * k;
        this.middleScale = k;
      }
      if (this.painted) {
        this.pending = null;
        this.presented(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
      }
    } else {
      this.through = null;
      this.pending = null;
      // The enlarged copy is let go: it is the largest thing the page holds.
      if (this.middle) {
        this.middle.width = this.middle.height = 0;
        this.middleScale = 0;
      }
    }
    this.root.dataset.scale = String(plan.shown);
  }

  fullScreen() { return this.document.fullscreenElement === this.picture; }
  // The room the page gives the picture, in CSS pixels: with the system
  // keyboard up, only the visual viewport is on screen; upright: the page
  // is taller than wide.
  viewportSize() {
    const root = this.root;
    let w = root.clientWidth, h = root.clientHeight;
    const upright = h > w;
    const visual = this.window.visualViewport;
    // (Its size has fractions of a CSS pixel at most zooms: they are kept,
    // for the layout's own widths are not whole either.)
    if (visual) {
      w = Math.min(w, visual.width);
      h = Math.min(h, visual.height);
    }
    return { width: w, height: h, upright };
  }
  // Takes the room the page has now, before the start changes the page: the
  // page was laid out while the module was made ready, so this costs no
  // layout, and the start's fit writes everything it decides before it
  // measures again.
  measureRoom() { this.room = this.viewportSize(); }
  controlsBottom() {
    let bottom = 0;
    for (const child of this.controls.children) {
      // The keys help counts closed: opened, it may scroll.
      const shown = child.tagName === 'DETAILS' && child.open ? child.querySelector('summary') : child;
      if (!child.hidden) bottom = Math.max(bottom, shown.getBoundingClientRect().bottom);
    }
    return bottom;
  }
  // While the page starts, its parts ask for fits as they show their
  // controls: the page is laid out once, when all of them are there.
  holdFits() {
    this.fitsHeld = true;
    this.fitWanted = false;
  }
  releaseFits() {
    this.fitsHeld = false;
    if (this.fitWanted) this.fit();
  }
  // Lays the page out: the controls under the picture, or beside it where
  // that leaves the picture larger, and the picture as large as leaves every
  // control on screen.
  fit() {
    if (this.fitsHeld) {
      this.fitWanted = true;
      return;
    }
    const stage = this.stage, wholeOnly = this.wholeScaleOnly();
    if (this.fullScreen()) {
      stage.classList.remove('side');
      this.room = null;
      const picture = this.picture;
      this.applyScale(scaleFor(Math.min(picture.clientWidth / PICTURE_WIDTH, picture.clientHeight / PICTURE_HEIGHT), wholeOnly));
      return;
    }
    // The room taken before the page changed, when there is one: it is seen
    // again in the layout the fit leaves, and fitted again if it changed
    // meanwhile (a scroll bar that came or went with the page's changes).
    const taken = this.room;
    this.room = null;
    let size = taken || this.viewportSize();
    for (let tries = 0; ; tries++) {
      this.fitInto(size, wholeOnly);
      if (!taken || tries > 0) return;
      const now = this.viewportSize();
      if (now.width === size.width && now.height === size.height && now.upright === size.upright) return;
      size = now;
    }
  }
  fitInto(size, wholeOnly) {
    const stage = this.stage;
    const chosen = fitLayout({
      width: size.width, height: size.height, upright: size.upright, wholeOnly,
      least: leastScale(size.width, size.height, this.window.devicePixelRatio || 1),
      leastControlsHeight: LEAST_CONTROLS_HEIGHT,
      controlsHeight: () => {
        stage.classList.remove('side');
        return this.controlsBottom() - this.picture.getBoundingClientRect().bottom;
      },
      fitsBeside: (scale) => {
        stage.classList.add('side');
        this.applyScale(scale);
        // scrollWidth is rounded to a whole pixel: so is the room it is held to.
        return this.controlsBottom() <= size.height + 0.5 && stage.scrollWidth <= Math.ceil(size.width - 0.01);
      },
    });
    stage.classList.toggle('side', chosen.side);
    this.applyScale(chosen.scale);
  }

  // --- full screen: the picture alone ---
  toggleFullscreen() {
    const document = this.document;
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    if (!this.picture.requestFullscreen) return; // a phone's browser may offer none
    this.picture.requestFullscreen().then(() => {
      // Esc is the program's key: held down it still leaves the full screen.
      const keyboard = this.window.navigator.keyboard;
      if (keyboard && keyboard.lock) keyboard.lock(['Escape']).catch(() => {});
    }, () => this.refused());
  }

  // --- a pointer on the time panel ---
  pointer(e, press) {
    const box = this.canvas.getBoundingClientRect();
    return this.bridge.pointer((e.clientX - box.left) * PICTURE_WIDTH / box.width,
      (e.clientY - box.top) * PICTURE_HEIGHT / box.height, press);
  }
  // ended(): the run is over (a press then walks nothing).
  wirePointer(ended) {
    const canvas = this.canvas;
    canvas.addEventListener('pointerdown', (e) => {
      this.walked = false;
      if (e.button !== 0 || ended()) return;
      if (this.pointer(e, true)) {
        this.walked = true;
        this.dragging = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* released already */ }
        e.preventDefault();
      }
    });
    canvas.addEventListener('pointermove', (e) => {
      if (this.dragging === e.pointerId) this.pointer(e, false);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
      canvas.addEventListener(type, (e) => { if (this.dragging === e.pointerId) this.dragging = null; });
  }
  // Whether the last press on the canvas walked the cursor (a tap that did
  // is not a request for the system keyboard).
  pointerWalked() { return this.walked; }

  start(ended) {
    const wholeBox = this.wholeBox;
    if (wholeBox) {
      this.settings.keepBox(wholeBox, WHOLE_SCALE_KEY, () => this.fit());
    }
    this.wirePointer(ended);
    const fit = () => this.fit();
    this.window.addEventListener('resize', fit);
    if (this.window.visualViewport) this.window.visualViewport.addEventListener('resize', fit);
    this.document.addEventListener('fullscreenchange', fit);
    this.fit();
  }
}
