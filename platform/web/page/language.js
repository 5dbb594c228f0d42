// The page's language: which one it speaks, its menu, and the catalogues.
// The program's texts and the page's come from the same catalogues, carried
// inside the module; the program looks them up and changes language, so the
// screen on show is written again at once. The choice, first found wins:
// the menu, lang= in the address (?lang=en), the choice remembered from an
// earlier visit, the browser's languages, Italian.
const LANGUAGES = [
  ['it', 'Italiano'], ['en', 'English'], ['es', 'Español'], ['fr', 'Français'], ['de', 'Deutsch'],
];
const OWN_LANGUAGE = 'it';
const LANGUAGE_KEY = 'ondaviva.lang';

// "fr-CA", "de_AT" or "EN" -> its language, if the page speaks it ('' if not).
function spokenLanguage(tag) {
  const code = String(tag || '').toLowerCase().split(/[-_]/)[0];
  return LANGUAGES.some((l) => l[0] === code) ? code : '';
}

// The language to start in, before any choice in the menu: search is the
// address's query, stored the choice remembered (or null), browser the
// browser's languages in its order.
function startLanguage(search, stored, browser) {
  const candidates = [new URLSearchParams(search).get('lang'), stored].concat(browser);
  for (const tag of candidates) {
    const code = spokenLanguage(tag);
    if (code) return code;
  }
  return OWN_LANGUAGE;
}

class Language {
  // texts: the page's PageTexts, whose translate() this object answers.
  constructor({ bridge, document, settings, texts, location, history, navigator }) {
    this.bridge = bridge;
    this.document = document;
    this.settings = settings;
    this.texts = texts;
    this.location = location;
    this.history = history;
    this.current = OWN_LANGUAGE;
    this.ready = false;
    this.menu = null;
    this.choices = 0; // the latest choice wins over one still unpacking
    this.installed = new Set();
    this.bundle = null; // the catalogues' bytes, once inflated (null: none to have)
    texts.translate = (msgid) => (this.ready && this.current !== OWN_LANGUAGE ? bridge.translate(msgid) : msgid);
    const browser = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    this.preferred = startLanguage(location.search, settings.get(LANGUAGE_KEY), Array.from(browser));
    // The catalogues of a page that starts in another language are inflated
    // at once, while the module is still being compiled, so that the first
    // run does not wait for them.
    if (this.preferred !== OWN_LANGUAGE) this.inflated();
  }

  // Once the module is ready: the language chosen put in use (its
  // catalogue unpacked first), and the menu shown, before the first run.
  async prepare() {
    const code = this.preferred;
    if (code !== OWN_LANGUAGE) await this.install(code);
    this.ready = true;
    this.makeMenu();
    this.choose(code, false);
  }

  // The menu inside its label, as the page's other controls with a name.
  makeMenu() {
    const document = this.document;
    const bar = document.getElementById('bar') || document.body;
    const label = document.createElement('label');
    label.id = 'language-label';
    label.appendChild(this.texts.element('span', 'Lingua'));
    const menu = document.createElement('select');
    menu.id = 'language';
    for (const language of LANGUAGES) {
      const option = document.createElement('option');
      option.value = language[0];
      option.lang = language[0];
      option.textContent = language[1];
      menu.appendChild(option);
    }
    menu.addEventListener('change', () => this.choose(menu.value, true));
    label.appendChild(menu);
    bar.appendChild(label);
    this.menu = menu;
  }

  // Speaks code from now on: the program writes its screen again, the page
  // its own texts; chosen in the menu, it is remembered. A language whose
  // catalogue is not unpacked yet is spoken once it is.
  choose(tag, byUser) {
    const code = spokenLanguage(tag) || OWN_LANGUAGE;
    const choice = ++this.choices;
    if (code !== OWN_LANGUAGE && !this.installed.has(code)) {
      if (this.menu) this.menu.value = code;
      this.install(code).then(() => { if (choice === this.choices) this.speak(code, byUser); });
      return;
    }
    this.speak(code, byUser);
  }
  speak(chosen, byUser) {
    const was = this.current;
    const code = this.bridge.language(chosen) ? chosen : OWN_LANGUAGE;
    this.current = code;
    this.document.documentElement.lang = code;
    if (this.menu) this.menu.value = code;
    if (byUser) this.remember(code);
    // Never out of Italian, the page holds only its own texts: nothing to relabel.
    if (code !== OWN_LANGUAGE || was !== OWN_LANGUAGE) this.texts.relabel();
  }
  remember(code) {
    this.settings.set(LANGUAGE_KEY, code);
    try {
      const address = new URL(this.location.href);
      address.searchParams.set('lang', code);
      this.history.replaceState(this.history.state, '', address.href);
    } catch (e) { /* the address stays as it is */ }
  }

  // The catalogues the page carries (gzipped in one block), inflated the
  // first time a language other than Italian is chosen.
  inflated() {
    if (this.bundle) return this.bundle;
    const catalogues = this.bridge.catalogues();
    if (!catalogues) return (this.bundle = Promise.resolve(null));
    const text = atob(catalogues.gzip);
    // A plain loop: Uint8Array.from with a function is many times slower.
    const packed = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) packed[i] = text.charCodeAt(i);
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    this.bundle = new Response(stream).arrayBuffer().then((buffer) => new Uint8Array(buffer), () => null);
    return this.bundle;
  }
  // Puts the catalogue of code where the program looks for it; false when
  // the page has none.
  async install(code) {
    if (this.installed.has(code)) return true;
    const catalogues = this.bridge.catalogues();
    const index = catalogues ? catalogues.languages.indexOf(code) : -1;
    if (index < 0) return false;
    const bytes = await this.inflated();
    if (!bytes) return false;
    let at = 0;
    for (let i = 0; i < index; i++) at += catalogues.sizes[i];
    try {
      this.bridge.installCatalogue(catalogues.folder, code, bytes.subarray(at, at + catalogues.sizes[index]));
    } catch (e) {
      return false;
    }
    this.installed.add(code);
    return true;
  }
}
