// The page's links: #keys= and the percent-encoded key script that rebuilds
// a screen. Browsers refuse longer addresses (one of them at 1 MiB, most at
// 2 MiB).
const MAX_LINK_CHARS = 1024 * 1024;
const KEYS_MARK = '#keys=';

// The key script of an address's hash: '' for none, null when its
// percent-encoding is broken.
function scriptOfHash(hash) {
  if (!hash.startsWith(KEYS_MARK)) return '';
  try {
    return decodeURIComponent(hash.slice(KEYS_MARK.length));
  } catch (e) {
    return null;
  }
}

// The link of a screen: the page's address (href, its own hash dropped)
// with the script that rebuilds it, none for an empty one. script null: too
// many keys for a script. Returns { link }, { tooManyKeys: true } or
// { tooLong: the link's length }.
function linkOf(href, script) {
  if (script === null) return { tooManyKeys: true };
  const base = href.split('#')[0];
  const link = script ? base + KEYS_MARK + encodeURIComponent(script) : base;
  if (link.length > MAX_LINK_CHARS) return { tooLong: link.length };
  return { link };
}

// "Copia link" puts on the clipboard the link that rebuilds the screen on
// show; a page that embeds this one hears of every change of state.
class Links {
  // fit(): the layout changed.
  constructor({ document, window, bridge, texts, fit }) {
    this.document = document;
    this.window = window;
    this.bridge = bridge;
    this.texts = texts;
    this.fit = fit;
    this.message = document.getElementById('link-message');
    this.lastPosted = null;
  }

  // Shows a message under the controls (msgid with args) and, with link,
  // a field holding it, selected for copying by hand.
  say(msgid, args, link) {
    const message = this.message;
    message.replaceChildren(this.texts.element('span', msgid, args));
    if (link) {
      const field = this.document.createElement('input');
      field.type = 'text';
      field.readOnly = true;
      field.value = link;
      this.texts.showAttribute(field, 'aria-label', 'link');
      message.appendChild(this.document.createElement('br'));
      message.appendChild(field);
      field.select();
    }
    message.hidden = false;
    this.fit();
  }
  hide() { this.message.hidden = true; }

  // The clipboard's API exists only where the page is served securely:
  // elsewhere (plain http) the copy command of a selected field does it.
  copyByCommand(text) {
    const document = this.document;
    const field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.style.position = 'fixed';
    field.style.opacity = '0';
    document.body.appendChild(field);
    field.select();
    let done = false;
    try { done = document.execCommand('copy'); } catch (e) { done = false; }
    field.remove();
    return done;
  }
  copyLink() {
    const location = this.window.location;
    const made = linkOf(location.href, this.bridge.linkScript());
    if (made.tooManyKeys) {
      this.say('Il link di questo schermo avrebbe troppi tasti (più di 1000000): non è stato copiato.');
      return;
    }
    if (made.tooLong) {
      // The numbers as the page's language writes them.
      const tag = this.document.documentElement.lang || 'it';
      this.say('Il link di questo schermo sarebbe lungo %s caratteri, più di quanti un browser ' +
        'ne accetti (%s): non è stato copiato.', [made.tooLong.toLocaleString(tag), MAX_LINK_CHARS.toLocaleString(tag)]);
      return;
    }
    const link = made.link;
    this.document.documentElement.dataset.link = link;
    const copied = () => this.say('Link copiato: aperto, ricostruisce lo schermo che si vede ora.');
    const byHand = () => {
      if (this.copyByCommand(link)) copied();
      else this.say('Il link non si è potuto copiare da solo: selezionalo qui sotto e copialo.', null, link);
    };
    const clipboard = this.window.navigator.clipboard;
    if (clipboard && clipboard.writeText) clipboard.writeText(link).then(copied, byHand);
    else byHand();
  }
  scriptOfAddress() { return scriptOfHash(this.window.location.hash); }

  // The embedding page hears the state and the exit code.
  stateChanged(state) {
    const window = this.window;
    if (state === this.lastPosted || window.parent === window) return;
    this.lastPosted = state;
    const code = this.document.documentElement.dataset.exitCode;
    try {
      window.parent.postMessage({ type: 'ondaviva-state', state, exitCode: code === undefined ? null : Number(code) }, '*');
    } catch (e) { /* a parent that cannot be told */ }
  }

  // restart(script): a new link in the same tab.
  start(restart) {
    this.document.getElementById('copy-link').addEventListener('click', () => this.copyLink());
    this.window.addEventListener('hashchange', () => {
      this.hide();
      restart(this.scriptOfAddress());
    });
  }
}
