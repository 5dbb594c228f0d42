// The title screen's code compiled before the page's thread runs it. The
// browser compiles each function of the module's code at its first call, on
// the thread that calls it, and a module compiled in a worker shares its
// compiled functions with the page that instantiates it. So the loader's
// worker (loader.js), once it has handed the page the compiled module, runs
// the page's start in an instance of its own: the calls the page makes up
// to the title screen's first wait for a key, with imports that show, say
// and sound nothing. The instance, its memory and whatever it did are then
// thrown away: nothing of it reaches the page. Any call it was not made for
// ends it, and so does any failure: the page then compiles what is left
// itself, as where no worker can be made.
//
// wiring (web/assemble_page.py reads it from emscripten's script when the
// page is built) gives the shortened names: `memory`, `table`, `init` (the
// constructors), `exports` (the few called here, by the program's names),
// and the imports by what they do here: `invoke` (a call through the table
// that may throw, called straight), `wait` (the first wait for a key: the
// title screen is up), `quiet` (shows, says or sounds: nothing), `now` and
// `grow`. Not joined into the page's script: the loader hands its text to
// the worker, so it stands alone.
//
// Resolves to '' once the run reached its first wait, else to why not.
const warmUp = async (code, wiring, browserLanguages) => {
  const REACHED = { reached: true };
  let exports = null;
  const env = {};
  const refused = (name) => () => { throw new Error('the warm-up does not call ' + name); };
  for (const entry of WebAssembly.Module.imports(code)) {
    if (entry.kind === 'function') (env[entry.module] = env[entry.module] || {})[entry.name] = refused(entry.name);
  }
  const imports = env.a || {};
  const table = () => exports[wiring.table];
  for (const name of wiring.invoke) imports[name] = (index, ...args) => table().get(index)(...args);
  for (const name of wiring.wait) imports[name] = () => { throw REACHED; };
  for (const name of wiring.quiet) imports[name] = () => 0;
  imports[wiring.now] = () => performance.now();
  imports[wiring.grow] = (size) => {
    const memory = exports[wiring.memory];
    try {
      memory.grow(Math.ceil(((size >>> 0) - memory.buffer.byteLength) / 65536));
      return 1;
    } catch (e) {
      return 0;
    }
  };
  try {
    exports = (await WebAssembly.instantiate(code, env)).exports;
    const call = (name, ...args) => exports[wiring.exports[name]](...args);
    const bytes = () => new Uint8Array(exports[wiring.memory].buffer);
    const text = (s) => {
      const encoded = new TextEncoder().encode(s + '\0');
      const at = call('malloc', encoded.length);
      bytes().set(encoded, at);
      return at;
    };
    const stringAt = (at) => {
      const all = bytes();
      let end = at;
      while (all[end]) end++;
      return new TextDecoder().decode(all.subarray(at, end));
    };
    exports[wiring.init]();
    // The page's start (page.js start()) but its few one-line choices: its
    // language (the browser's first that the module carries, as on a first
    // visit), its texts, then the run.
    const carried = stringAt(call('ondaviva_languages')).split('\n').map((line) => line.split(' ')[0]).filter(Boolean);
    const asked = browserLanguages.map((tag) => tag.split('-')[0].toLowerCase());
    const language = asked.find((code) => carried.includes(code)) || carried[carried.length > 1 ? 1 : 0];
    call('ondaviva_language', text(language));
    call('ondaviva_translate_all', text('ondaviva\u001fondaviva'));
    call('ondaviva_run', text(''), 0);
    return 'the run ended before its first wait';
  } catch (e) {
    return e === REACHED ? '' : String(e);
  }
};
