// The language the page starts in, and the page's messages filled in.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { spokenLanguage, startLanguage, unknownLanguageAsked, formatMessage } =
  require('./load_page').loadPage('language.js', 'texts.js');

const CODES = ['it', 'en', 'es', 'fr', 'de'];

test('a language tag names a language the page speaks, or none', () => {
  const cases = [['fr-CA', 'fr'], ['de_AT', 'de'], ['EN', 'en'], ['it', 'it'], ['pt-BR', ''], ['', ''],
    [null, ''], [undefined, ''], ['english', '']];
  for (const [tag, want] of cases) assert.equal(spokenLanguage(tag, CODES), want, String(tag));
  // Only the languages the program carries.
  assert.equal(spokenLanguage('pt-BR', CODES.concat('pt')), 'pt');
  assert.equal(spokenLanguage('fr', ['it']), '');
});

test('the start language: the address, else the remembered choice, else the browser\'s, else Italian', () => {
  const cases = [
    // the address's query, the remembered choice, the browser's languages, the language
    ['?lang=en', 'fr', ['de'], 'en'],
    ['?x=1&lang=ES-mx', null, [], 'es'],
    ['?lang=xx', 'fr', ['de'], 'fr'],
    ['', 'de', ['fr-CA'], 'de'],
    ['', 'pt', ['pt-BR', 'fr-CA', 'en'], 'fr'],
    ['', null, ['en-GB'], 'en'],
    ['', null, ['pt-BR', 'ja'], 'it'],
    ['', null, [], 'it'],
    ['?lang=', null, [undefined], 'it'],
  ];
  for (const [search, stored, browser, want] of cases)
    assert.equal(startLanguage(search, stored, browser, CODES), want, `${search} ${stored} ${browser}`);
});

test('a lang= of the address that names no language is told, once, by the page', () => {
  const cases = [['?lang=xx', 'xx'], ['?x=1&lang=klingon', 'klingon'], ['?lang=EN-gb', null], ['?lang=pt', 'pt'],
    ['?lang=', null], ['', null], ['?x=1', null],
    ['?lang=' + 'x'.repeat(41), 'x'.repeat(40) + '…'], ['?lang=%3Cb%3E', '<b>']];
  for (const [search, want] of cases) assert.equal(unknownLanguageAsked(search, CODES), want, search);
});

test('a message\'s %s are filled; a translation that lost one falls back to the message', () => {
  const cases = [
    ['Lungo %s, più di %s', 'Long %s, over %s', ['12', '9'], 'Long 12, over 9'],
    ['Lungo %s, più di %s', 'Long %s', ['12', '9'], 'Lungo 12, più di 9'],
    ['Nessuno', 'None', [], 'None'],
    ['Errore (%s)', 'Error (%s)', ['100%s'], 'Error (100%s)'],
  ];
  for (const [msgid, translated, args, want] of cases) assert.equal(formatMessage(msgid, translated, args), want, msgid);
});

test('a text whose attribute is left empty keeps the Italian it shows as its message, language after language', () => {
  const { PageTexts } = require('./load_page').loadPage('texts.js');
  const KEYS = { '[data-msg]': 'msg', '[data-msg-title]': 'msgTitle', '[data-msg-aria-label]': 'msgAriaLabel' };
  const element = (text, dataset, attributes) => ({
    textContent: text, dataset, attributes,
    getAttribute(name) { return name in this.attributes ? this.attributes[name] : null; },
    setAttribute(name, value) { this.attributes[name] = value; },
  });
  const implied = element('Salva PNG', { msg: '', msgTitle: '' }, { title: 'Salva lo schermo' });
  const written = element('Lingua', { msg: 'Lingua' }, {});
  const label = element('', { msgAriaLabel: '' }, { 'aria-label': 'destra' });
  const all = [implied, written, label];
  const body = { querySelectorAll: (selector) => all.filter((e) => KEYS[selector] in e.dataset) };
  const english = { 'Salva PNG': 'Save PNG', 'Salva lo schermo': 'Save the screen', Lingua: 'Language', destra: 'right' };
  let language = english;
  const texts = new PageTexts({ body }, (msgids) => msgids.map((m) => (language ? language[m] || m : m)));
  texts.relabel();
  assert.deepEqual([implied.textContent, implied.attributes.title, written.textContent, label.attributes['aria-label']],
    ['Save PNG', 'Save the screen', 'Language', 'right']);
  language = null;
  texts.relabel();
  assert.deepEqual([implied.textContent, implied.attributes.title, written.textContent, label.attributes['aria-label']],
    ['Salva PNG', 'Salva lo schermo', 'Lingua', 'destra']);
  assert.deepEqual([implied.dataset.msg, implied.dataset.msgTitle, label.dataset.msgAriaLabel],
    ['Salva PNG', 'Salva lo schermo', 'destra']);
});

