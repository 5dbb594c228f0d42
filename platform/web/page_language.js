// The page's language: which one it speaks, its menu, and the page's own
// texts in it. The program's texts and the page's come from the same
// catalogues, carried inside the module; the program looks them up
// (ondaviva_translate) and changes language (ondaviva_language), so the
// screen on show is written again at once. The choice, first found wins:
// the menu, lang= in the address (?lang=en), the choice remembered from an
// earlier visit, the browser's languages, Italian.
Module.ondavivaLanguage = (function () {
  'use strict';
  var LANGUAGES = [
    ['it', 'Italiano'], ['en', 'English'], ['es', 'Español'], ['fr', 'Français'], ['de', 'Deutsch'],
  ];
  var OWN = 'it';
  var STORE_KEY = 'ondaviva.lang';
  var ATTRIBUTES = ['aria-label', 'title', 'placeholder'];
  var root = document.documentElement;
  var current = OWN;
  var ready = false;

  function known(code) {
    for (var i = 0; i < LANGUAGES.length; ++i) if (LANGUAGES[i][0] === code) return true;
    return false;
  }
  // "fr-CA", "de_AT" or "EN" -> its language, if the page speaks it.
  function spoken(tag) {
    var code = String(tag || '').toLowerCase().split(/[-_]/)[0];
    return known(code) ? code : '';
  }
  function fromAddress() {
    try { return spoken(new URLSearchParams(location.search).get('lang')); } catch (e) { return ''; }
  }
  function remembered() {
    try { return spoken(window.localStorage.getItem(STORE_KEY)); } catch (e) { return ''; }
  }
  function fromBrowser() {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (var i = 0; i < list.length; ++i) if (spoken(list[i])) return spoken(list[i]);
    return '';
  }
  // The language to start in, before any choice in the menu.
  function preferred() { return fromAddress() || remembered() || fromBrowser() || OWN; }

  // --- the texts ---
  // Every translation handed out, back to its message: a text on the page in
  // any language used so far is known by its message, whoever wrote it.
  var messageOf = new Map();
  function text(msgid) {
    if (!ready || current === OWN || !msgid) return msgid;
    var p = allocateUTF8(msgid);
    var translated;
    try { translated = UTF8ToString(Module._ondaviva_translate(p)); } finally { _free(p); }
    if (translated !== msgid) messageOf.set(translated, msgid);
    return translated;
  }
  // msgid with its %s filled from args, in the language on show.
  function format(msgid, args) {
    var translated = text(msgid), i = 0;
    if ((translated.match(/%s/g) || []).length !== (msgid.match(/%s/g) || []).length) translated = msgid;
    return translated.replace(/%s/g, function () { return String(args[i++]); });
  }
  // A text as shown now, in the language on show (what is no message stays).
  function retranslated(shown) {
    var trimmed = shown.trim();
    if (!trimmed) return shown;
    var msgid = messageOf.has(trimmed) ? messageOf.get(trimmed) : trimmed;
    var now = text(msgid);
    if (now === trimmed) return shown;
    var at = shown.indexOf(trimmed);
    return shown.slice(0, at) + now + shown.slice(at + trimmed.length);
  }
  // Elements whose text is a message with arguments (show()): [msgid, args].
  var formats = new WeakMap();
  // The screen's own texts are in the program's language already; the
  // languages' names in the menu are each in its own.
  var SKIP = 'script, style, noscript, option, #screen-text, #announce, [translate="no"]';
  function skipped(element) { return !element || (element.closest && !!element.closest(SKIP)); }
  function relabelText(node) {
    var parent = node.parentElement;
    if (skipped(parent) || formats.has(parent)) return;
    var now = retranslated(node.nodeValue);
    if (now !== node.nodeValue) node.nodeValue = now;
  }
  function relabelAttributes(element) {
    // The screen's text regions are named in the page's words; what they hold is not.
    if (element.tagName === 'OPTION' || skipped(element.parentElement)) return;
    if (formats.has(element)) {
      var f = formats.get(element), now = format(f[0], f[1]);
      if (element.textContent !== now) element.textContent = now;
    }
    ATTRIBUTES.forEach(function (name) {
      if (!element.hasAttribute(name)) return;
      var was = element.getAttribute(name), now = retranslated(was);
      if (now !== was) element.setAttribute(name, now);
    });
  }
  function relabelTree(top) {
    if (top.nodeType === Node.TEXT_NODE) { relabelText(top); return; }
    if (top.nodeType !== Node.ELEMENT_NODE) return;
    relabelAttributes(top);
    var walker = document.createTreeWalker(top, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) relabelText(node); else relabelAttributes(node);
    }
  }
  function relabelPage() {
    relabelTree(document.body);
    document.title = retranslated(document.title);
  }
  // What the page's other parts write (in Italian) is put in the language
  // on show as it comes, before it is seen.
  var watcher = null;
  function watch() {
    if (watcher || typeof MutationObserver !== 'function') return;
    watcher = new MutationObserver(function (changes) {
      if (current === OWN) return;
      changes.forEach(function (c) {
        if (c.type === 'childList') Array.prototype.forEach.call(c.addedNodes, relabelTree);
        else if (c.type === 'characterData') relabelText(c.target);
        else relabelAttributes(c.target);
      });
    });
    watcher.observe(document.body, { subtree: true, childList: true, characterData: true,
      attributes: true, attributeFilter: ATTRIBUTES });
  }
  // Puts a message of the page into element, and keeps it in step with
  // later changes of language.
  function show(element, msgid, args) {
    formats.set(element, [msgid, args || []]);
    element.textContent = format(msgid, args || []);
  }

  // --- the choice ---
  var menu = null;
  // The menu inside its label, as the page's other controls with a name.
  function makeMenu() {
    var bar = document.getElementById('bar') || document.body;
    var label = document.createElement('label');
    label.id = 'language-label';
    label.appendChild(document.createTextNode('Lingua'));
    menu = document.createElement('select');
    menu.id = 'language';
    LANGUAGES.forEach(function (l) {
      var option = document.createElement('option');
      option.value = l[0];
      option.lang = l[0];
      option.textContent = l[1];
      menu.appendChild(option);
    });
    menu.addEventListener('change', function () { choose(menu.value, true); });
    label.appendChild(menu);
    bar.appendChild(label);
  }
  function remember(code) {
    try { window.localStorage.setItem(STORE_KEY, code); } catch (e) { /* a page from a disk may not store */ }
    try {
      var address = new URL(location.href);
      address.searchParams.set('lang', code);
      history.replaceState(history.state, '', address.href);
    } catch (e) { /* the address stays as it is */ }
  }
  // Speaks code from now on: the program writes its screen again, the page
  // its own texts; chosen in the menu, it is remembered. A language whose
  // catalogue is not unpacked yet is spoken once it is.
  var choices = 0; // the latest choice wins over one still unpacking
  function choose(code, byUser) {
    code = spoken(code) || OWN;
    if (ready && code !== OWN && !written[code]) {
      var choice = ++choices;
      if (menu) menu.value = code;
      unpack(code).then(function () { if (choice === choices) speak(code, byUser); });
      return;
    }
    ++choices;
    speak(code, byUser);
  }
  function speak(code, byUser) {
    var was = current;
    if (ready) {
      var p = allocateUTF8(code);
      var took = 0;
      try { took = Module._ondaviva_language(p); } finally { _free(p); }
      if (!took) code = OWN;
    }
    current = code;
    root.lang = code;
    if (menu) menu.value = code;
    if (byUser) remember(code);
    // Never out of Italian, the page holds only its own texts: nothing to relabel.
    if (code !== OWN || was !== OWN || messageOf.size) relabelPage();
  }
  // The catalogues the page carries (Module.ondavivaCatalogues, gzipped in
  // one block), inflated the first time a language other than Italian is
  // chosen; each language's catalogue is put where the program looks for it
  // when that language is chosen. A browser that cannot unpack them keeps
  // the page in Italian.
  var inflating = null; // the bundle's bytes (null if they cannot be had)
  var written = {};
  function inflated() {
    if (inflating) return inflating;
    var bundle = Module.ondavivaCatalogues;
    if (!bundle || typeof DecompressionStream !== 'function') return (inflating = Promise.resolve(null));
    // A plain loop: Uint8Array.from with a function is many times slower.
    var text = atob(bundle.gzip), packed = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) packed[i] = text.charCodeAt(i);
    var stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    inflating = new Response(stream).arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); },
      function () { return null; });
    return inflating;
  }
  function unpack(code) {
    var bundle = Module.ondavivaCatalogues;
    var index = bundle ? bundle.languages.indexOf(code) : -1;
    if (index < 0) return Promise.resolve(false);
    return inflated().then(function (bytes) {
      if (!bytes) return false;
      if (!written[code]) {
        var at = 0;
        for (var i = 0; i < index; i++) at += bundle.sizes[i];
        var folder = bundle.folder + '/' + code + '/LC_MESSAGES';
        FS.mkdirTree(folder);
        FS.writeFile(folder + '/ondaviva.mo', bytes.subarray(at, at + bundle.sizes[index]));
        written[code] = true;
      }
      return true;
    }).catch(function () { return false; });
  }
  // Once the module is ready: the catalogue of the language chosen
  // unpacked, then that language put in use, before the first run.
  function prepare() {
    var code = preferred();
    var begin = function () { start(code); };
    return code === OWN ? Promise.resolve().then(begin) : unpack(code).then(begin, begin);
  }
  function start(code) {
    ready = true;
    if (!menu) makeMenu();
    watch();
    choose(code || preferred(), false);
  }

  // The catalogues of a page that starts in another language are inflated
  // at once, while the module is still being compiled, so that the first
  // run does not wait for them.
  if (preferred() !== OWN) inflated();

  return { prepare: prepare, start: start, choose: choose, text: text, format: format, show: show,
    current: function () { return current; } };
})();
