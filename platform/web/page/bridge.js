// The one place where the page meets the compiled module: every call into
// it, and every copy of a string or an array between the page and the
// module's memory. The rest of the page deals in strings, numbers and typed
// arrays of its own. The module's calls to the page arrive through the two
// objects listen() puts on the module (page_bridge.cpp calls
// module.ondavivaPage, text_bridge.cpp module.ondavivaText).
// Strings cross as UTF-8 through the browser's own coders: the page's
// first calls, which copy every text of the page at once, are not held up
// by a copying loop of script run for the first time.
const UTF8_IN = new TextEncoder(), UTF8_OUT = new TextDecoder();

class Bridge {
  constructor(module) {
    this.module = module;
    this.image = null; // the canvas's view of the module's picture
    this.ready = new Promise((resolve) => {
      const before = module.onRuntimeInitialized;
      module.onRuntimeInitialized = () => {
        if (before) before();
        resolve();
      };
    });
  }

  // --- the module's calls to the page ---
  // page: what hears them (the Page); the strings and arrays arrive as the
  // page's own.
  listen(page) {
    const module = this.module;
    module.ondavivaPage = {
      present: (pixels, x, y, w, h) => page.present(this.pictureAt(pixels), x, y, w, h),
      wait: (ms, forKey) => page.wait(ms, forKey),
      frame: () => page.frame(),
      wake: (forKey) => page.wake(forKey),
      toneStart: (hz) => page.toneStart(hz),
      toneStop: () => page.toneStop(),
      ended: (code) => page.ended(code),
      scriptRefused: (message) => page.scriptRefused(this.textAt(message)),
    };
    // The reading of the screen, a line at a time, handed over whole.
    let reading = null;
    module.ondavivaText = {
      begin: (graphics, cursorColumn, cursorRow, askedColumn, askedRow, refused) => {
        reading = { graphics: graphics !== 0, cursorColumn, cursorRow, askedColumn, askedRow,
          refused: refused !== 0, lines: [] };
      },
      line: (area, x, y, text) => {
        if (reading) reading.lines.push({ area, x, y, text: this.textAt(text) });
      },
      // reason: why the answer was refused ('' when none is known);
      // summary: the figure's, on a graph screen ('' elsewhere).
      end: (announcement, everyMs, reason, summary) => {
        const done = reading;
        reading = null;
        if (!done) return;
        done.reason = this.textAt(reason);
        done.summary = this.textAt(summary);
        page.screenRead(done, this.textAt(announcement), everyMs);
      },
    };
    module.onAbort = (what) => page.aborted(String(what));
  }

  // The 640x480 RGBA picture at pixels, as the canvas takes it: a view of
  // the module's memory, made again when the memory grew or the picture moved.
  pictureAt(pixels) {
    const heap = this.module.HEAPU8;
    if (!this.image || this.image.data.buffer !== heap.buffer || this.image.pixels !== pixels) {
      this.image = new ImageData(new Uint8ClampedArray(heap.buffer, pixels, 640 * 480 * 4), 640, 480);
      this.image.pixels = pixels;
    }
    return this.image;
  }

  // --- strings and arrays across ---
  // use(p, length) with text as UTF-8 in the module's memory (p ends with a
  // NUL past its length bytes), freed after it.
  withString(text, use) {
    const module = this.module;
    const bytes = UTF8_IN.encode(text);
    const p = module._malloc(bytes.length + 1);
    // (The heap's view is taken after the allocation, which may grow it.)
    module.HEAPU8.set(bytes, p);
    module.HEAPU8[p + bytes.length] = 0;
    try {
      return use(p, bytes.length);
    } finally {
      module._free(p);
    }
  }
  // The NUL-terminated UTF-8 text at p of the module's memory.
  textAt(p) {
    const heap = this.module.HEAPU8;
    const end = heap.indexOf(0, p);
    return UTF8_OUT.decode(heap.subarray(p, end < 0 ? heap.length : end));
  }
  // use(a, b) with two ints of the module's memory; their values after it.
  withInts(use) {
    const module = this.module;
    const p = module._malloc(8);
    try {
      const result = use(p, p + 4);
      return { result, first: module.HEAP32[p >> 2], second: module.HEAP32[(p >> 2) + 1] };
    } finally {
      module._free(p);
    }
  }
  stringAt(p) { return p ? this.textAt(p) : null; }
  bytesAt(p, n) { return new Uint8Array(this.module.HEAPU8.subarray(p, p + n)); }

