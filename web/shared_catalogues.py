#!/usr/bin/env python3
"""Splits the page's catalogues (msgfmt's LL.mo, from web/page_catalogues.sh)
into what the page's module carries: the originals of every language once,
OUT_DIR/messages, and each language's translations in the same order,
OUT_DIR/LL.texts. Every catalogue repeats the same Italian originals, a
third of its bytes; the module puts each language's catalogue back together
when it is chosen (platform/web/page_language.cpp).

messages: each original, in the order msgfmt sorts them; LL.texts: for each
original its translation, empty when the language has none. Each text is
ended by the byte 1, which no catalogue holds (a plural's forms are parted
by NULs, a context by 4): the same byte at every end packs much smaller
than a length before each text.

Usage: shared_catalogues.py OUT_DIR LANG...
"""
import os
import struct
import sys


def entries(path):
    with open(path, 'rb') as f:
        data = f.read()
    magic = struct.unpack('<I', data[:4])[0]
    order = '<' if magic == 0x950412de else '>'
    count, originals, translations = struct.unpack(order + '3I', data[8:20])

    def text(table, i):
        length, offset = struct.unpack(order + '2I', data[table + 8 * i:table + 8 * i + 8])
        return data[offset:offset + length]
    return {text(originals, i): text(translations, i) for i in range(count)}


END = b'\x01'


def write(path, data):
    with open(path + '.tmp', 'wb') as f:
        f.write(data)
    os.replace(path + '.tmp', path)


def main(out, langs):
    catalogues = {lang: entries(os.path.join(out, lang + '.mo')) for lang in langs}
    originals = sorted(set().union(*catalogues.values())) if catalogues else []
    for lang, catalogue in catalogues.items():
        for text in list(catalogue) + list(catalogue.values()):
            if END in text:
                sys.exit('%s.mo: a text holds the byte that ends the texts: %r' % (lang, text))
    write(os.path.join(out, 'messages'), b''.join(o + END for o in originals))
    for lang, catalogue in catalogues.items():
        write(os.path.join(out, lang + '.texts'), b''.join(catalogue.get(o, b'') + END for o in originals))


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
