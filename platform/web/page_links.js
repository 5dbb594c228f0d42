// The page's links: "Copia link" puts on the clipboard the #keys= link that
// rebuilds the screen on show, a changed #keys= in the same tab starts the
// program again with its script, and a page that embeds this one hears of
// every change of state. It runs inside the compiled module after page.js.
Module.ondavivaLinks = (function () {
  'use strict';
  // Browsers refuse longer addresses (one of them at 1 MiB, most at 2 MiB).
  var MAX_LINK_CHARS = 1024 * 1024;
  var KEYS = '#keys=';

  var root = document.documentElement;
  var message = document.getElementById('link-message');
  var words = {
    copied: 'Link copiato: aperto, ricostruisce lo schermo che si vede ora.',
    copyByHand: 'Il link non si è potuto copiare da solo: selezionalo qui sotto e copialo.',
    tooManyKeys: 'Il link di questo schermo avrebbe troppi tasti (più di 1000000): non è stato copiato.',
    tooLong: function (n) {
      // In the page's language where it has one (its numbers written as there).
      var language = Module.ondavivaLanguage;
      var tag = root.lang || 'it';
      var args = [n.toLocaleString(tag), MAX_LINK_CHARS.toLocaleString(tag)];
      var msgid = 'Il link di questo schermo sarebbe lungo %s caratteri, più di quanti un browser ' +
        'ne accetti (%s): non è stato copiato.';
      return language ? language.format(msgid, args)
        : msgid.replace('%s', args[0]).replace('%s', args[1]);
    },
  };

  function say(text, link) {
    message.textContent = text;
    if (link) {
      var field = document.createElement('input');
      field.type = 'text';
      field.readOnly = true;
      field.value = link;
      field.setAttribute('aria-label', 'link');
      message.appendChild(document.createElement('br'));
      message.appendChild(field);
      field.select();
    }
    message.hidden = false;
    Module.ondavivaScreen.fit();
  }

  // The link of the screen on show: this page with the keys that led there.
  function currentLink() {
    var script = Module.ondavivaPage.linkScript();
    if (script === null) return { refusal: words.tooManyKeys };
    var base = location.href.split('#')[0];
    var link = script ? base + KEYS + encodeURIComponent(script) : base;
    if (link.length > MAX_LINK_CHARS) return { refusal: words.tooLong(link.length) };
    return { link: link };
  }

  function copyByCommand(text) {
    var field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.style.position = 'fixed';
    field.style.opacity = '0';
    document.body.appendChild(field);
    field.select();
    var done = false;
    try { done = document.execCommand('copy'); } catch (e) { done = false; }
    field.remove();
    return done;
  }

  function copyLink() {
    var made = currentLink();
    if (made.refusal) { say(made.refusal); return; }
    var link = made.link;
    root.dataset.link = link;
    function byHand() {
      if (copyByCommand(link)) say(words.copied);
      else say(words.copyByHand, link);
    }
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(link).then(function () { say(words.copied); }, byHand);
    else byHand();
  }

  // The key script of the address: #keys= and the percent-encoded script
  // ('' for none; null when its encoding is broken).
  function scriptOfAddress() {
    var hash = location.hash;
    if (hash.indexOf(KEYS) !== 0) return '';
    try {
      return decodeURIComponent(hash.slice(KEYS.length));
    } catch (e) {
      return null;
    }
  }

  // --- the embedding page ---
  var lastPosted = null;
  function stateChanged(state) {
    if (state === lastPosted || window.parent === window) return;
    lastPosted = state;
    var code = root.dataset.exitCode;
    try {
      window.parent.postMessage({
        type: 'ondaviva-state', state: state, exitCode: code === undefined ? null : Number(code),
      }, '*');
    } catch (e) { /* a parent that cannot be told */ }
  }

  function start() {
    document.getElementById('copy-link').addEventListener('click', copyLink);
    window.addEventListener('hashchange', function () {
      message.hidden = true;
      Module.ondavivaPage.restart(scriptOfAddress());
    });
  }

  return { start: start, scriptOfAddress: scriptOfAddress, stateChanged: stateChanged, say: say };
})();
