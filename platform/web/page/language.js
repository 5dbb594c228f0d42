// The page's language: which one it speaks, its menu, and the catalogues.
// The program's texts and the page's come from the same catalogues, carried
// inside the module; the program looks them up and changes language, so the
// screen on show is written again at once. The choice, first found wins:
// the menu, lang= in the address (?lang=en), the choice remembered from an
// earlier visit, the browser's languages, Italian.
const OWN_LANGUAGE = 'it';
const LANGUAGE_KEY = 'ondaviva.lang';

// "fr-CA", "de_AT" or "EN" -> its language, if it is one of codes ('' if not).
function spokenLanguage(tag, codes) {
  const code = String(tag || '').toLowerCase().split(/[-_]/)[0];
  return codes.includes(code) ? code : '';
}

// The language to start in, of codes, before any choice in the menu:
// search is the address's query, stored the choice remembered (or null),
// browser the browser's languages in its order.
function startLanguage(search, stored, browser, codes) {
  const candidates = [new URLSearchParams(search).get('lang'), stored].concat(browser);
  for (const tag of candidates) {
    const code = spokenLanguage(tag, codes);
    if (code) return code;
  }
  return OWN_LANGUAGE;
}

// The lang= of the address's query when it names none of codes (null when
// it names one, or there is none), for the page to say so: its first 40
// characters, and … for the rest, so that a long one keeps to one line.
function unknownLanguageAsked(search, codes) {
  const asked = new URLSearchParams(search).get('lang');
  if (!asked || spokenLanguage(asked, codes)) return null;
  return asked.length > 40 ? asked.slice(0, 40) + '…' : asked;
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
    this.navigator = navigator;
    this.current = OWN_LANGUAGE; // the program's own, until another is chosen
    this.unknownAsked = null; // a lang= of the address that names no language of the page
    this.codes = [OWN_LANGUAGE];
    this.menu = null;
    this.changed = () => {}; // told after each change of language
    // The texts already asked for in the language on show, by msgid: the
    // relabelling asks for every one the page shows or wants at once, so
    // that what the parts ask for afterwards costs no call to the module.
    this.known = new Map();
    texts.translate = (msgids) => (this.current !== OWN_LANGUAGE ? this.translated(msgids) : msgids);
  }

  // The texts of msgids in the language on show: those not known yet asked
  // for in one call.
  translated(msgids) {
    const known = this.known;
    const missing = Array.from(new Set(msgids.filter((msgid) => !known.has(msgid))));
    if (missing.length) {
      const texts = this.bridge.translateAll(missing);
      missing.forEach((msgid, i) => known.set(msgid, texts[i]));
    }
    return msgids.map((msgid) => known.get(msgid));
  }

  // Once the module is ready: the language chosen put in use and the menu
  // shown, before the first run.
  prepare() {
    const languages = this.bridge.languages();
    this.codes = languages.map((l) => l.code);
    const navigator = this.navigator;
    const browser = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    const code = startLanguage(this.location.search, this.settings.get(LANGUAGE_KEY), Array.from(browser), this.codes);
    this.unknownAsked = unknownLanguageAsked(this.location.search, this.codes);
    this.makeMenu(languages);
    this.choose(code, false);
  }

  // The menu inside its label, as the page's other controls with a name;
  // each language named in itself.
  makeMenu(languages) {
    const document = this.document;
    const bar = document.getElementById('bar') || document.body;
    const label = document.createElement('label');
    label.id = 'language-label';
    label.appendChild(this.texts.element('span', 'Lingua'));
    const menu = document.createElement('select');
    menu.id = 'language';
    for (const language of languages) {
      const option = document.createElement('option');
      option.value = language.code;
      option.lang = language.code;
      option.textContent = language.name;
      menu.appendChild(option);
    }
    menu.value = this.current;
    menu.addEventListener('change', () => this.choose(menu.value, true));
    label.appendChild(menu);
    bar.appendChild(label);
    this.menu = menu;
  }

  // Speaks code from now on: the program writes its screen again, the page
  // its own texts; chosen in the menu, it is remembered.
  choose(tag, byUser) {
    const chosen = spokenLanguage(tag, this.codes) || OWN_LANGUAGE;
    const was = this.current;
    // The program starts in its own language: staying there needs nothing.
    const code = chosen === was && !byUser ? chosen : this.bridge.language(chosen) ? chosen : OWN_LANGUAGE;
    if (code !== was) this.known.clear();
    this.current = code;
    this.markPage();
    if (this.menu) this.menu.value = code;
    if (byUser) this.remember(code);
    if (code !== was) {
      this.texts.relabel();
      this.changed();
    }
  }
  // The page's lang is the language its texts are in: most often already
  // the one it starts in (web/shell.html says it as the page is read), and
  // set only when it changes, since every text is laid out again for it.
  markPage() {
    const root = this.document.documentElement;
    if (root.lang !== this.current) root.lang = this.current;
  }
  remember(code) {
    this.settings.set(LANGUAGE_KEY, code);
    try {
      const address = new URL(this.location.href);
      address.searchParams.set('lang', code);
      this.history.replaceState(this.history.state, '', address.href);
    } catch (e) { /* the address stays as it is */ }
  }
}