  // --- the program ---
  // One run, typing script (the runner's syntax) first; returns at the
  // run's first wait.
  run(script) {
    // The script is parsed before the program's first wait.
    this.withString(script, (p, bytes) => this.module._ondaviva_run(p, bytes));
  }
  // A key press (KeyboardEvent.key); true when the program takes it.
  key(name, ctrl, alt, source, repeat) {
    return this.withString(name, (p) =>
      this.module._ondaviva_key(p, ctrl ? 1 : 0, alt ? 1 : 0, source, repeat ? 1 : 0) !== 0);
  }
  // Text from the system's on-screen keyboard.
  text(typed) { this.withString(typed, (p) => this.module._ondaviva_text(p)); }
  // A pointer at (x, y) of the surface, pressed or dragged; true when it walks the cursor.
  pointer(x, y, press) { return this.module._ondaviva_pointer(x, y, press ? 1 : 0) !== 0; }
  // The key script that rebuilds the screen on show (null: too many keys).
  linkScript() { return this.stringAt(this.module._ondaviva_link_script()); }
  // The snapshot of this moment: { width, height, rgba } (null: none).
  snapshot() {
    const got = this.withInts((w, h) => this.module._ondaviva_snapshot(w, h));
    const width = got.first, height = got.second;
    if (!got.result || !width || !height) return null;
    return { width, height, rgba: new Uint8ClampedArray(this.bytesAt(got.result, width * height * 4).buffer) };
  }
  // The bytes of a figure or of the samples (kind as ondaviva_figure
  // numbers them; null: the program has none to give).
  figure(kind) {
    const got = this.withInts((size) => this.module._ondaviva_figure(kind, size));
    return got.result ? this.bytesAt(got.result, got.first) : null;
  }
  // What a saved file's name adds for the screen on show (samples false)
  // or for the last graph screen's samples (true): "_y_10_314.16_30".
  fileSuffix(samples) { return this.stringAt(this.module._ondaviva_file_suffix(samples ? 1 : 0)) || ''; }
  // The colours of every picture: 'standard', 'print' or 'contrast'.
  theme(name) { this.module._ondaviva_theme(name === 'print' ? 1 : name === 'contrast' ? 2 : 0); }
  // A comma typed in a number taken as its decimal point (the "Virgola decimale" choice).
  decimalComma(on) { this.module._ondaviva_decimal_comma(on ? 1 : 0); }
  // --- the page's own controls ---
  // The answers of a pass (one a line) checked as the entry checks them:
  // { question, reason } of the first one refused (question -1: none).
  checkAnswers(lines) {
    const got = this.withString(lines, (text) =>
      this.withInts((question) => this.module._ondaviva_check_answers(text, question)));
    return { question: got.first, reason: this.stringAt(got.result) };
  }
  // Types the pass of those answers into the program, the cursor walked
  // back to its sample when keep: 0 typed, 1 the program is in the middle
  // of an answer, 2 no run, 3 a pass is still being typed.
  typePass(lines, keep) {
    return this.withString(lines, (text) => this.module._ondaviva_type_pass(text, keep ? 1 : 0));
  }
  // The sinusoids of the last graph screen the run showed, as the dialogue
  // took them: [{ peak, omega, alpha }] (none before the first).
  shownSinusoids() {
    const module = this.module;
    const p = module._malloc(6 * 8);
    try {
      const count = Math.max(0, Math.min(2, module._ondaviva_shown_sinusoids(p)));
      const numbers = new Float64Array(this.bytesAt(p, count * 3 * 8).buffer);
      const sinusoids = [];
      for (let k = 0; k < count; k++)
        sinusoids.push({ peak: numbers[3 * k], omega: numbers[3 * k + 1], alpha: numbers[3 * k + 2] });
      return sinusoids;
    } finally {
      module._free(p);
    }
  }
  // One step of the walk that goes by itself (direction 1, -1; 0 only
  // looks): { direction taken (0: no walk on show), index, count }.
  walkStep(direction) {
    const got = this.withInts((index, count) => this.module._ondaviva_walk_step(direction, index, count));
    return { direction: got.result, index: got.first, count: got.second };
  }
  // --- the curve heard ---
  // The cursor walk on show: { serial (a number of its own for each graph
  // screen's walk, 0: none), index (the sample the cursor stands on) }.
  curveWalk() {
    const got = this.withInts((index) => this.module._ondaviva_curve_walk(index));
    return { serial: got.result, index: got.first };
  }
  // The notes of a move of that walk from sample before to sample after, or
  // of the whole window (before < 0): [{ voice, startMs, lengthMs, hz }],
  // voice 0 the first sinusoid, 1 the second, 2 the tick, 3 the mark.
  curveNotes(before, after) {
    const got = this.withInts((count) => this.module._ondaviva_curve_notes(before, after, count));
    if (!got.result || got.first <= 0) return [];
    const numbers = new Float64Array(this.bytesAt(got.result, got.first * 4 * 8).buffer);
    const notes = [];
    for (let i = 0; i + 3 < numbers.length; i += 4)
      notes.push({ voice: numbers[i], startMs: numbers[i + 1], lengthMs: numbers[i + 2], hz: numbers[i + 3] });
    return notes;
  }
  // How the screen is read from now on: the screen's own strings or
  // numbers as speech reads them; after a move the values alone or more.
  reading(screenDigits, brief) { this.module._ondaviva_reading(screenDigits ? 1 : 0, brief ? 1 : 0); }
  // The description of the graph screen on show ('' off a graph screen).
  describe() { return this.stringAt(this.module._ondaviva_describe()) || ''; }
  steadyCursor(steady) { this.module._ondaviva_steady_cursor(steady ? 1 : 0); }
  repaint() { this.module._ondaviva_repaint(); }

  // --- the language ---
  // Puts code in use; false when the program has no catalogue for it.
  language(code) { return this.withString(code, (p) => this.module._ondaviva_language(p) !== 0); }
  // The texts of msgids in the language in use, in one call.
  translateAll(msgids) {
    if (!msgids.length) return [];
    const joined = msgids.join('\x1f');
    return this.withString(joined, (p) => this.textAt(this.module._ondaviva_translate_all(p))).split('\x1f');
  }
  // The languages the program speaks: [{ code, name }], its own first, each
  // named in itself.
  languages() {
    return this.textAt(this.module._ondaviva_languages()).split('\n').filter((line) => line)
      .map((line) => ({ code: line.slice(0, line.indexOf(' ')), name: line.slice(line.indexOf(' ') + 1) }));
  }
}

function createBridge(module) { return new Bridge(module); }
