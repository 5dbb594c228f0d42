// The page's own texts in the language on show. Every text of the page
// names its message (its msgid, the Italian text) in an attribute:
// data-msg for the element's text, data-msg-title and data-msg-aria-label
// for those attributes, data-msg-args (a JSON array) for the %s of a text.
// Changing language writes each of them again from its message; nothing is
// ever recognised by the words it shows. In the page as built, an attribute
// that names the very Italian text it stands beside is left empty (data-msg,
// data-msg-title): its message is that text, taken before the first change.
const MESSAGE_ATTRIBUTES = [
  { key: 'msgTitle', attribute: 'title', selector: '[data-msg-title]' },
  { key: 'msgAriaLabel', attribute: 'aria-label', selector: '[data-msg-aria-label]' },
];

// msgid's translation with its %s filled from args; the msgid itself when
// the translation does not have as many %s.
function formatMessage(msgid, translated, args) {
  const count = (text) => (text.match(/%s/g) || []).length;
  const text = count(translated) === count(msgid) ? translated : msgid;
  let i = 0;
  return text.replace(/%s/g, () => String(args[i++]));
}

class PageTexts {
  // translate(msgids): their texts in the language on show (the msgids
  // themselves in Italian).
  constructor(document, translate) {
    this.document = document;
    this.translate = translate;
    // Messages the page's code reads itself (not shown as they are): asked
    // for with the page's texts whenever the language changes.
    this.wanted = new Set();
  }
  want(msgid) { this.wanted.add(msgid); }
  text(msgid) { return msgid ? this.translate([msgid])[0] : msgid; }
  format(msgid, args) { return formatMessage(msgid, this.text(msgid), args || []); }
  // Puts message msgid (with args) into element, as its text.
  show(element, msgid, args) {
    element.dataset.msg = msgid;
    if (args && args.length) element.dataset.msgArgs = JSON.stringify(args);
    else delete element.dataset.msgArgs;
    element.textContent = this.format(msgid, args);
  }
  // Sets an attribute (title, aria-label) of element to message msgid.
  showAttribute(element, attribute, msgid) {
    element.dataset[MESSAGE_ATTRIBUTES.find((a) => a.attribute === attribute).key] = msgid;
    element.setAttribute(attribute, this.text(msgid));
  }
  // A new element with message msgid (with args) as its text.
  element(tag, msgid, args) {
    const made = this.document.createElement(tag);
    this.show(made, msgid, args);
    return made;
  }
  // Every text of the page (under top) written again in the language on
  // show, all of them asked for at once.
  relabel(top) {
    const within = top || this.document.body;
    const texts = Array.from(within.querySelectorAll('[data-msg]'));
    const attributes = [];
    for (const message of MESSAGE_ATTRIBUTES)
      for (const element of within.querySelectorAll(message.selector)) attributes.push([element, message]);
    const msgids = texts.map((e) => e.dataset.msg || (e.dataset.msg = e.textContent))
      .concat(attributes.map((a) => a[0].dataset[a[1].key] ||
        (a[0].dataset[a[1].key] = a[0].getAttribute(a[1].attribute) || '')));
    const translated = this.translate(msgids.concat(Array.from(this.wanted)));
    texts.forEach((element, i) => {
      const args = element.dataset.msgArgs ? JSON.parse(element.dataset.msgArgs) : [];
      const now = formatMessage(msgids[i], translated[i], args);
      if (element.textContent !== now) element.textContent = now;
    });
    attributes.forEach((a, i) => {
      const now = translated[texts.length + i];
      if (a[0].getAttribute(a[1].attribute) !== now) a[0].setAttribute(a[1].attribute, now);
    });
  }
}
