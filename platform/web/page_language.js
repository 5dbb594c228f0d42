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
  // Per element, its Italian texts: {text, attrs: {name: text}, format: [msgid, args]}.
  var originals = new WeakMap();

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

  // --- the texts ---
  function text(msgid) {
    if (!ready || current === OWN) return msgid;
    var p = allocateUTF8(msgid);
    try { return UTF8ToString(Module._ondaviva_translate(p)); } finally { _free(p); }
  }
  // msgid with its %s filled from args, in the language on show.
  function format(msgid, args) {
    var translated = text(msgid), i = 0;
    if ((translated.match(/%s/g) || []).length !== (msgid.match(/%s/g) || []).length) translated = msgid;
    return translated.replace(/%s/g, function () { return String(args[i++]); });
  }
  function originalOf(element) {
    var o = originals.get(element);
    if (!o) {
      o = { text: null, attrs: {} };
      var only = element.childNodes.length === 1 && element.firstChild.nodeType === Node.TEXT_NODE;
      if (only && element.id !== 'language') o.text = element.textContent;
      ATTRIBUTES.forEach(function (name) {
        if (element.hasAttribute(name)) o.attrs[name] = element.getAttribute(name);
      });
      originals.set(element, o);
    }
    return o;
  }
  // A text someone else put in since it was last written here is the new
  // original (others' code writes the page's texts in Italian).
  function relabel(element) {
    var o = originalOf(element);
    if (o.format) {
      element.textContent = format(o.format[0], o.format[1]);
    } else if (o.text !== null) {
      if (o.shown !== undefined && element.textContent !== o.shown) o.text = element.textContent;
      element.textContent = o.shown = text(o.text);
    }
    o.shownAttrs = o.shownAttrs || {};
    for (var name in o.attrs) {
      var now = element.getAttribute(name);
      if (name in o.shownAttrs && now !== o.shownAttrs[name]) o.attrs[name] = now;
      element.setAttribute(name, o.shownAttrs[name] = text(o.attrs[name]));
    }
  }
  function relabelPage() {
    Array.prototype.forEach.call(document.body.querySelectorAll('*'), function (element) {
      if (element.tagName === 'SCRIPT' || element.tagName === 'STYLE' || element.tagName === 'OPTION') return;
      relabel(element);
    });
  }
  // Puts a message of the page into element, and keeps it in step with
  // later changes of language.
  function show(element, msgid, args) {
    var o = originalOf(element);
    o.format = [msgid, args || []];
    o.text = null;
    element.textContent = format(msgid, o.format[1]);
  }

  // --- the choice ---
  var menu = null;
  function makeMenu() {
    var bar = document.getElementById('bar') || document.body;
    var label = document.createElement('label');
    label.setAttribute('for', 'language');
    label.id = 'language-label';
    label.textContent = 'Lingua';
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
    bar.appendChild(label);
    bar.appendChild(menu);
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
  // its own texts; chosen in the menu, it is remembered.
  function choose(code, byUser) {
    code = spoken(code) || OWN;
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
    relabelPage();
  }
  // Once the module is ready, before the first run.
  function start() {
    ready = true;
    if (!menu) makeMenu();
    choose(fromAddress() || remembered() || fromBrowser() || OWN, false);
  }

  return { start: start, choose: choose, text: text, format: format, show: show,
    current: function () { return current; } };
})();
