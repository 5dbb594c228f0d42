#!/usr/bin/env python3
"""Puts into the page's shell the two sentences a browser that cannot run
the page is told, in every language: the one without script (the noscript
block, which cannot know the browser's language, lists them all after the
Italian) and the one without WebAssembly (its script picks one). They come
from the catalogues, so the page needs no module to say them.

Usage: page_notices.py SHELL OUT PO_DIR LANG...
"""
import html
import importlib.util
import json
import os
import sys

NO_SCRIPT = 'ondaviva ha bisogno di JavaScript: attivalo per questa pagina.'
NO_WEBASSEMBLY = 'Questo browser non esegue WebAssembly: ondaviva ha bisogno di un browser più recente.'
NOSCRIPT_MARKER = '<!--ONDAVIVA_NOSCRIPT-->'
SCRIPT_MARKER = '/*ONDAVIVA_NO_WEBASSEMBLY*/'


def catalogue_reader():
    """read_po of the translator's check, the one reader of catalogues."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tools', 'check-translation.py')
    found = importlib.util.spec_from_file_location('check_translation', path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.read_po


def sentences(po_path, read_po):
    found = {m.msgid: m.msgstr for m in read_po(po_path) if m.context is None and not m.fuzzy}
    out = []
    for msgid in (NO_SCRIPT, NO_WEBASSEMBLY):
        if not found.get(msgid):
            sys.exit('%s: no translation of "%s"' % (po_path, msgid))
        out.append(found[msgid])
    return out


def main(shell_file, out_file, po_dir, *languages):
    with open(shell_file, encoding='utf-8') as f:
        shell = f.read()
    for mark in (NOSCRIPT_MARKER, SCRIPT_MARKER):
        if shell.count(mark) != 1:
            sys.exit('%s must hold the %s marker once' % (shell_file, mark))
    read_po = catalogue_reader()
    paragraphs, entries = [], []
    for lang in languages:
        no_script, no_webassembly = sentences(os.path.join(po_dir, lang + '.po'), read_po)
        paragraphs.append('<p lang="%s">%s</p>' % (html.escape(lang), html.escape(no_script)))
        # As written (the page is UTF-8), but < (no text may end the script) and the
        # two separators the oldest script readers take as line breaks, escaped.
        sentence = json.dumps(no_webassembly, ensure_ascii=False)
        for c in '<\u2028\u2029':
            sentence = sentence.replace(c, '\\u%04x' % ord(c))
        entries.append('%s: %s,' % (json.dumps(lang), sentence))
    page = shell.replace(NOSCRIPT_MARKER, ''.join(paragraphs))
    page = page.replace(SCRIPT_MARKER, '\n    '.join(entries))
    with open(out_file, 'w', encoding='utf-8') as f:
        f.write(page)


if __name__ == '__main__':
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
