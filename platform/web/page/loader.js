// Starts the page's program as soon as the page is read. Its two parts are
// in the page itself, each compressed (zlib) and written in 93 of ASCII's
// characters (unpack.js, joined before this file) in a block that is not a
// script, first in the body (web/assemble_page.py): the module's script
// (#ondaviva-script: emscripten's code with the page's own) and its
// WebAssembly code (#ondaviva-module). The parser never reads them as
// script, and they take a quarter more than their bytes. This script, in
// the head, makes a worker at once; as soon as both blocks are read the
// worker decodes and inflates them and compiles the code, so that the
// page's thread only reads and lays out the page meanwhile. The script
// comes back as a file of its own, which the browser compiles away from the
// page's thread too, and runs once the page is parsed. It (emscripten's
// Module, given its instantiateWasm here) instantiates the compiled code.
// The browser compiles each of the code's functions only when it is first
// called: the worker then runs the title screen's start in an instance of
// its own (warm_up.js), so that the page's thread finds that code compiled
// (Module.codeWarmed then says '' or why the worker could not).
// Where no worker can be made (a page's security policy may forbid one) the
// page's thread does the same; a script that may not be run from a file of
// its own runs from the page. A Module set before the page ran (by an
// embedding test, say) is kept.
{
  const module = (window.Module = window.Module || {});
  // The page is shown when it starts (platform/web/page/page.js): until
  // then its controls are not shown, and not even laid out while the page is
  // read (web/shell.html). A browser that cannot run the module shows them,
  // and its notice, at once.
  const root = document.documentElement;
  if (typeof WebAssembly === 'object') root.dataset.starting = 'reading';
  let scriptText = null, moduleText = null;
  const taken = (id) => {
    const block = document.getElementById(id);
    const text = block.textContent;
    block.remove(); // the text is kept below as long as it is needed
    return text;
  };
  // Both blocks are read once something follows the second one.
  const blocks = new Promise((resolve) => {
    const read = () => {
      const last = document.getElementById('ondaviva-module');
      if (!last || (!last.nextSibling && document.readyState === 'loading')) return false;
      scriptText = taken('ondaviva-script');
      moduleText = taken('ondaviva-module');
      resolve();
      return true;
    };
    const watch = new MutationObserver(() => { if (read()) watch.disconnect(); });
    watch.observe(document.documentElement, { childList: true, subtree: true });
    document.addEventListener('DOMContentLoaded', () => { if (read()) watch.disconnect(); }, { once: true });
  });
  // The page may be laid out, still hidden, once it is read whole (before,
  // each part read would be laid out again) and the worker has begun (its
  // start needs the page's thread).
  const parsed = new Promise((resolve) => {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', resolve, { once: true });
    else resolve();
  });
  const layOut = () => parsed.then(() => { if (root.dataset.starting === 'reading') root.dataset.starting = ''; });
  const failed = (e) => {
    if (typeof abort === 'function') abort('the module could not be started: ' + e);
    else throw e;
  };

  // A block's bytes (unpack.js, before this script) inflated, as a stream.
  const inflated = (text) => new Response(packedBytes(text)).body.pipeThrough(new DecompressionStream('deflate'));
  const WASM = { headers: { 'Content-Type': 'application/wasm' } };
  const compileHere = async () => {
    await blocks;
    const code = inflated(moduleText);
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(new Response(code, WASM));
    return WebAssembly.compile(await new Response(code).arrayBuffer());
  };
  const scriptHere = async () => {
    await blocks;
    return new Response(inflated(scriptText)).blob();
  };

  // The same in a worker of its own: it answers with the script first (a
  // Blob), then the compiled code; then it runs the title screen's start
  // in an instance of its own, so that the code the page's thread runs to
  // the title screen is compiled by then (warm_up.js), and says how that
  // went (warmed: '' when it reached the title screen's wait).
  const WORKER = `const packedBytes = ${packedBytes};
  const warmUp = ${warmUp};
  onmessage = (e) => {
    postMessage({ started: true });
    const inflated = (text) => new Response(packedBytes(text)).body.pipeThrough(new DecompressionStream('deflate'));
    const failed = (err) => postMessage({ failed: String(err) });
    const script = Promise.resolve().then(() => new Response(inflated(e.data.script)).blob())
      .then((blob) => postMessage({ script: blob }), failed);
    const code = Promise.resolve().then(() => WebAssembly.compileStreaming(new Response(inflated(e.data.module),
      { headers: { 'Content-Type': 'application/wasm' } }))).then((compiled) => {
      postMessage({ code: compiled });
      return compiled;
    }, failed);
    // Once both are the page's: the warm-up keeps this thread busy.
    Promise.all([code, script]).then((both) => both[0] &&
      warmUp(both[0], e.data.wiring, navigator.languages || []).then((warmed) => postMessage({ warmed })));
  };`;
  const inWorker = () => {
    let answer = null;
    const script = new Promise((resolve, reject) => { answer = { resolve, reject }; });
    const code = new Promise((resolve, reject) => {
      const address = URL.createObjectURL(new Blob([WORKER], { type: 'text/javascript' }));
      const worker = new Worker(address);
      let left = 3; // the worker is let go once all three have come
      const done = () => { worker.terminate(); URL.revokeObjectURL(address); };
      const fail = (e) => { done(); answer.reject(e); reject(e); };
      const arrived = () => { if (--left === 0) done(); };
      worker.onmessage = (e) => {
        if (e.data.started) {
          layOut();
        } else if (e.data.script) {
          arrived();
          answer.resolve(e.data.script);
        } else if (e.data.code) {
          arrived();
          resolve(e.data.code);
        } else if (typeof e.data.warmed === 'string') {
          arrived();
          module.codeWarmed = e.data.warmed;
        } else {
          fail(new Error(String(e.data.failed)));
        }
      };
      worker.onerror = (e) => { e.preventDefault(); fail(new Error('the worker failed')); };
      blocks.then(() => worker.postMessage({ script: scriptText, module: moduleText, wiring: moduleWiring }));
    });
    return { script, code };
  };
  // The page reads its remembered choices as it starts; on a first visit
  // the browser takes some milliseconds to open their storage. It is opened
  // here instead, once the blocks are read, when the page's thread waits
  // for the module anyway.
  blocks.then(() => {
    const open = () => { try { window.localStorage.length; } catch (e) { /* none: the page goes without */ } };
    if (typeof requestIdleCallback === 'function') requestIdleCallback(open);
  });
  const here = () => {
    layOut();
    return { script: scriptHere(), code: compileHere() };
  };
  let parts = typeof Worker === 'function' ? inWorker() : here();
  // A worker that fails leaves it to the page's thread.
  const script = parts.script.catch(() => scriptHere());
  const compiled = parts.code.catch(() => compileHere());
  parts = null;
  Promise.all([script, compiled]).then(() => { scriptText = moduleText = null; }, () => {});

  module.instantiateWasm = (imports, receive) => {
    compiled.then((code) => WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code)))
      .catch(failed);
    return {};
  };

  // The script runs once the page is parsed (it finds the page's controls):
  // from a file of its own, else from its text in the page.
  const run = (blob) => new Promise((resolve, reject) => {
    const element = document.createElement('script');
    const address = URL.createObjectURL(blob);
    element.onload = () => { URL.revokeObjectURL(address); resolve(); };
    element.onerror = () => {
      URL.revokeObjectURL(address);
      element.remove();
      blob.text().then((text) => {
        const inline = document.createElement('script');
        inline.textContent = text;
        document.body.append(inline);
        resolve();
      }, reject);
    };
    element.src = address;
    document.body.append(element);
  });
  Promise.all([script, parsed]).then((done) => run(done[0])).catch((e) => {
    // Without its script the page cannot tell the module's own end: it says so itself.
    delete root.dataset.starting;
    root.lang = 'it'; // the page's own texts, as the sentence below
    root.dataset.state = 'ended';
    const end = document.getElementById('end');
    const text = document.getElementById('end-text');
    if (text) text.textContent = 'Il programma si è interrotto per un errore interno (' + e + ').';
    if (end) end.hidden = false;
    const restart = document.getElementById('restart');
    if (restart) restart.addEventListener('click', () => window.location.reload());
  });
}
