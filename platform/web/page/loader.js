// Starts the page's WebAssembly module as soon as the page is read. The
// module's code is in the page itself, compressed (zlib) and base64-encoded,
// in a block that is not a script (#ondaviva-module, put in just before this
// script by web/assemble_page.py): the script parser never reads it and it
// takes a third of the module's size. This script, before the module's own,
// has a worker decode, inflate and compile it while the page's thread reads
// and runs the module's script, which (emscripten's Module, given its
// instantiateWasm here) instantiates the compiled module when it is ready.
// Where no worker can be made (a page's security policy may forbid one) the
// page's thread has the browser decode and inflate it, and where the
// browser may not fetch a data: address either, decodes it itself. A
// Module set before the page ran (by an embedding test, say) is kept.
{
  const module = (window.Module = window.Module || {});
  const block = document.getElementById('ondaviva-module');
  let text = block.textContent;
  block.remove(); // the text is kept here as long as it is needed

  const packedBytes = () => {
    const bytes = atob(text);
    const packed = new Uint8Array(bytes.length);
    for (let i = 0; i < bytes.length; i++) packed[i] = bytes.charCodeAt(i);
    return packed;
  };
  const packedResponse = () => fetch('data:application/octet-stream;base64,' + text)
    .catch(() => new Response(packedBytes()));
  const inflated = (response) => response.body.pipeThrough(new DecompressionStream('deflate'));
  const compileWhole = async () =>
    WebAssembly.compile(await new Response(inflated(await packedResponse())).arrayBuffer());
  const compileStreaming = async () => WebAssembly.compileStreaming(
    new Response(inflated(await packedResponse()), { headers: { 'Content-Type': 'application/wasm' } }));
  // The same in a worker of its own: the page's thread, busy with the
  // module's script, neither decodes nor inflates.
  const WORKER = `onmessage = async (e) => {
    try {
      const packed = await fetch('data:application/octet-stream;base64,' + e.data);
      postMessage(await WebAssembly.compileStreaming(new Response(
        packed.body.pipeThrough(new DecompressionStream('deflate')),
        { headers: { 'Content-Type': 'application/wasm' } })));
    } catch (err) {
      postMessage(String(err));
    }
  };`;
  const compileInWorker = () => new Promise((resolve, reject) => {
    const address = URL.createObjectURL(new Blob([WORKER], { type: 'text/javascript' }));
    const worker = new Worker(address);
    const done = () => { worker.terminate(); URL.revokeObjectURL(address); };
    worker.onmessage = (e) => {
      done();
      if (e.data instanceof WebAssembly.Module) resolve(e.data);
      else reject(new Error(String(e.data)));
    };
    worker.onerror = (e) => { e.preventDefault(); done(); reject(new Error('the worker failed')); };
    worker.postMessage(text);
  });
  const compiled = (typeof Worker === 'function' ? compileInWorker() : Promise.reject(new Error('no worker')))
    .catch(() => (WebAssembly.compileStreaming ? compileStreaming() : Promise.reject(new Error('no streaming'))))
    .catch(compileWhole);
  compiled.then(() => { text = null; }, () => {}); // a failure is told below

  module.instantiateWasm = (imports, receive) => {
    compiled.then((code) => WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code)))
      .catch((e) => abort('the module could not be started: ' + e));
    return {};
  };
}
