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

// Where a page opened from a file is published (the address a teacher
// gives once, remembered): the links it copies then open there.
const PUBLISHED_KEY = 'ondaviva.publishedAt';

// The published page's address as a link's base: an http or https address,
// its hash dropped; null for anything else.
function publishedBase(text) {
  let address;
  try {
    address = new URL(String(text).trim());
  } catch (e) {
    return null;
  }
  if (address.protocol !== 'http:' && address.protocol !== 'https:') return null;
  address.hash = '';
  return address.href;
}

// "Copia link" puts on the clipboard the link that rebuilds the screen on
// show; a page that embeds this one hears of every change of state.
class Links {
  // fit(): the layout changed.
  constructor({ document, window, bridge, texts, fit, settings }) {
    this.document = document;
    this.settings = settings || null;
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
  // A page opened from a file: its links open only on this computer, unless
  // the teacher said where the page is published.
  fromFile() { return this.window.location.protocol === 'file:'; }
  published() { return this.settings ? publishedBase(this.settings.get(PUBLISHED_KEY) || '') : null; }
  // The field where the published page's address is given (prefilled with
  // the one in use), and its button.
  offerPublished() {
    const document = this.document;
    const row = document.createElement('span');
    row.className = 'published';
    const field = document.createElement('input');
    field.type = 'url';
    field.id = 'published-at';
    field.placeholder = 'https://';
    field.value = this.published() || '';
    this.texts.showAttribute(field, 'aria-label', 'Indirizzo della pagina pubblicata');
    const use = this.texts.element('button', 'Usa questo indirizzo');
    use.id = 'use-published';
    const take = () => {
      const base = publishedBase(field.value);
      if (!base) {
        this.say('L\'indirizzo deve cominciare con http:// o https://.');
        this.offerPublished();
        return;
      }
      this.settings.set(PUBLISHED_KEY, base);
      this.copyLink();
    };
    use.addEventListener('click', take);
    field.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') take();
    });
    row.appendChild(field);
    row.appendChild(use);
    this.message.appendChild(row);
    this.fit();
  }
  copyLink() {
    const location = this.window.location;
    const published = this.fromFile() ? this.published() : null;
    const made = linkOf(published || location.href, this.bridge.linkScript());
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
    const copied = () => {
      if (!this.fromFile()) {
        this.say('Link copiato: aperto, ricostruisce lo schermo che si vede ora.');
      } else if (published) {
        this.say('Link copiato, per la pagina pubblicata in %s: aperto, ricostruisce lo schermo che si vede ora.',
          [published]);
        if (this.settings) this.offerPublished();
      } else {
        this.say('Link copiato, ma si apre solo su questo computer: la pagina è aperta da un file. Se è ' +
          'pubblicata in rete, scrivi qui il suo indirizzo e i link useranno quello.');
        if (this.settings) this.offerPublished();
      }
    };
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
