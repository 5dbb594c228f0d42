// The page starts with the module's script: its parts are made at once, and
// the first run begins when the module is ready.
createPage({
  bridge: createBridge(Module),
  document,
  storage: (() => {
    try {
      return window.localStorage;
    } catch (e) {
      return null; // a browser that refuses this page a storage
    }
  })(),
});