// A page of a few texts, as much of a document as the page's texts use.
function fakeElement(tag, owner) {
  const element = {
    tagName: tag.toUpperCase(), dataset: {}, attributes: {}, children: [], textContent: '', lang: '',
    setAttribute(name, value) { this.attributes[name] = value; },
    getAttribute(name) { return name in this.attributes ? this.attributes[name] : null; },
    appendChild(child) { this.children.push(child); return child; },
    addEventListener() {},
    querySelectorAll(selector) {
      const key = { '[data-msg]': 'msg', '[data-msg-title]': 'msgTitle', '[data-msg-aria-label]': 'msgAriaLabel' }[selector];
      const found = [];
      const walk = (e) => e.children.forEach((c) => { if (key in c.dataset) found.push(c); walk(c); });
      walk(this);
      return found;
    },
  };
  if (owner) owner.appendChild(element);
  return element;
}

test('the page\'s texts and the messages its parts read cost one call to the module per change of language', () => {
  const { Language, PageTexts, Settings } = require('./load_page').loadPage('language.js', 'texts.js', 'settings.js');
  const body = fakeElement('body');
  const document = { body, documentElement: fakeElement('html'), getElementById: () => null,
    createElement: (tag) => fakeElement(tag) };
  const button = fakeElement('button', body);
  button.dataset.msg = 'Ricomincia';
  button.dataset.msgTitle = 'Ricomincia da capo';
  const calls = [];
  const catalogues = { en: { Ricomincia: 'Restart', 'Ricomincia da capo': 'Start again', '0,5': '0.5', Lingua: 'Language' },
    fr: { Ricomincia: 'Recommencer', 'Ricomincia da capo': 'Depuis le début', '0,5': '0,5', Lingua: 'Langue' } };
  let current = 'it';
  const bridge = {
    languages: () => [{ code: 'it', name: 'Italiano' }, { code: 'en', name: 'English' }, { code: 'fr', name: 'Français' }],
    language: (code) => { current = code; return true; },
    translateAll: (msgids) => { calls.push(msgids); return msgids.map((m) => catalogues[current][m] || m); },
  };
  const texts = new PageTexts(document, (m) => m);
  const language = new Language({ bridge, document, settings: new Settings(null), texts,
    location: { search: '?lang=en', href: 'file:///ondaviva.html?lang=en' },
    history: { replaceState() {} }, navigator: { languages: [] } });
  texts.want('0,5');
  const halves = [];
  language.changed = () => { halves.push(texts.text('0,5')); texts.text('0,5'); };

  language.prepare();
  assert.equal(calls.length, 1);
  assert.deepEqual([button.textContent, button.getAttribute('title'), halves[0]], ['Restart', 'Start again', '0.5']);
  assert.equal(texts.text('0,5'), '0.5');
  // A text first shown later is asked for alone, once.
  assert.equal(texts.text('Salva'), 'Salva');
  texts.text('Salva');
  assert.deepEqual(calls.slice(1), [['Salva']]);

  // Another language: nothing kept from the one before.
  calls.length = 0;
  language.choose('fr', true);
  assert.equal(calls.length, 1);
  assert.deepEqual([button.textContent, button.getAttribute('title'), halves[1]], ['Recommencer', 'Depuis le début', '0,5']);
  // Back to the program's own: its texts are the messages, no call at all.
  calls.length = 0;
  language.choose('it', true);
  assert.deepEqual([calls.length, button.textContent, halves[2]], [0, 'Ricomincia', '0,5']);
});
